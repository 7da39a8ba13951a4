/*
 * Declares a progress bar control that cannot take focus, holding an integer range and value that
 * start at 0 to 100 and 0.
 */
#pragma once

#include "core/ui/Control.h"

namespace ui {

class ProgressBar : public Control {
public:
    ProgressBar();
    int Min() const;
    int Max() const;
    int Value() const;
    void setMin(int v);
    void setMax(int v);
    void setValue(int v);

    bool canFocus() const override { return false; }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetState() override;
    void syncWidget() override;

private:
    int min_ = 0, max_ = 100, value_ = 0;
};

} // namespace ui
