#pragma once

#include "core/ui/Control.h"

namespace ui {

class CheckBox : public Control {
public:
    CheckBox();
    QString Caption() const;
    void setCaption(const QString& caption);
    int Value() const; // vbUnchecked, vbChecked, vbGrayed
    // Raises Click when the value changes.
    void setValue(int value);

    Event Click;

    bool canFocus() const override { return true; }
    void userClick() override; // focus, then toggles and raises Click
    void userChar(int ch) override; // the blank toggles

protected:
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;
    QSize captionSize(const QSize& placed) const override;

private:
    QString caption_;
    int value_ = 0;
};

} // namespace ui
