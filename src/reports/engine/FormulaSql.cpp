// The SQL back end: a selection as a WHERE clause with bound values, following the
// evaluator's rules, and the cut of a selection between SQL and the evaluator.
#include "reports/engine/Formula.h"

#include "reports/engine/FormulaInternal.h"

#include <memory>

namespace report {

using namespace formula;

namespace {

// SQLite's operator levels, loosest first. Parts are put in brackets only where a level
// needs them: chains stay flat, because SQLite's parser has little stack for nesting.
enum Level { kOr = 1, kAnd, kNot, kEq, kRel, kAdd, kMul, kConcat, kCollate, kUnary, kPrimary };

// What an SQL expression yields: Any is a column of unknown kind, or a '+' over one,
// whose kind is read from the values when the statement runs.
enum class Kind { Null, Number, Bool, Text, Date, Any };

struct Sql {
    QString text;
    std::vector<db::Value> params;
    int level = kPrimary;
    Kind kind = Kind::Any;
    bool nullable = true;
    bool column = false;               // a bare column: it brings its affinity and collation
    const Literal* literal = nullptr;  // a literal of the formula, bound as one '?'
    // For a '+' of kind Any: true when it is a text join, its text (a sum written as
    // text), its sum when it is no text join.
    std::shared_ptr<const Sql> isText, txt, num;
};

struct Piece {
    Piece(const char* t) : text(QLatin1String(t)) {}
    Piece(const QString& t) : text(t) {}
    Piece(const Sql& s, int min = 0) : sql(&s), min(min) {}
    QString text;
    const Sql* sql = nullptr;
    int min = 0;
};

Sql build(int level, Kind kind, bool nullable, std::initializer_list<Piece> pieces)
{
    Sql out;
    out.level = level;
    out.kind = kind;
    out.nullable = nullable;
    for (const Piece& p : pieces) {
        if (!p.sql) {
            out.text += p.text;
            continue;
        }
        const bool bracket = p.sql->level < p.min;
        if (bracket) out.text += u'(';
        out.text += p.sql->text;
        if (bracket) out.text += u')';
        out.params.insert(out.params.end(), p.sql->params.begin(), p.sql->params.end());
    }
    return out;
}

Sql param(const db::Value& v, Kind kind)
{
    Sql s;
    s.text = QStringLiteral("?");
    s.params.push_back(v);
    s.kind = kind;
    s.nullable = v.isNull();
    return s;
}

Sql constant(const char* text, Kind kind)
{
    return build(kPrimary, kind, kind == Kind::Null, {text});
}

bool isNumeric(Kind k) { return k == Kind::Number || k == Kind::Bool; }

// Without its column's affinity, so that SQLite compares the stored kinds of value.
Sql bare(const Sql& x)
{
    if (!x.column) return x;
    return build(kUnary, x.kind, x.nullable, {"+", {x, kPrimary}});
}

Sql castReal(const Sql& x)
{
    return build(kPrimary, Kind::Number, x.nullable, {"CAST(", x, " AS REAL)"});
}

// The number a value counts as in arithmetic (null only for a result that is no number).
Sql numOf(const Sql& x)
{
    switch (x.kind) {
    case Kind::Null:
    case Kind::Date: return constant("0", Kind::Number);
    case Kind::Number:
        return x.nullable ? build(kPrimary, Kind::Number, false, {"coalesce(", x, ", 0)"}) : x;
    case Kind::Bool:
        if (x.column) return build(kPrimary, Kind::Number, false, {"coalesce(", {x, kAdd}, " <> 0, 0)"});
        return x.nullable ? build(kPrimary, Kind::Number, false, {"coalesce(", x, ", 0)"}) : x;
    case Kind::Text:
        if (x.literal) return param(db::Value(leadingNumber(x.literal->text)), Kind::Number);
        if (x.nullable) return build(kPrimary, Kind::Number, false, {"coalesce(CAST(", x, " AS REAL), 0)"});
        return castReal(x);
    case Kind::Any:
        // a text gives its leading number, a number itself
        if (x.column) return build(kPrimary, Kind::Number, false, {"coalesce(CAST(", x, " AS REAL), 0)"});
        return castReal(x);
    }
    return x;
}

// The number of an operand of a '+' that is known to be no text join.
Sql numOfNonText(const Sql& x)
{
    if (x.kind == Kind::Any) return x.column ? build(kPrimary, Kind::Number, false, {"coalesce(", x, ", 0)"}) : *x.num;
    return numOf(x);
}

// A number as the evaluator writes it into a text: fifteen significant digits, the
// exponent form for tiny and huge values. (SQLite writes an infinity "Inf", and a
// result that is no number, which it holds as null, "0"; the evaluator does the same.)
Sql numberText(const Sql& x)
{
    return build(kPrimary, Kind::Text, false, {"printf('%.15G', ", {x, kAdd}, " + 0.0)"});
}

// The text a value adds to a text join, never null.
Sql txtOf(const Sql& x)
{
    switch (x.kind) {
    case Kind::Null: return constant("''", Kind::Text);
    case Kind::Text:
        if (x.literal || !x.nullable) return x;
        return build(kPrimary, Kind::Text, false, {"coalesce(", x, ", '')"});
    case Kind::Number:
        if (x.literal) return param(db::Value(db::Value(x.literal->number).toString()), Kind::Text);
        if (x.column)
            return build(kPrimary, Kind::Text, false,
                         {"CASE typeof(", x, ") WHEN 'integer' THEN CAST(", x, " AS TEXT) WHEN 'real' THEN ",
                          numberText(x), " ELSE '' END"});
        if (x.nullable) // a quotient by zero is empty and adds nothing
            return build(kPrimary, Kind::Text, false, {"CASE WHEN ", {x, kEq}, " IS NULL THEN '' ELSE ", numberText(x), " END"});
        return numberText(x);
    case Kind::Bool:
        if (x.literal) return param(db::Value(db::Value(x.literal->flag).toString()), Kind::Text);
        if (x.column)
            return build(kPrimary, Kind::Text, false,
                         {"CASE ", {x, kAdd}, " <> 0 WHEN 1 THEN 'True' WHEN 0 THEN 'False' ELSE '' END"});
        return build(kPrimary, Kind::Text, false, {"CASE ", x, " WHEN 1 THEN 'True' WHEN 0 THEN 'False' ELSE '' END"});
    case Kind::Date:
        if (x.literal) return param(db::Value(db::Value(x.literal->dateTime).toString()), Kind::Text);
        return build(kPrimary, Kind::Text, false,
                     {"CASE WHEN ", x, " IS NULL THEN '' WHEN substr(", x, ", 12) = '00:00:00' THEN strftime('%d-%m-%Y', ", x,
                      ") ELSE strftime('%d-%m-%Y %H:%M:%S', ", x, ") END"});
    case Kind::Any:
        if (x.column)
            return build(kPrimary, Kind::Text, false,
                         {"CASE typeof(", x, ") WHEN 'text' THEN ", x, " WHEN 'integer' THEN CAST(", x,
                          " AS TEXT) WHEN 'real' THEN ", numberText(x), " ELSE '' END"});
        return *x.txt;
    }
    return x;
}

// For a value of kind Any: the condition that it is a text.
std::optional<Sql> isTextOf(const Sql& x)
{
    if (x.kind != Kind::Any) return std::nullopt;
    if (x.column) return build(kEq, Kind::Bool, false, {"typeof(", x, ") = 'text'"});
    return *x.isText;
}

int levelOf(Op op) { return op == Op::Eq || op == Op::Ne ? kEq : kRel; }

// A comparison; `simple` when it is `left op right`, so that two of them can make a BETWEEN.
struct Cmp {
    bool simple = false;
    Sql left, right;
    bool noCase = false;
    Sql whole;
};

Cmp simple(Op op, const Sql& l, const Sql& r, bool noCase)
{
    Cmp c;
    c.simple = true;
    c.left = l;
    c.right = r;
    c.noCase = noCase;
    const int level = levelOf(op);
    if (noCase)
        c.whole = build(level, Kind::Bool, true, {{l, level + 1}, symbolOf(op), {r, kCollate}, " COLLATE NOCASE"});
    else
        c.whole = build(level, Kind::Bool, true, {{l, level + 1}, symbolOf(op), {r, level + 1}});
    return c;
}

Cmp general(Sql whole)
{
    Cmp c;
    c.whole = std::move(whole);
    return c;
}

// A text literal compared with a number or a date becomes that number or date when it
// reads as one.
void resolveLiteral(Sql& x, const Sql& other)
{
    if (!x.literal || x.kind != Kind::Text) return;
    if (isNumeric(other.kind)) {
        if (const auto v = wholeNumber(x.literal->text)) {
            x = param(db::Value(*v), Kind::Number);
            return;
        }
    }
    if (other.kind == Kind::Date) {
        const db::Value d = dateOfText(x.literal->text);
        if (!d.isNull()) x = param(d, Kind::Date);
    }
}

enum class Cat { N, T, D, F, E };

Cat catOf(const Sql& x)
{
    switch (x.kind) {
    case Kind::Number: case Kind::Bool: return Cat::N;
    case Kind::Text: return Cat::T;
    case Kind::Date: return Cat::D;
    default: return x.column ? Cat::F : Cat::E;
    }
}

Cmp compare(Op op, Sql a, Sql b)
{
    if (a.kind == Kind::Null || b.kind == Kind::Null) return general(constant("NULL", Kind::Bool));
    resolveLiteral(a, b);
    resolveLiteral(b, a);
    const Cat ca = catOf(a), cb = catOf(b);
    auto is = [&](Cat x, Cat y) { return (ca == x && cb == y) || (ca == y && cb == x); };
    auto textLiteralNotNumber = [](const Sql& t) { return t.literal && !wholeNumber(t.literal->text); };

    if ((ca == Cat::N && cb == Cat::N) || (ca == Cat::D && cb == Cat::D)) return simple(op, a, b, false);
    // a text column brings its NOCASE collation (and its index)
    if (ca == Cat::T && cb == Cat::T) return simple(op, a, b, !a.column && !b.column);
    if (is(Cat::N, Cat::T)) {
        const Sql& t = ca == Cat::T ? a : b;
        if (t.literal) return simple(op, bare(a), bare(b), false); // a text that is no number follows every number
        // the number's REAL affinity turns the text into a number when all of it is one
        return ca == Cat::N ? simple(op, castReal(a), b, false) : simple(op, a, castReal(b), false);
    }
    if (is(Cat::D, Cat::T)) return simple(op, a, b, true);
    if (is(Cat::D, Cat::N)) return simple(op, bare(a), bare(b), false);

    // Kinds read from the values. A column's affinity does what the evaluator does with
    // the kind it finds, except where the other side is a '+' of unknown kind.
    if (ca == Cat::F || cb == Cat::F) {
        const bool fLeft = ca == Cat::F;
        const Sql& o = fLeft ? b : a;
        switch (catOf(o)) {
        case Cat::N: return fLeft ? simple(op, a, castReal(b), false) : simple(op, castReal(a), b, false);
        case Cat::T:
            if (textLiteralNotNumber(o)) return simple(op, bare(a), bare(b), true);
            return simple(op, a, b, true);
        case Cat::D: return simple(op, bare(a), bare(b), true);
        case Cat::F: return simple(op, a, b, true);
        case Cat::E: {
            const Sql& f = fLeft ? a : b;
            const Sql t = fLeft ? simple(op, f, *o.txt, true).whole : simple(op, *o.txt, f, true).whole;
            const Sql n = fLeft ? simple(op, f, castReal(*o.num), false).whole : simple(op, castReal(*o.num), f, false).whole;
            return general(build(kPrimary, Kind::Bool, true, {"CASE WHEN ", *o.isText, " THEN ", t, " ELSE ", n, " END"}));
        }
        }
    }
    // a '+' of unknown kind (E) against the rest
    const bool eLeft = ca == Cat::E;
    const Sql& e = eLeft ? a : b;
    const Sql& o = eLeft ? b : a;
    auto ordered = [&](const Sql& l, const Sql& r, bool noCase) {
        return eLeft ? simple(op, l, r, noCase) : simple(op, r, l, noCase);
    };
    switch (catOf(o)) {
    case Cat::N: return ordered(e, castReal(o), false);
    case Cat::D: return ordered(e, bare(o), true);
    case Cat::T:
        if (o.literal) {
            const auto v = wholeNumber(o.literal->text);
            if (!v) return ordered(e, o, true);
            const Sql num = param(db::Value(*v), Kind::Number);
            const Sql either = build(kPrimary, Kind::Any, false, {"CASE WHEN ", *e.isText, " THEN ", o, " ELSE ", num, " END"});
            return ordered(e, either, true);
        } else {
            const Sql t = ordered(*e.txt, o, true).whole;
            const Sql n = ordered(castReal(*e.num), o, false).whole;
            return general(build(kPrimary, Kind::Bool, true, {"CASE WHEN ", *e.isText, " THEN ", t, " ELSE ", n, " END"}));
        }
    default: {
        // both are '+' of unknown kind
        const Sql both = simple(op, *a.txt, *b.txt, true).whole;
        const Sql aText = simple(op, *a.txt, castReal(*b.num), false).whole;
        const Sql bText = simple(op, castReal(*a.num), *b.txt, false).whole;
        const Sql none = simple(op, *a.num, *b.num, false).whole;
        return general(build(kPrimary, Kind::Bool, true,
                             {"CASE WHEN ", {*a.isText, kAnd}, " AND ", {*b.isText, kNot}, " THEN ", both, " WHEN ", *a.isText,
                              " THEN ", aText, " WHEN ", *b.isText, " THEN ", bText, " ELSE ", none, " END"}));
    }
    }
}

class SqlWriter {
public:
    explicit SqlWriter(const std::function<SqlField(const FormulaNode&)>& c) : column(c) {}

