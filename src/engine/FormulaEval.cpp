// The evaluator: a formula bound to the slots of a row layout, run over rows in memory.
#include "engine/Formula.h"

#include "core/base/Numbers.h"
#include "engine/FormulaInternal.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace report {

using namespace formula;

int compareNoCase(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t ca = pa[i].unicode();
        char16_t cb = pb[i].unicode();
        if (ca >= u'A' && ca <= u'Z') ca = ca - u'A' + u'a';
        if (cb >= u'A' && cb <= u'Z') cb = cb - u'A' + u'a';
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

// SQLite's order of kinds: null, numbers, texts. Dates are stored as ISO text, so a
// date compares with a text by time when the text reads as a date.
int kindRank(const db::Value& v)
{
    switch (v.type()) {
    case db::Value::Null: return 0;
    case db::Value::Integer: case db::Value::Real: case db::Value::Bool: return 1;
    default: return 2;
    }
}

template <class T> int cmp3(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

} // namespace

int compareValues(const db::Value& a, const db::Value& b)
{
    const auto ta = a.type(), tb = b.type();
    if (ta == db::Value::Null || tb == db::Value::Null) return cmp3(ta == db::Value::Null ? 0 : 1, tb == db::Value::Null ? 0 : 1);
    if (a.isNumber() && b.isNumber()) return cmp3(a.toDouble(), b.toDouble());
    if (ta == db::Value::Date && tb == db::Value::Date) {
        // by day, then time: a stored date has no zone, and a local time costs a look-up
        const int c = cmp3(a.datePart(), b.datePart());
        return c != 0 ? c : cmp3(a.timePart(), b.timePart());
    }
    if (ta == db::Value::Date || tb == db::Value::Date) {
        const QDateTime da = ta == db::Value::Date ? a.dateValue() : db::parseDateText(a.toString());
        const QDateTime dbt = tb == db::Value::Date ? b.dateValue() : db::parseDateText(b.toString());
        if (da.isValid() && dbt.isValid()) return cmp3(da, dbt);
    }
    if (a.isNumber() != b.isNumber()) {
        // a text holding a whole number compares as that number (a number column's affinity)
        const db::Value& text = a.isNumber() ? b : a;
        double n = 0;
        if (text.type() == db::Value::Text && db::parseWholeNumber(text.textValue(), n))
            return a.isNumber() ? cmp3(a.toDouble(), n) : cmp3(n, b.toDouble());
        return cmp3(kindRank(a), kindRank(b));
    }
    const QString sa = ta == db::Value::Date ? db::formatIsoDateTime(a.dateValue()) : a.toString();
    const QString sb = tb == db::Value::Date ? db::formatIsoDateTime(b.dateValue()) : b.toString();
    return compareNoCase(sa, sb);
}

struct CompiledFormula::Node {
    FormulaNode::Op op = FormulaNode::Op::Literal;
    db::Value literal;
    db::Value literalDate; // a text literal that reads as a date: that date
    int slot = -1;
    int fn = 0; // Call: 1 Round, 2 IsNull, 3 ToText, 4 Val, 5 RoundShown
    std::vector<Node> args;
};

namespace {

using CNode = CompiledFormula::Node;
using Truth = std::optional<bool>;

db::Value valueOf(const CNode& n, const EvalContext& ctx);

// The number a value counts as in arithmetic.
double numberOf(const db::Value& v)
{
    switch (v.type()) {
    case db::Value::Text: return leadingNumber(v.textValue());
    case db::Value::Date: return 0;
    default: return v.toDouble();
    }
}

// A result that is no number (infinity less infinity) is what SQLite holds as null. It
// stays so through further arithmetic, as such a null does there; it is unknown when
// compared, and a quotient of it is empty.
bool isNaN(const db::Value& v)
{
    return v.type() == db::Value::Real && std::isnan(v.realValue());
}

// A value's text in a text join; numbers that are no finite number as SQLite writes them.
QString joinText(const db::Value& v)
{
    if (v.type() == db::Value::Real && !std::isfinite(v.realValue()))
        return std::isnan(v.realValue()) ? QStringLiteral("0") : v.realValue() < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    return v.toString();
}

int compareStamps(const db::Value& a, const db::Value& b)
{
    if (a.datePart() != b.datePart()) return a.datePart() < b.datePart() ? -1 : 1;
    return cmp3(a.timePart(), b.timePart());
}

// Two values that are not null, by the rules at the top of Formula.h.
int compareInFormula(const db::Value& a, const db::Value& b)
{
    const bool na = a.isNumber(), nb = b.isNumber();
    if (na && nb) return cmp3(a.toDouble(), b.toDouble());
    if (na != nb) {
        const db::Value& other = na ? b : a;
        if (other.type() == db::Value::Text) {
            if (const auto v = wholeNumber(other.textValue()))
                return na ? cmp3(a.toDouble(), *v) : cmp3(*v, b.toDouble());
        }
        return na ? -1 : 1; // a number comes before a text or a date
    }
    if (a.type() == db::Value::Date && b.type() == db::Value::Date) return compareStamps(a, b);
    const QString sa = a.type() == db::Value::Date ? db::formatIsoDateTime(a.datePart(), a.timePart()) : a.textValue();
    const QString sb = b.type() == db::Value::Date ? db::formatIsoDateTime(b.datePart(), b.timePart()) : b.textValue();
    return compareNoCase(sa, sb);
}

// The comparison of two operands; nothing when either is null.
std::optional<int> compareOperands(const CNode& an, const CNode& bn, const EvalContext& ctx)
{
    db::Value a = valueOf(an, ctx);
    db::Value b = valueOf(bn, ctx);
    if (a.isNull() || b.isNull() || isNaN(a) || isNaN(b)) return std::nullopt;
    if (a.type() == db::Value::Date && !bn.literalDate.isNull()) b = bn.literalDate;
    if (b.type() == db::Value::Date && !an.literalDate.isNull()) a = an.literalDate;
    return compareInFormula(a, b);
}

Truth compareTruth(Op op, std::optional<int> c)
{
    if (!c) return std::nullopt;
    switch (op) {
    case Op::Eq: return *c == 0;
    case Op::Ne: return *c != 0;
    case Op::Lt: return *c < 0;
    case Op::Le: return *c <= 0;
    case Op::Gt: return *c > 0;
    default: return *c >= 0;
    }
}

Truth and3(Truth a, Truth b)
{
    if (a == false || b == false) return false;
    if (a && b) return true;
    return std::nullopt;
}

Truth truthOf(const CNode& n, const EvalContext& ctx)
{
    switch (n.op) {
    case Op::And: {
        const Truth a = truthOf(n.args[0], ctx);
        if (a == false) return false;
        return and3(a, truthOf(n.args[1], ctx));
    }
    case Op::Or: {
        const Truth a = truthOf(n.args[0], ctx);
        if (a == true) return true;
        const Truth b = truthOf(n.args[1], ctx);
        if (b == true) return true;
        if (a && b) return false;
        return std::nullopt;
    }
    case Op::Not: {
        const Truth a = truthOf(n.args[0], ctx);
        if (!a) return std::nullopt;
        return !*a;
    }
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge:
        return compareTruth(n.op, compareOperands(n.args[0], n.args[1], ctx));
    case Op::InRange:
        return and3(compareTruth(Op::Ge, compareOperands(n.args[0], n.args[1], ctx)),
                    compareTruth(Op::Le, compareOperands(n.args[0], n.args[2], ctx)));
    default: {
        // a value standing alone: true when its number is not 0
        const db::Value v = valueOf(n, ctx);
        if (v.isNull() || isNaN(v)) return std::nullopt;
        return numberOf(v) != 0;
    }
    }
}

db::Value fromTruth(Truth t) { return t ? db::Value(*t) : db::Value(); }

// x rounded to n places; n below 0 rounds to tens, hundreds...; places beyond what a
// double holds leave x as it is, and so many tens that no digit is left give 0.
double roundTo(double x, double places)
{
    if (!std::isfinite(x) || std::isnan(places)) return x;
    const double n = std::trunc(std::clamp(places, -1000.0, 1000.0));
    if (n >= 0) return base::Round(x, int(n));
    if (n < -308) return 0;
    const double unit = std::pow(10.0, -n);
    return base::Round(x / unit, 0) * unit;
}

// x rounded as it prints with that many decimals: an exact half of the stored value
// goes away from zero (0.125 -> 0.13), so a figure and the sum of figures agree with
// what a grid shows.
double roundShown(double x, double places)
{
    if (!std::isfinite(x) || std::isnan(places)) return x;
    const double n = std::trunc(std::clamp(places, -1000.0, 1000.0));
    if (n > 15) return x;
    if (n >= 0) return base::formatFixed(x, int(n)).toDouble();
    if (n < -308) return 0;
    const double unit = std::pow(10.0, -n);
    return base::formatFixed(x / unit, 0).toDouble() * unit;
}

// The text of ToText: a number with two decimals and grouping unless a mask is given,
// a date as dd-MM-yyyy, a yes/no as True or False.
QString toText(const db::Value& v, const db::Value& mask)
{
    if (v.isNull()) return {};
    QString m = mask.isNull() ? QString() : mask.toString();
    if (mask.isNumber() && mask.type() != db::Value::Bool) {
        // a number of decimals, grouped
        // clamp lets NaN through, and NaN has no whole number
        const double wanted = mask.toDouble();
        const int decimals = std::isfinite(wanted) ? int(std::clamp(std::trunc(wanted), 0.0, 15.0)) : 0;
        m = QStringLiteral("#,##0") + (decimals ? u'.' + QString(decimals, u'0') : QString());
    }
    if (v.isNumber() && v.type() != db::Value::Bool)
        return formatValue(v, m.isEmpty() ? QStringLiteral("#,##0.00") : m);
    if (v.type() == db::Value::Date) return formatValue(v, m);
    if (v.type() == db::Value::Bool) return v.boolValue() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

db::Value callOf(const CNode& n, const EvalContext& ctx)
{
    const db::Value a = valueOf(n.args[0], ctx);
    switch (n.fn) {
    case 1: { // Round
        if (a.isNull()) return {};
        const double places = n.args.size() > 1 ? numberOf(valueOf(n.args[1], ctx)) : 0;
        return db::Value(roundTo(numberOf(a), places));
    }
    case 5: {
        if (a.isNull()) return {};
        const double places = n.args.size() > 1 ? numberOf(valueOf(n.args[1], ctx)) : 0;
        return db::Value(roundShown(numberOf(a), places));
    }
    case 2: return db::Value(a.isNull());
    case 3: return db::Value(toText(a, n.args.size() > 1 ? valueOf(n.args[1], ctx) : db::Value()));
    default: { // Val: the leading number of a text; a text that is no number is 0
        if (a.isNull()) return {};
        if (a.isNumber()) return db::Value(a.toDouble());
        try {
            return db::Value(base::val(a.toString()));
        } catch (const std::overflow_error&) {
            throw Error(QStringLiteral("Val: the number in '%1' is too large.").arg(a.toString()));
        }
    }
    }
}

// Arithmetic as a report's formulas do it: an empty operand makes an empty result.
bool emptyOperand(const db::Value& a, const db::Value& b, const EvalContext& ctx)
{
    return ctx.reportArithmetic() && (a.isNull() || b.isNull());
}

db::Value valueOf(const CNode& n, const EvalContext& ctx)
{
    switch (n.op) {
    case Op::Literal: return n.literal;
    case Op::Field: return ctx.field(n.slot);
    case Op::FormulaField: return ctx.formulaField(n.slot);
    case Op::Total: return ctx.total(n.slot);
    case Op::Neg: {
        const db::Value a = valueOf(n.args[0], ctx);
        if (a.isNull() && ctx.reportArithmetic()) return {};
        return db::Value(-numberOf(a));
    }
    case Op::Add: {
        const db::Value a = valueOf(n.args[0], ctx);
        const db::Value b = valueOf(n.args[1], ctx);
        if (a.type() == db::Value::Text || b.type() == db::Value::Text) return db::Value(joinText(a) + joinText(b));
        if (emptyOperand(a, b, ctx)) return {};
        return db::Value(numberOf(a) + numberOf(b));
    }
    case Op::Sub:
    case Op::Mul: {
        const db::Value a = valueOf(n.args[0], ctx);
        const db::Value b = valueOf(n.args[1], ctx);
        if (emptyOperand(a, b, ctx)) return {};
        return db::Value(n.op == Op::Sub ? numberOf(a) - numberOf(b) : numberOf(a) * numberOf(b));
    }
    case Op::Div: {
        const db::Value av = valueOf(n.args[0], ctx);
        const db::Value dv = valueOf(n.args[1], ctx);
        if (emptyOperand(av, dv, ctx)) return {};
        const double a = numberOf(av);
        const double d = numberOf(dv);
        if (d == 0 && ctx.reportArithmetic()) throw Error(QStringLiteral("Division by zero."));
        if (d == 0 || std::isnan(a / d)) return db::Value();
        return db::Value(a / d);
    }
    case Op::Concat: {
        const db::Value a = valueOf(n.args[0], ctx);
        const db::Value b = valueOf(n.args[1], ctx);
        return db::Value((a.isNull() ? QString() : joinText(a)) + (b.isNull() ? QString() : joinText(b)));
    }
    case Op::If: {
        const Truth t = truthOf(n.args[0], ctx);
        return valueOf(n.args[t == true ? 1 : 2], ctx);
    }
    case Op::Call: return callOf(n, ctx);
    default: return fromTruth(truthOf(n, ctx));
    }
}

CNode compileNode(const FormulaNode& n, const std::function<int(const QString&, const QString&)>& slotOf,
                  const std::function<int(const QString&)>& formulaOf,
                  const std::function<int(const QString&)>& totalOf)
{
    CNode c;
    c.op = n.op;
    switch (n.op) {
    case Op::Literal:
        c.literal = toDbValue(n.value);
        if (n.value.type == Literal::Type::Text) c.literalDate = dateOfText(n.value.text);
        break;
    case Op::Field: c.slot = slotOf(n.table, n.name); break;
    case Op::Call:
        c.fn = n.name == QLatin1String("Round") ? 1 : n.name == QLatin1String("IsNull") ? 2
             : n.name == QLatin1String("ToText") ? 3 : n.name == QLatin1String("Val") ? 4 : 5;
        break;
    case Op::FormulaField:
        if (!formulaOf) throw FormulaError(QStringLiteral("{@%1} cannot be used here.").arg(n.name));
        c.slot = formulaOf(n.name);
        break;
    case Op::Total:
        if (!totalOf) throw FormulaError(QStringLiteral("{#%1} cannot be used here.").arg(n.name));
        c.slot = totalOf(n.name);
        break;
    default: break;
    }
    for (auto& a : n.args) c.args.push_back(compileNode(*a, slotOf, formulaOf, totalOf));
    return c;
}

} // namespace

CompiledFormula::CompiledFormula(const Formula& f,
                                 const std::function<int(const QString&, const QString&)>& slotOf,
                                 const std::function<int(const QString&)>& formulaOf,
                                 const std::function<int(const QString&)>& totalOf)
{
    if (f.root) root = std::make_shared<const Node>(compileNode(*f.root, slotOf, formulaOf, totalOf));
}

db::Value CompiledFormula::value(const EvalContext& ctx) const
{
    return root ? valueOf(*root, ctx) : db::Value();
}

std::optional<bool> CompiledFormula::truth(const EvalContext& ctx) const
{
    if (!root) return true;
    return truthOf(*root, ctx);
}

} // namespace report
