/*
 * Implements the error type used for refused values, the loosely typed Value with its conversions,
 * and the text forms of numbers and dates that the program reads and writes. Error carries a
 * number and a description, and it can also keep a FieldFault, so describeAs can reword the
 * message later with another name, such as a box label instead of a column. Value keeps one of six
 * kinds. Its conversions go through a few shared helpers: leadingNumber for loose numeric reads,
 * parseWholeNumber for strict ones, parseDateText for dates, and plainNumberText and
 * formatShortDate for display.
 */
#include "core/db/Value.h"

#include "core/base/Numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace db {

// what() holds a UTF-8 copy of the description, and description_ keeps the QString so describe()
// can return it without converting back.
Error::Error(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{
}

namespace {

// NotANumber and TooLarge share ErrNotANumber, so callers that must tell them apart read the kept
// fault's reason. ErrBadValue covers any reason outside the switch.
int numberOf(FieldFault::Reason reason)
{
    switch (reason) {
    case FieldFault::TooLong: return ErrTextTooLong;
    case FieldFault::HasNul: return ErrTextHasNul;
    case FieldFault::NotANumber:
    case FieldFault::TooLarge: return ErrNotANumber;
    case FieldFault::NotADate: return ErrNotADate;
    case FieldFault::NotAYesNo: return ErrNotAYesNo;
    }
    return ErrBadValue;
}

// One wording for every refusal of a field, whether it names the column or the box.
QString fieldText(const FieldFault& f, const QString& name, int limit)
{
    // valueShown decides whether the rejected text is quoted for numbers and dates. NotAYesNo
    // quotes f.value in every case.
    const bool shown = f.valueShown;
    switch (f.reason) {
    case FieldFault::TooLong:
        return QStringLiteral("The text is too long for the field %1, which holds at most %2 characters.")
            .arg(name)
            .arg(limit);
    case FieldFault::HasNul:
        return QStringLiteral("The field %1 cannot hold a NUL character.").arg(name);
    case FieldFault::NotANumber:
        return shown ? QStringLiteral("The field %1 takes only a number; \"%2\" is not a number.").arg(name, f.value)
                     : QStringLiteral("The field %1 takes only a number.").arg(name);
    case FieldFault::TooLarge:
        return QStringLiteral("The number is too large for the field %1.").arg(name);
    case FieldFault::NotADate:
        return shown ? QStringLiteral("The field %1 takes only a date; \"%2\" is not a date.").arg(name, f.value)
                     : QStringLiteral("The field %1 takes only a date.").arg(name);
    case FieldFault::NotAYesNo:
        return QStringLiteral("The field %1 takes only Yes or No; \"%2\" is neither.").arg(name, f.value);
    }
    // A reason outside the switch yields just the name.
    return name;
}

} // namespace

// The message first names fault.column with fault.limit. The fault is then stored so describeAs
// can rebuild the wording for another name.
Error::Error(const FieldFault& fault)
    : Error(numberOf(fault.reason), fieldText(fault, fault.column, fault.limit))
{
    fault_ = fault;
}

// A db::Error gives back its QString description directly. Any other exception's what() is decoded
// as UTF-8.
QString describe(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const Error*>(&e))
        return d->description();
    return QString::fromUtf8(e.what());
}

QString Error::describeAs(const QString& name, int limit) const
{
    if (fault_.column.isEmpty())
        return description_;
    return fieldText(fault_, name, limit > 0 ? limit : fault_.limit);
}

// A null pointer leaves v_ as default-constructed.
Value::Value(const char* v)
{
    if (v)
        v_ = QString::fromUtf8(v);
}

// An invalid date leaves v_ as default-constructed. A valid one is stored at midnight, which
// toString shows as a date alone.
Value::Value(const QDate& d)
{
    if (d.isValid())
        v_ = Stamp{d, QTime(0, 0)};
}

// An invalid time falls back to midnight, which gives the same result as the date-only
// constructor.
Value::Value(const QDate& d, const QTime& t)
{
    if (d.isValid())
        v_ = Stamp{d, t.isValid() ? t : QTime(0, 0)};
}

