#include "core/ui/DatePicker.h"

#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace ui {

using detail::invalidValue;

namespace {

const QDate kNullDate(1601, 1, 1); // shown blank: the date picker's empty value

// The blank shown for an empty value is the lowest date the edit holds, so stepping,
// typing or the calendar would start from it. They start from today instead; the value
// stays empty until the user steps, types a key that begins a date or picks a day.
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
            // a space or a letter is no start of a day: the picker stays blank
            if (!beginsDate(text[0]))
                return;
            // what is typed goes into today's date, from its first section on
            setDate(today());
            setCurrentSectionIndex(0);
            setSelectedSection(currentSection());
        }
        const bool separator = typed && !text[0].isLetterOrNumber();
        if (separator && filledItself_) {
            // a section that filled itself moved on already: the separator the user
            // types after it must not skip the next one ("5 December 2025")
            filledItself_ = false;
            return;
        }
        const int section = currentSectionIndex();
        QDateEdit::keyPressEvent(e);
        filledItself_ = typed && !separator && currentSectionIndex() > section;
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
    bool filledItself_ = false; // the last key typed completed its section
    bool blank() const { return date() == minimumDate(); }
    // The first section of the format is a number (dd, d, MM, yyyy) or a name (MMMM,
    // ddd): a digit begins the one, a letter the other.
    bool beginsDate(QChar ch) const
    {
        const QString f = displayFormat();
        qsizetype run = 0;
        while (run < f.size() && f[run] == f[0])
            ++run;
        const bool name = (f.startsWith(QLatin1Char('M')) || f.startsWith(QLatin1Char('d'))) && run >= 3;
        return name ? ch.isLetter() : ch.isDigit();
    }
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
    blankBeforeEdit_ = false;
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
    // setting either again moves the edit back to its first section: a date being
    // typed must keep its place between the keys
    const QString format = format_.isEmpty() ? QStringLiteral("dd/MM/yyyy") : format_;
    if (d->displayFormat() != format)
        d->setDisplayFormat(format);
    const QDate shown = value_ ? *value_ : kNullDate;
    if (d->date() != shown)
        d->setDate(shown);
}

std::optional<QDate> DatePicker::Value() const { ensureLoaded(); return value_; }

void DatePicker::setValue(std::optional<QDate> date)
{
    ensureLoaded();
    if (date && !date->isValid())
        invalidValue();
    value_ = date;
    blankBeforeEdit_ = false; // the code's value is no edit of the user's to undo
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
    if (!value_ && Parent() && Parent()->ActiveControl() == this)
        blankBeforeEdit_ = true;
    if (!date)
        blankBeforeEdit_ = false;
    value_ = date;
    syncWidget();
    raise(Change);
}

bool DatePicker::userEscape()
{
    if (!blankBeforeEdit_ || !value_)
        return false;
    userSetValue(std::nullopt);
    return true;
}

void DatePicker::focusLeaving()
{
    blankBeforeEdit_ = false;
}

void DatePicker::userChar(int ch)
{
    int code = keyCodeOfChar(ch);
    const int shift = detail::shiftOfChar(ch);
    raiseKey(KeyDown, code, shift);
    int key = ch;
    raiseKeyPress(key);
    // Enter, Esc and Tab belong to the form; the rest edit the picker's sections
    if (key == vbKeyBack)
        sendKey(Qt::Key_Backspace, 0, QStringLiteral("\b"));
    else if (key >= 32) {
        const QChar typed{char16_t(key)};
        sendKey(typed.toUpper().unicode(), typed.isUpper() ? int(Qt::ShiftModifier) : 0, QString(typed));
    }
    code = keyCodeOfChar(ch);
    raiseKey(KeyUp, code, shift);
}

void DatePicker::userKey(int keyCode, int shift)
{
    int code = keyCode;
    raiseKey(KeyDown, code, shift);
    if (code != 0)
        if (const int qk = detail::qtKeyOfKeyCode(keyCode))
            sendKey(qk, detail::qtModifiersOfShift(shift), QString());
    code = keyCode;
    raiseKey(KeyUp, code, shift);
}

// The widget edits as a user's key would have it: steps, sections, the blank's rules.
void DatePicker::sendKey(int qtKey, int modifiers, const QString& text)
{
    QWidget* w = widget();
    if (!w || !w->isEnabled())
        return;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), text);
    QCoreApplication::sendEvent(w, &press);
}

} // namespace ui