    Sql value(const FormulaNode& n)
    {
        switch (n.op) {
        case Op::Literal: {
            static const Kind kinds[] = {Kind::Null, Kind::Number, Kind::Text, Kind::Bool, Kind::Date};
            Sql s = n.value.type == Literal::Type::Null ? constant("NULL", Kind::Null)
                                                         : param(toDbValue(n.value), kinds[int(n.value.type)]);
            s.literal = &n.value;
            return s;
        }
        case Op::Field: {
            const SqlField f = column(n);
            Sql s;
            s.text = f.sql;
            s.column = true;
            switch (f.kind) {
            case FieldKind::Number: s.kind = Kind::Number; break;
            case FieldKind::YesNo: s.kind = Kind::Bool; break;
            case FieldKind::Text: s.kind = Kind::Text; break;
            case FieldKind::Date: s.kind = Kind::Date; break;
            case FieldKind::Unknown: s.kind = Kind::Any; break;
            }
            return s;
        }
        case Op::Concat:
        case Op::If:
        case Op::Call:
            throw FormulaError(QStringLiteral("functions, 'if' and '&' are applied to the rows read, not written into SQL."));
        case Op::FormulaField:
        case Op::Total:
            throw FormulaError(QStringLiteral("{%1%2} cannot be used in a record selection.")
                                   .arg(n.op == Op::Total ? u'#' : u'@')
                                   .arg(n.name));
        case Op::Neg: {
            const Sql a = numOf(value(*n.args[0]));
            return build(kUnary, Kind::Number, false, {"-", {a, kPrimary}});
        }
        case Op::Sub:
        case Op::Mul: {
            const int level = n.op == Op::Sub ? kAdd : kMul;
            const Sql a = numOf(value(*n.args[0])), b = numOf(value(*n.args[1]));
            return build(level, Kind::Number, false, {{a, level}, symbolOf(n.op), {b, level + 1}});
        }
        case Op::Div: {
            // real division; a zero divisor gives null, as in the evaluator
            const Sql a = numOf(value(*n.args[0])), b = numOf(value(*n.args[1]));
            return build(kMul, Kind::Number, true, {{a, kMul}, " * 1.0 / nullif(", b, ", 0)"});
        }
        case Op::Add: {
            // the operands of a left-to-right chain of '+', first to last
            std::vector<const FormulaNode*> nodes;
            const FormulaNode* left = &n;
            for (; left->op == Op::Add; left = left->args[0].get()) nodes.push_back(left->args[1].get());
            nodes.push_back(left);
            std::vector<Sql> ops;
            for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) ops.push_back(value(**it));
            return addChain(ops);
        }
        default: {
            // a condition used as a value: 1, 0 or null
            Sql c = cond(n);
            c.kind = Kind::Bool;
            c.nullable = true;
            return c;
        }
        }
    }