Value::Value(const QDateTime& dt)
{
    if (dt.isValid())
        v_ = Stamp{dt.date(), dt.time()};
}

// A null or invalid variant becomes Value(). Every integer kind widens to long long, QByteArray is
// decoded as UTF-8, and any other type goes through QVariant::toString.
Value Value::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return Value();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return Value(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Value(v.toDouble());
    case QMetaType::QDate:
        return Value(v.toDate());
    case QMetaType::QDateTime:
        return Value(v.toDateTime());
    case QMetaType::QByteArray:
        return Value(QString::fromUtf8(v.toByteArray()));
    default:
        return Value(v.toString());
    }
}

// Each kind maps back to its natural QVariant; a Date comes back from dateValue().
QVariant Value::toVariant() const
{
    switch (type()) {
    case Null: return QVariant();
    case Integer: return QVariant(integerValue());
    case Real: return QVariant(realValue());
    case Text: return QVariant(textValue());
    case Date: return QVariant(dateValue());
    case Bool: return QVariant(boolValue());
    }
    return QVariant();
}

// Zero is tested first, so -0.0 prints as "0". NaN and the infinities are spelled out instead of
// using Qt's own words.
static QString plainNumberText(double x)
{
    if (x == 0)
        return QStringLiteral("0");
    if (!std::isfinite(x))
        return std::isnan(x) ? QStringLiteral("NaN") : (x > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    // 'g' with 15 digits switches to the exponent form below 1E-04 and from 1E+15,
    // and drops trailing zeros: the program's plain number text.
    QString s = QString::number(x, 'g', 15);
    // The exponent letter is upper-cased, so 1e20 prints as "1E+20" and 0.00001 as "1E-05", while
    // 1234567.5 stays "1234567.5".
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0)
        s[e] = QLatin1Char('E');
    return s;
}

// A Date whose time is exactly midnight shows only dd-MM-yyyy; any other time appends " HH:mm:ss".
// Bool prints "True" or "False".
QString Value::toString() const
{
    switch (type()) {
    case Null: return QString();
    case Integer: return QString::number(integerValue());
    case Real: return plainNumberText(realValue());
    case Text: return textValue();
    case Date: {
        if (timePart() == QTime(0, 0))
            return formatShortDate(datePart());
        return formatShortDate(datePart()) + timePart().toString(QStringLiteral(" HH:mm:ss"));
    }
    case Bool: return boolValue() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return QString();
}

// The leading number of a text, blanks ignored wherever they stand: sign, digits,
// one point, an optional exponent; no number reads 0.
static double leadingNumber(const QString& text)
{
    // Blanks and tabs are skipped even inside the number, so " - 12.5 kg" reads as -12.5. A sign
    // is accepted only at the start or right after the exponent letter. An exponent needs digits
    // before it. A second point or a point after the exponent ends the scan.
    QByteArray buf;
    buf.reserve(text.size());
    bool digits = false, point = false, exp = false, expDigits = false;
    bool signAllowed = true;
    for (QChar ch : text) {
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t'))
            continue;
        const char c = ch.toLatin1();
        if (c >= '0' && c <= '9') {
            buf.append(c);
            if (exp)
                expDigits = true;
            else
                digits = true;
            signAllowed = false;
        } else if ((c == '+' || c == '-') && signAllowed) {
            buf.append(c);
            signAllowed = false;
        } else if (c == '.' && !point && !exp) {
            buf.append(c);
            point = true;
            signAllowed = false;
        } else if ((c == 'e' || c == 'E') && digits && !exp) {
            buf.append('e');
            exp = true;
            signAllowed = true;
        } else {
            break;
        }
    }
    // "abc", "-" or "." have no digit, so they read 0.
    if (!digits)
        return 0;
    // For "12E-", the buffer "12e-" is cut back to "12", giving 12.
    if (exp && !expDigits) {
        // "12E" or "12E-": the exponent never started
        while (!buf.isEmpty() && (buf.back() == 'e' || buf.back() == '+' || buf.back() == '-'))
            buf.chop(1);
    }
    return std::strtod(buf.constData(), nullptr);
}

// This read is strict: the whole trimmed text must be an optional sign, ASCII digits with at most
// one point, and an optional exponent with digits. "1.5e3", ".5" and "5." pass, while "1e", "1,5"
// and "12abc" fail. out changes only when the result is true.
bool parseWholeNumber(const QString& text, double& out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))
        ++i;
    bool digits = false;
    // The unicode() < 128 test keeps out non-ASCII digits that isDigit accepts.
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) { ++i; digits = true; }
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) { ++i; digits = true; }
    }
    if (!digits)
        return false;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        bool expDigits = false;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) { ++i; expDigits = true; }
        if (!expDigits)
            return false;
    }
    if (i != n)
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// Text reads loosely through leadingNumber, so "12abc" gives 12. Dates and Null give 0.
double Value::toDouble() const
{
    switch (type()) {
    case Null: return 0;
    case Integer: return static_cast<double>(integerValue());
    case Real: return realValue();
    case Text: return leadingNumber(textValue());
    case Date: return 0;
    case Bool: return boolValue() ? 1 : 0;
    }
    return 0;
}

