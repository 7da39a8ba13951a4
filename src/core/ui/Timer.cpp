/*
 * Runs a timer through the runtime: a new interval, a change of common state or destruction asks
 * running() again and starts or stops the runtime's timer to match, and fire() raises Tick only
 * while running.
 */
#include "core/ui/Timer.h"

#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

namespace ui {

using detail::invalidValue;

Timer::Timer() = default;

Timer::~Timer()
{
    runtime().stopTimer(*this);
}

QWidget* Timer::createWidget(QWidget*) { return nullptr; }

void Timer::resetState()
{
    interval_ = 0;
}

void Timer::onCommonChanged()
{
    reschedule();
}

int Timer::Interval() const { ensureLoaded(); return interval_; }

void Timer::setInterval(int ms)
{
    ensureLoaded();
    if (ms < 0)
        invalidValue();
    interval_ = ms;
    reschedule();
}

bool Timer::running() const
{
    const FormBase* f = Parent();
    return f && f->loaded() && enabledFlag() && interval_ > 0 && design();
}

void Timer::reschedule()
{
    if (running())
        runtime().startTimer(*this);
    else
        runtime().stopTimer(*this);
}

void Timer::fire()
{
    // Checked again, so a call arriving when the timer no longer runs raises nothing.
    if (running())
        raise(Tick);
}

} // namespace ui
