#include "core/ui/DatePicker.h"

#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

#include <QDateEdit>

namespace ui {

using detail::invalidValue;

namespace {

const QDate kNullDate(1601, 1, 1); // shown blank: the date picker's empty value

} // namespace

DatePicker::DatePicker() = default;
DatePicker::~DatePicker() = default;

void DatePicker::resetState()
{
    value_.reset();
    format_.clear();
    allowNull_ = false;
}

void DatePicker::applyDesign(const ControlSpec& design)
{
    allowNull_ = design.flags & ui::AllowNull;
    if (!design.caption.isEmpty())
        format_ = design.caption;
    value_ = runtime().now().date();
}

QWidget* DatePicker::createWidget(QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setCalendarPopup(true);
    d->setMinimumDate(kNullDate);
    d->setSpecialValueText(QStringLiteral(" "));
    return d;
}

void DatePicker::syncWidget()
{
    auto* d = qobject_cast<QDateEdit*>(widget());
    if (!d)
        return;
    SyncGuard g(*this);
    d->setDisplayFormat(format_.isEmpty() ? QStringLiteral("dd/MM/yyyy") : format_);
    d->setDate(value_ ? *value_ : kNullDate);
}

std::optional<QDate> DatePicker::Value() const { ensureLoaded(); return value_; }

void DatePicker::setValue(std::optional<QDate> date)
{
    ensureLoaded();
    if (date && !date->isValid())
        invalidValue();
    value_ = date;
    syncWidget();
    raise(Change);
}

QString DatePicker::CustomFormat() const { ensureLoaded(); return format_; }
void DatePicker::setCustomFormat(const QString& format) { ensureLoaded(); format_ = format; syncWidget(); }
bool DatePicker::AllowNull() const { ensureLoaded(); return allowNull_; }
void DatePicker::setAllowNull(bool on) { ensureLoaded(); allowNull_ = on; }

QString DatePicker::Text() const
{
    ensureLoaded();
    if (!value_)
        return QString();
    return value_->toString(format_.isEmpty() ? QStringLiteral("dd/MM/yyyy") : format_);
}

void DatePicker::userSetValue(std::optional<QDate> date)
{
    if (date == value_)
        return;
    value_ = date;
    syncWidget();
    raise(Change);
}

} // namespace ui