// Real and Text round half to even, so "2.5" gives 2 and "3.5" gives 4. A non-finite value gives
// 0.
long long Value::toLongLong() const
{
    switch (type()) {
    case Integer: return integerValue();
    case Bool: return boolValue() ? 1 : 0;
    case Null:
    case Date: return 0;
    case Real:
    case Text: {
        const double d = toDouble();
        if (!std::isfinite(d))
            return 0;
        return base::toWhole<long long>(std::nearbyint(d));   // halves to even
    }
    }
    return 0;
}

bool Value::toBool() const
{
    switch (type()) {
    case Null: return false;
    case Integer: return integerValue() != 0;
    case Real: return realValue() != 0;
    case Bool: return boolValue();
    case Date: return true;
    case Text: {
        const QString t = textValue().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            return true;
        double d;
        return parseWholeNumber(t, d) && d != 0;
    }
    }
    return false;
}

// Only Date and Text produce a date-time. Text that does not parse gives an invalid QDateTime.
QDateTime Value::toDateTime() const
{
    switch (type()) {
    case Date: return dateValue();
    case Text: return parseDateText(textValue());
    default: return QDateTime();
    }
}

QDate Value::toDate() const
{
    switch (type()) {
    case Date: return datePart();
    case Text: {
        QDate d;
        QTime t;
        return parseDateText(textValue(), d, t) ? d : QDate();
    }
    default: return QDate();
    }
}

// Null equals only Null. Two Integers compare exactly, so values past double precision stay
// distinct. Any other pair of numbers compares as doubles, so Integer 2 equals Real 2.0. Text
// compares exactly, letter case included.
bool Value::operator==(const Value& o) const
{
    const Type a = type(), b = o.type();
    if (a == Null || b == Null)
        return a == b;
    if (isNumber() && o.isNumber()) {
        if (a == Integer && b == Integer)
            return integerValue() == o.integerValue();
        return toDouble() == o.toDouble();
    }
    if (a != b)
        return false;
    if (a == Text)
        return textValue() == o.textValue();
    if (a == Date)
        return datePart() == o.datePart() && timePart() == o.timePart();
    return false;
}