    Sql cond(const FormulaNode& n)
    {
        switch (n.op) {
        case Op::And:
        case Op::Or: {
            const int level = n.op == Op::And ? kAnd : kOr;
            const Sql a = cond(*n.args[0]), b = cond(*n.args[1]);
            return build(level, Kind::Bool, true, {{a, level}, n.op == Op::And ? " AND " : " OR ", {b, level + 1}});
        }
        case Op::Not: {
            const Sql a = cond(*n.args[0]);
            return build(kNot, Kind::Bool, true, {"NOT ", {a, kNot}});
        }
        case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge:
            return compare(n.op, value(*n.args[0]), value(*n.args[1])).whole;
        case Op::InRange: {
            const Sql v = value(*n.args[0]);
            const Cmp low = compare(Op::Ge, v, value(*n.args[1]));
            const Cmp high = compare(Op::Le, v, value(*n.args[2]));
            if (low.simple && high.simple && low.left.text == high.left.text && low.left.params == high.left.params
                && low.noCase == high.noCase) {
                if (low.noCase)
                    return build(kEq, Kind::Bool, true,
                                 {{low.left, kCollate}, " COLLATE NOCASE BETWEEN ", {low.right, kAdd}, " AND ",
                                  {high.right, kAdd}});
                return build(kEq, Kind::Bool, true,
                             {{low.left, kAdd}, " BETWEEN ", {low.right, kAdd}, " AND ", {high.right, kAdd}});
            }
            return build(kAnd, Kind::Bool, true, {{low.whole, kAnd}, " AND ", {high.whole, kNot}});
        }
        case Op::Field:
        case Op::FormulaField:
        case Op::Total:
            return truthOf(value(n));
        case Op::Literal:
            if (n.value.type == Literal::Type::Bool) return value(n);
            [[fallthrough]];
        default:
            throw FormulaError(QStringLiteral("a record selection must be a condition, such as {Table.Column} = 'X'."));
        }
    }

private:
    // A chain of '+', as the evaluator runs it from left to right: it becomes a text join
    // at the first operand that holds a text (an empty text field holds none), with what
    // came before as one value's text or as the text of the sum so far; with no text it
    // is a sum. Where that depends on the values, a flat CASE picks the first text.
    static Sql addChain(const std::vector<Sql>& ops)
    {
        const size_t n = ops.size();
        auto alwaysText = [](const Sql& x) { return x.kind == Kind::Text && !x.column; };
        auto maybeText = [](const Sql& x) { return (x.kind == Kind::Text && x.column) || x.kind == Kind::Any; };
        auto isText = [](const Sql& x) {
            if (x.kind == Kind::Text) return build(kEq, Kind::Bool, false, {{x, kRel}, " IS NOT NULL"});
            return *isTextOf(x);
        };
        // the number of an operand that holds no text
        auto numberOf = [](const Sql& x) { return x.kind == Kind::Text ? constant("0", Kind::Number) : numOfNonText(x); };
        auto sum = [&](size_t count) {
            Sql total = numberOf(ops[0]);
            for (size_t i = 1; i < count; ++i) total = build(kAdd, Kind::Number, false, {{total, kAdd}, " + ", {numberOf(ops[i]), kMul}});
            return total;
        };
        // the join that starts at operand k, the operands before it holding no text
        auto joinFrom = [&](size_t k) {
            Sql out = k == 0 ? constant("''", Kind::Text) : k == 1 ? txtOf(ops[0]) : numberText(sum(k));
            for (size_t i = k; i < n; ++i) out = build(kConcat, Kind::Text, false, {{out, kConcat}, " || ", {txtOf(ops[i]), kCollate}});
            return out;
        };
        size_t firstText = n;
        std::vector<size_t> maybe;
        for (size_t i = 0; i < n && firstText == n; ++i) {
            if (alwaysText(ops[i])) firstText = i;
            else if (maybeText(ops[i])) maybe.push_back(i);
        }
        if (maybe.empty()) return firstText < n ? joinFrom(firstText) : sum(n);

        Sql anyText = isText(ops[maybe[0]]);
        for (size_t k = 1; k < maybe.size(); ++k)
            anyText = build(kOr, Kind::Bool, false, {{anyText, kOr}, " OR ", {isText(ops[maybe[k]]), kAnd}});
        auto cases = [&](const Sql& otherwise) {
            Sql out = constant("CASE", Kind::Any);
            for (size_t k : maybe)
                out = build(kPrimary, Kind::Any, false, {out, " WHEN ", isText(ops[k]), " THEN ", joinFrom(k)});
            return build(kPrimary, Kind::Any, false, {out, " ELSE ", otherwise, " END"});
        };
        if (firstText < n) {
            Sql out = cases(joinFrom(firstText));
            out.kind = Kind::Text;
            return out;
        }
        const Sql total = sum(n);
        Sql out = cases(total);
        out.isText = std::make_shared<const Sql>(anyText);
        Sql txt = cases(numberText(total));
        txt.kind = Kind::Text;
        out.txt = std::make_shared<const Sql>(txt);
        out.num = std::make_shared<const Sql>(total);
        return out;
    }

