/*
 * Declares the frame control, a captioned group box that raises Click and DblClick. It never takes
 * the focus itself.
 */
#pragma once

#include "core/ui/Control.h"

namespace ui {

class Frame : public Control {
public:
    Frame();
    QString Caption() const;
    void setCaption(const QString& caption);

    Event Click;
    Event DblClick;

    bool canFocus() const override { return false; }
    void userClick() override;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    QString caption_;
    bool border_ = true;
};

} // namespace ui
