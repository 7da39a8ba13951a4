// The formula type: errors, literals, building nodes within the limits, and what a
// caller learns of a formula (its fields, whether it is a condition).
#include "engine/Formula.h"

#include "engine/FormulaInternal.h"

#include <algorithm>
#include <cmath>

namespace report {

Error::Error(const QString& description) : std::runtime_error(description.toStdString()) {}

// The position is a 0-based character index, but the message counts from 1, so position 4 reads
// "at character 5"; a negative position leaves the place out of the message.
FormulaError::FormulaError(const QString& description, int position)
    : Error(position >= 0
                ? QStringLiteral("Formula error at character %1: %2").arg(position + 1).arg(description)
                : QStringLiteral("Formula error: %1").arg(description)),
      pos(position)
{
}

Literal Literal::ofNumber(double v) { Literal l; l.type = Type::Number; l.number = v; return l; }
Literal Literal::ofText(const QString& v) { Literal l; l.type = Type::Text; l.text = v; return l; }
Literal Literal::ofBool(bool v) { Literal l; l.type = Type::Bool; l.flag = v; return l; }
Literal Literal::ofDateTime(const QDateTime& v) { Literal l; l.type = Type::DateTime; l.dateTime = v; return l; }

// Integers and reals both become Number literals held as doubles, a null value gives the default
// Null literal, and any kind not listed here falls through to its text.
Literal Literal::of(const db::Value& v)
{
    switch (v.type()) {
    case db::Value::Null: return Literal();
    case db::Value::Integer: case db::Value::Real: return ofNumber(v.toDouble());
    case db::Value::Bool: return ofBool(v.boolValue());
    case db::Value::Date: return ofDateTime(v.dateValue());
    default: return ofText(v.toString());
    }
}

// Literals of different types never compare equal, so Number 1 and Text "1" differ; only the
// member that belongs to the shared type is compared.
bool Literal::operator==(const Literal& o) const
{
    if (type != o.type) return false;
    switch (type) {
    case Type::Null: return true;
    case Type::Number: return number == o.number;
    case Type::Text: return text == o.text;
    case Type::Bool: return flag == o.flag;
    case Type::DateTime: return dateTime == o.dateTime;
    }
    return false;
}

namespace formula {

namespace {

// Whether the left operand of `parent` continues a left-to-right chain ("a or b or c",
// "a + b - c", "a * b * c"): such a link adds no nesting. Each back end writes such a
// chain flat, so it costs them nothing either (the SQL parser's stack is small).
bool continuesChain(Op parent, Op leftChild)
{
    // Only the left operand can continue a chain. For "a - b + c" the Add node's left child is a
    // Sub, so that link adds no nesting. A division continues only a product: "a / b / c" nests
    // one level for each division.
    switch (parent) {
    case Op::Or: return leftChild == Op::Or;
    case Op::And: return leftChild == Op::And;
    case Op::Add: case Op::Sub: return leftChild == Op::Add || leftChild == Op::Sub;
    // a quotient may be empty, which the SQL back end must wrap
    case Op::Mul: case Op::Div: return leftChild == Op::Mul;
    default: return false;
    }
}

// Checks the limits of a new node; `pos` is where its operator stands (-1 when built).
void checkLimits(const FormulaNode& n, int pos)
{
    // tooLarge throws, so only the first limit that is exceeded is reported, checked in the order
    // nesting, depth, values.
    if (n.nesting > kFormulaMaxNesting)
        tooLarge(QStringLiteral("the formula is nested more than %1 levels deep.").arg(kFormulaMaxNesting), pos);
    if (n.depth > kFormulaMaxDepth)
        tooLarge(QStringLiteral("the formula is too long: more than %1 operations follow one another.")
                     .arg(kFormulaMaxDepth),
                 pos);
    if (n.values > kFormulaMaxValues)
        tooLarge(QStringLiteral("the formula holds more than %1 values.").arg(kFormulaMaxValues), pos);
}

} // namespace

[[noreturn]] void tooLarge(const QString& what, int pos)
{
    throw FormulaError(what, pos);
}

// A node's depth is one more than its deepest child's. Its nesting is the largest child nesting
// plus one, with no extra level for a first child that continues the chain. Its value count is the
// sum of its children's. For example, "a or b or c" is Or(Or(a,b),c): the inner Or has nesting 1
// and depth 2, and the outer Or keeps nesting 1 and reaches depth 3.
NodePtr makeNode(Op op, std::vector<NodePtr> args, int pos)
{
    auto n = std::make_shared<FormulaNode>();
    n->op = op;
    n->args = std::move(args);
    for (size_t i = 0; i < n->args.size(); ++i) {
        const FormulaNode& a = *n->args[i];
        n->depth = std::max(n->depth, a.depth + 1);
        n->nesting = std::max(n->nesting, a.nesting + (i == 0 && continuesChain(op, a.op) ? 0 : 1));
        n->values += a.values;
    }
    checkLimits(*n, pos);
    return n;
}

// A single leaf has depth 1, nesting 0 and one value, so it cannot pass any limit and is not
// checked.
NodePtr makeLiteral(const Literal& v)
{
    auto n = std::make_shared<FormulaNode>();
    n->op = Op::Literal;
    n->value = v;
    n->values = 1;
    return n;
}

// Fields, formula fields and totals count as conditions because a value standing alone is true
// when it is not 0. For an If node only the then and else branches are checked, and a missing else
// (a Null literal) is accepted. A Null literal on its own is no condition.
bool isConditionNode(const FormulaNode& n)
{
    switch (n.op) {
    case Op::And: case Op::Or: return isConditionNode(*n.args[0]) && isConditionNode(*n.args[1]);
    case Op::Not: return isConditionNode(*n.args[0]);
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge: case Op::InRange: return true;
    case Op::Field: case Op::FormulaField: case Op::Total: return true;
    case Op::Literal: return n.value.type == Literal::Type::Bool;
    case Op::Call: return n.name == QLatin1String("IsNull");
    case Op::If:
        return isConditionNode(*n.args[1])
            && (isConditionNode(*n.args[2])
                || (n.args[2]->op == Op::Literal && n.args[2]->value.type == Literal::Type::Null));
    default: return false;
    }
}

} // namespace formula

using namespace formula;

namespace {

// The walk visits a node before its arguments and the arguments from left to right, which gives
// fields() its order of appearance.
void collect(const FormulaNode& n, Op op, std::vector<const FormulaNode*>& out)
{
    if (n.op == op) out.push_back(&n);
    for (auto& a : n.args) collect(*a, op, out);
}

} // namespace

// Duplicates are found with compareNoCase on both the table and the column, so "{p.ID}" after
// "{P.id}" is dropped and the first spelling stays.
std::vector<Formula::FieldName> Formula::fields() const
{
    std::vector<FieldName> out;
    if (!root) return out;
    std::vector<const FormulaNode*> nodes;
    collect(*root, Op::Field, nodes);
    for (auto* n : nodes) {
        bool seen = false;
        for (auto& f : out)
            seen = seen || (compareNoCase(f.table, n->table) == 0 && compareNoCase(f.column, n->name) == 0);
        if (!seen) out.push_back({n->table, n->name});
    }
    return out;
}

static std::vector<QString> namesOf(const FormulaNode* root, Op op)
{
    std::vector<QString> out;
    if (!root) return out;
    std::vector<const FormulaNode*> nodes;
    collect(*root, op, nodes);
    for (auto* n : nodes) {
        bool seen = false;
        for (auto& s : out) seen = seen || compareNoCase(s, n->name) == 0;
        if (!seen) out.push_back(n->name);
    }
    return out;
}

std::vector<QString> Formula::formulaFieldRefs() const { return namesOf(root.get(), Op::FormulaField); }
std::vector<QString> Formula::totalRefs() const { return namesOf(root.get(), Op::Total); }

// This leaf is built directly rather than through makeNode: it holds no literal, so its values
// count stays 0 and no limit is checked.
Formula Formula::field(const QString& table, const QString& column)
{
    auto n = std::make_shared<FormulaNode>();
    n->op = Op::Field;
    n->table = table;
    n->name = column;
    return Formula(n);
}

// A literal must survive its canonical text: no infinity, no date the text cannot hold.
Formula Formula::literal(const Literal& v)
{
    // isfinite rejects NaN as well as both infinities.
    if (v.type == Literal::Type::Number && !std::isfinite(v.number))
        throw FormulaError(QStringLiteral("%1 is not a number a formula can hold.").arg(v.number));
    if (v.type == Literal::Type::DateTime) {
        const QDate d = v.dateTime.date();
        // Dates outside the years kFirstYear to kLastYear are refused, as are invalid ones.
        if (!v.dateTime.isValid() || d.year() < kFirstYear || d.year() > kLastYear)
            throw FormulaError(QStringLiteral("%1 is not a date a formula can hold.").arg(v.dateTime.toString(Qt::ISODate)));
        // Milliseconds are cut off rather than rounded, so 10:15:30.750 becomes 10:15:30.
        if (v.dateTime.time().msec() != 0) {
            // the text holds whole seconds
            Literal whole = v;
            whole.dateTime = QDateTime(d, QTime(v.dateTime.time().hour(), v.dateTime.time().minute(),
                                                v.dateTime.time().second()));
            return Formula(makeLiteral(whole));
        }
    }
    return Formula(makeLiteral(v));
}
// An empty formula counts as a condition, so an empty record selection passes requireCondition.
bool Formula::isCondition() const { return !root || isConditionNode(*root); }

void Formula::requireCondition() const
{
    if (!isCondition())
        throw FormulaError(QStringLiteral("a record selection must be a condition, such as {Table.Column} = 'X'."));
}

// Any operator is accepted here, and the caller supplies the comparison one; makeNode still
// enforces the size limits on the new node.
Formula Formula::compare(FormulaNode::Op op, const Formula& a, const Formula& b)
{
    if (!a.root || !b.root) throw FormulaError(QStringLiteral("a comparison needs two values."));
    return Formula(makeNode(op, {a.root, b.root}));
}

Formula Formula::inRange(const Formula& v, const Formula& low, const Formula& high)
{
    if (!v.root || !low.root || !high.root) throw FormulaError(QStringLiteral("a range needs three values."));
    return Formula(makeNode(Op::InRange, {v.root, low.root, high.root}));
}

// An empty side is dropped, so combining two empty formulas gives the empty formula and never an
// And node with a missing argument.
Formula Formula::both(const Formula& a, const Formula& b)
{
    if (!a.root) return b;
    if (!b.root) return a;
    return Formula(makeNode(Op::And, {a.root, b.root}));
}

// The text is split at the first dot: "Projects.ProjectID" gives table "Projects" and column
// "ProjectID", while "A.B.C" gives table "A" and column "B.C". A name with no dot, or with the dot
// first or last, is refused.
static Formula fieldNamed(const QString& field)
{
    const int dot = field.indexOf(u'.');
    if (dot <= 0 || dot == field.size() - 1)
        throw FormulaError(QStringLiteral("a field is written Table.Column, not %1.").arg(field));
    return Formula::field(field.left(dot), field.mid(dot + 1));
}

// A null is refused because a comparison with an empty value is unknown and would select no row.
// The value goes through literal(), so infinite numbers and out-of-range dates are refused too.
Formula Formula::equals(const QString& field, const db::Value& value)
{
    if (value.isNull()) throw FormulaError(QStringLiteral("%1 cannot be compared with an empty value.").arg(field));
    return compare(Op::Eq, fieldNamed(field), literal(Literal::of(value)));
}

// Both ends are required, and the range built includes both of them.
Formula Formula::inRange(const QString& field, const db::Value& low, const db::Value& high)
{
    if (low.isNull() || high.isNull())
        throw FormulaError(QStringLiteral("a range of %1 needs both ends.").arg(field));
    return inRange(fieldNamed(field), literal(Literal::of(low)), literal(Literal::of(high)));
}

} // namespace report
