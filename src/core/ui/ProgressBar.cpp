/*
 * Keeps a minimum, maximum and value for a QProgressBar and copies all three to the widget on each
 * change. Every accessor first calls ensureLoaded, and only setValue checks its argument against
 * the range.
 */
#include "core/ui/ProgressBar.h"

#include "core/ui/Internal.h"

#include <QProgressBar>

namespace ui {

using detail::invalidValue;

ProgressBar::ProgressBar() = default;

QWidget* ProgressBar::createWidget(QWidget* parent)
{
    return new QProgressBar(parent);
}

void ProgressBar::resetState()
{
    min_ = 0;
    max_ = 100;
    value_ = 0;
}

void ProgressBar::syncWidget()
{
    if (auto* p = qobject_cast<QProgressBar*>(widget())) {
        p->setRange(min_, max_);
        p->setValue(value_);
    }
}

int ProgressBar::Min() const { ensureLoaded(); return min_; }
int ProgressBar::Max() const { ensureLoaded(); return max_; }
int ProgressBar::Value() const { ensureLoaded(); return value_; }
void ProgressBar::setMin(int v) { ensureLoaded(); min_ = v; syncWidget(); }
void ProgressBar::setMax(int v) { ensureLoaded(); max_ = v; syncWidget(); }

void ProgressBar::setValue(int v)
{
    ensureLoaded();
    // The range is inclusive: with the defaults 0 and 100, both 0 and 100 are accepted, and 101
    // goes to invalidValue.
    if (v < min_ || v > max_)
        invalidValue();
    value_ = v;
    syncWidget();
}

} // namespace ui
