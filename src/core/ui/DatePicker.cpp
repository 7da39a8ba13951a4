#include "core/ui/DatePicker.h"

#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace ui {

using detail::invalidValue;

namespace {

const QDate kNullDate(1601, 1, 1); // shown blank: the date picker's empty value

// The blank shown for an empty value is the lowest date the edit holds, so stepping,
// typing or the calendar would start from it. They start from today instead; the value
// stays empty until the user steps, types or picks a day.
class DateEdit : public QDateEdit {
public:
    explicit DateEdit(QWidget* parent) : QDateEdit(parent)
    {
        setCalendarPopup(true);
        setMinimumDate(kNullDate);
        setSpecialValueText(QStringLiteral(" "));
        calendarWidget()->installEventFilter(this);
    }

protected:
    void stepBy(int steps) override
    {
        if (blank())
            setDate(today()); // the first step lands on today
        else
            QDateEdit::stepBy(steps);
    }

    StepEnabled stepEnabled() const override
    {
        return blank() ? StepUpEnabled | StepDownEnabled : QDateEdit::stepEnabled();
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        const QString text = e->text();
        const bool typed = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                           !text.isEmpty() && text[0].isPrint();
        if (typed && blank()) {
            // what is typed goes into today's date, from its first section on
            setDate(today());
            setCurrentSectionIndex(0);
            setSelectedSection(currentSection());
        }
        QDateEdit::keyPressEvent(e);
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        // the calendar opens on today, chosen only when the user picks it
        if (e->type() == QEvent::Show && o == calendarWidget() && blank()) {
            const QSignalBlocker quiet(calendarWidget());
            calendarWidget()->setSelectedDate(today());
        }
        return QDateEdit::eventFilter(o, e);
    }

private:
    bool blank() const { return date() == minimumDate(); }
    static QDate today() { return runtime().now().date(); }
};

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
    return new DateEdit(parent);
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
