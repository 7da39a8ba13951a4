#pragma once

#include "core/ui/Control.h"

namespace ui {

class OptionButton : public Control {
public:
    OptionButton();
    QString Caption() const;
    void setCaption(const QString& caption);
    bool Value() const;
    // True clears the other option buttons of the same container; raises Click
    // when the value changes.
    void setValue(bool on);

    Event Click;
    Event DblClick;

    bool canFocus() const override { return true; }
    void userClick() override;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;
    QSize captionSize(const QSize& placed) const override;

private:
    QString caption_;
    bool value_ = false;
};

} // namespace ui