// An invalid date gives an empty string, not Qt's placeholder text.
QString formatShortDate(const QDate& d)
{
    if (!d.isValid())
        return QString();
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

// Reads up to maxDigits ASCII digits at pos; false when fewer than minDigits.
static bool readNumber(const QString& s, qsizetype& pos, int minDigits, int maxDigits, int& out)
{
    // pos advances over the digits read even when there are too few. Reading stops at maxDigits,
    // so "12345" with a maximum of 4 reads 1234 and leaves pos on the 5.
    int v = 0, n = 0;
    while (pos < s.size() && n < maxDigits) {
        const char16_t c = s[pos].unicode();
        if (c < u'0' || c > u'9')
            break;
        v = v * 10 + (c - u'0');
        ++pos;
        ++n;
    }
    out = v;
    return n >= minDigits;
}

// The hour takes one or two digits, and minutes and seconds exactly two; seconds are optional.
// QTime validity rejects values such as 25:00 or 12:60.
static bool readTime(const QString& s, qsizetype& pos, QTime& out)
{
    int h, m, sec = 0;
    if (!readNumber(s, pos, 1, 2, h) || pos >= s.size() || s[pos] != QLatin1Char(':'))
        return false;
    ++pos;
    if (!readNumber(s, pos, 2, 2, m))
        return false;
    if (pos < s.size() && s[pos] == QLatin1Char(':')) {
        ++pos;
        if (!readNumber(s, pos, 2, 2, sec))
            return false;
    }
    out = QTime(h, m, sec);
    return out.isValid();
}

// Only d-M-yyyy with no time is accepted. Day and month take one or two digits and the year
// exactly four. QDate rejects impossible days such as the 31st of February.
QDate parseShortDate(const QString& text)
{
    const QString s = text.trimmed();
    qsizetype pos = 0;
    int d, m, y;
    if (!readNumber(s, pos, 1, 2, d) || pos >= s.size() || s[pos] != QLatin1Char('-'))
        return QDate();
    ++pos;
    if (!readNumber(s, pos, 1, 2, m) || pos >= s.size() || s[pos] != QLatin1Char('-'))
        return QDate();
    ++pos;
    if (!readNumber(s, pos, 4, 4, y) || pos != s.size())
        return QDate();
    return QDate(y, m, d);
}

// The first number chooses the form: four digits mean yyyy-MM-dd with two-digit month and day, one
// or two digits mean dd-MM-yyyy, and three digits are refused. An optional time may follow a
// single blank or 'T'. outDate and outTime change only on success.
bool parseDateText(const QString& text, QDate& outDate, QTime& outTime)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    qsizetype pos = 0;
    int a, b, c;
    QDate date;
    if (!readNumber(s, pos, 1, 4, a))
        return false;
    // pos starts at 0 and at most four digits are read, so pos == 4 means exactly four.
    if (pos == 4) {
        // ISO: yyyy-MM-dd
        if (pos >= s.size() || s[pos] != QLatin1Char('-'))
            return false;
        ++pos;
        if (!readNumber(s, pos, 2, 2, b) || pos >= s.size() || s[pos] != QLatin1Char('-'))
            return false;
        ++pos;
        if (!readNumber(s, pos, 2, 2, c))
            return false;
        date = QDate(a, b, c);
    } else {
        // short date: dd-MM-yyyy
        if (pos > 2 || pos >= s.size() || s[pos] != QLatin1Char('-'))
            return false;
        ++pos;
        if (!readNumber(s, pos, 1, 2, b) || pos >= s.size() || s[pos] != QLatin1Char('-'))
            return false;
        ++pos;
        if (!readNumber(s, pos, 4, 4, c))
            return false;
        date = QDate(c, b, a);
    }
    if (!date.isValid())
        return false;
    QTime time(0, 0);
    // Anything after the date other than a complete time, such as trailing text after the seconds,
    // makes the whole parse fail.
    if (pos < s.size()) {
        if (s[pos] != QLatin1Char(' ') && s[pos] != QLatin1Char('T'))
            return false;
        ++pos;
        if (!readTime(s, pos, time) || pos != s.size())
            return false;
    }
    outDate = date;
    outTime = time;
    return true;
}

QDateTime parseDateText(const QString& text)
{
    QDate d;
    QTime t;
    return parseDateText(text, d, t) ? QDateTime(d, t) : QDateTime();
}

QString formatIsoDateTime(const QDateTime& dt)
{
    return formatIsoDateTime(dt.date(), dt.time());
}

// The output is always zero-padded yyyy-MM-dd HH:mm:ss, independent of Qt's locale and date
// formats.
QString formatIsoDateTime(const QDate& d, const QTime& t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(),
                  t.minute(), t.second());
    return QString::fromLatin1(buf);
}

// names is indexed directly by type(), so its order must follow the Type enumerators from Null to
// Bool.
std::ostream& operator<<(std::ostream& os, const Value& v)
{
    static const char* const names[] = {"Null", "Integer", "Real", "Text", "Date", "Bool"};
    os << names[v.type()];
    if (!v.isNull())
        os << '(' << v.toString().toStdString() << ')';
    return os;
}

} // namespace db
