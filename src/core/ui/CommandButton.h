#pragma once

#include "core/ui/Control.h"

#include <QPixmap>

namespace ui {

class CommandButton : public Control {
public:
    CommandButton();
    QString Caption() const;
    void setCaption(const QString& caption);
    bool Default() const;
    void setDefault(bool on);
    bool Cancel() const;
    void setCancel(bool on);
    void setPicture(const QPixmap& picture);
    // Value = True from code presses the button (Click).
    void setValue(bool press);

    Event Click;

    bool canFocus() const override { return true; }
    // A mouse click: the focus moves here first (LostFocus of the control left),
    // then Click.
    void userClick() override;
    void userChar(int ch) override;
    // Enter, Esc or a default/cancel press: Click without moving the focus.
    void press();

protected:
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;
    QSize captionSize(const QSize& placed) const override;
    int growSide() const override { return 2; }

private:
    QString caption_;
    bool default_ = false;
    bool cancel_ = false;
    QPixmap picture_;
};

} // namespace ui