    // A value standing alone as a condition: true when its number is not 0.
    static Sql truthOf(const Sql& x)
    {
        switch (x.kind) {
        case Kind::Null: return constant("NULL", Kind::Bool);
        case Kind::Number:
        case Kind::Bool: return build(kEq, Kind::Bool, true, {{x, kRel}, " <> 0"});
        case Kind::Text: return build(kEq, Kind::Bool, true, {"CAST(", x, " AS REAL) <> 0"});
        case Kind::Date: return build(kPrimary, Kind::Bool, true, {"CASE WHEN ", {x, kEq}, " IS NOT NULL THEN 0 END"});
        case Kind::Any:
            return build(kEq, Kind::Bool, true, {"CASE typeof(", x, ") WHEN 'text' THEN CAST(", x, " AS REAL) ELSE ", x, " END <> 0"});
        }
        return x;
    }

    const std::function<SqlField(const FormulaNode&)>& column;
};
bool expressibleInSql(const FormulaNode& n)
{
    if (n.op == Op::Concat || n.op == Op::If || n.op == Op::Call) return false;
    for (auto& a : n.args)
        if (!expressibleInSql(*a)) return false;
    return true;
}

void conjuncts(const NodePtr& n, std::vector<NodePtr>& out)
{
    if (n->op == Op::And) {
        conjuncts(n->args[0], out);
        conjuncts(n->args[1], out);
    } else {
        out.push_back(n);
    }
}
} // namespace

bool Formula::sqlExpressible() const { return !root || expressibleInSql(*root); }

Formula::SqlSplit Formula::splitForSql() const
{
    SqlSplit out;
    if (!root) return out;
    if (expressibleInSql(*root)) {
        out.sql = *this;
        return out;
    }
    std::vector<NodePtr> parts;
    conjuncts(root, parts);
    for (auto& p : parts) {
        Formula& side = expressibleInSql(*p) ? out.sql : out.memory;
        side = both(side, Formula(p));
    }
    return out;
}

SqlCondition Formula::sqlOf(const FormulaNode& n, const std::function<SqlField(const FormulaNode&)>& column)
{
    if (!isConditionNode(n))
        throw FormulaError(QStringLiteral("a record selection must be a condition, such as {Table.Column} = 'X'."));
    SqlWriter w(column);
    const Sql c = w.cond(n);
    return SqlCondition{u'(' + c.text + u')', c.params};
}

} // namespace report
