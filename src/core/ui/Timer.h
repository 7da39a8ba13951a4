#pragma once

#include "core/ui/Control.h"

namespace ui {

// A timer: the runtime calls fire() each Interval ms while it is Enabled and its
// form is loaded.
class Timer : public Control {
public:
    Timer();
    ~Timer() override;
    int Interval() const;
    void setInterval(int ms);
    bool TimerEnabled() const { return Enabled(); }
    Event Tick; // the Timer event

    bool canFocus() const override { return false; }
    // Whether the timer runs now (enabled, interval > 0, form loaded).
    bool running() const;
    void fire();
    // Starts or stops it with the runtime as running() says.
    void reschedule();

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetState() override;
    void onCommonChanged() override;

private:
    int interval_ = 0;
};

} // namespace ui
