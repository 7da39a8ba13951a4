// Rules both back ends follow where values of different kinds meet.
#include "engine/FormulaInternal.h"

#include "core/base/Numbers.h"

#include <limits>
#include <stdexcept>

namespace report::formula {

db::Value toDbValue(const Literal& v)
{
    switch (v.type) {
    case Literal::Type::Null: return db::Value();
    case Literal::Type::Number: return db::Value(v.number);
    case Literal::Type::Text: return db::Value(v.text);
    case Literal::Type::Bool: return db::Value(v.flag);
    case Literal::Type::DateTime: return db::Value(v.dateTime);
    }
    return db::Value();
}

namespace {

// SQLite's blanks around a number.
bool isSqlBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

} // namespace

// The number a text stands for when the whole text is one (blanks around it allowed):
// sign, digits with at most one point, an optional exponent. This is the text SQLite
// turns into a number when comparing it with one; one too large is an infinity there.
std::optional<double> wholeNumber(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isSqlBlank(text[from])) ++from;
    while (to > from && isSqlBlank(text[to - 1])) --to;
    const QString t = text.mid(from, to - from);
    if (t.isEmpty() || isSqlBlank(t[0]) || t.contains(u' ') || t.contains(u'\t') || t.contains(u'\n')
        || t.contains(u'\r'))
        return std::nullopt;
    try {
        return base::toNumber(t);
    } catch (const std::overflow_error&) {
        return t.startsWith(u'-') ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

// The leading number of a text, as SQLite's CAST(text AS REAL) reads it: leading blanks
// skipped, then a sign, digits with one point and an exponent if digits follow; none is 0.
double leadingNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isSqlBlank(text[i])) ++i;
    const qsizetype start = i;
    auto digit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    bool digits = false;
    while (digit(i)) { ++i; digits = true; }
    if (i < n && text[i] == u'.') {
        ++i;
        while (digit(i)) { ++i; digits = true; }
    }
    if (!digits) return 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        const qsizetype sign = (i + 1 < n && (text[i + 1] == u'+' || text[i + 1] == u'-')) ? 1 : 0;
        if (digit(i + 1 + sign)) {
            i += 1 + sign;
            while (digit(i)) ++i;
        }
    }
    return wholeNumber(text.mid(start, i - start)).value_or(0);
}

// A text written in a formula that reads as a date (as the windows write dates, or in
// the stored form): that date, otherwise null.
db::Value dateOfText(const QString& text)
{
    QDate d;
    QTime t;
    if (!db::parseDateText(text, d, t) || d.year() < kFirstYear || d.year() > kLastYear) return db::Value();
    return db::Value(d, t);
}

} // namespace report::formula
