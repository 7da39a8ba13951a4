// The SQL back end: a selection as a WHERE clause with bound values, following the
// evaluator's rules, and the cut of a selection between SQL and the evaluator.
#include "engine/Formula.h"

#include "engine/FormulaInternal.h"

#include <memory>

namespace report {

using namespace formula;

namespace {

// SQLite's operator levels, loosest first. Parts are put in brackets only where a level
// needs them: chains stay flat, because SQLite's parser has little stack for nesting.
enum Level { kOr = 1, kAnd, kNot, kEq, kRel, kAdd, kMul, kConcat, kCollate, kUnary, kPrimary };

// What SQLite takes of a clause. Its parser holds at most 100 entries, of which the
// statement around a clause (a join, its links and "AND") leaves about 92: a clause
// of n nested brackets around "x = 1" is refused from n = 90 on. Its expression trees
// are at most 1000 levels high, and it binds at most 32766 values.
constexpr int kSqlMaxStack = 80;
constexpr int kSqlMaxHeight = 900;
constexpr size_t kSqlMaxParams = 30000;
constexpr qsizetype kSqlMaxText = 4 << 20;

// A part of a selection that SQLite would refuse: it is applied to the rows read.
struct TooDeepForSql {};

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
    int stack = 1;  // entries of SQLite's parser stack it takes, at most
    int height = 1; // levels of the expression tree SQLite makes of it, at most
};

void checkFits(const Sql& s)
{
    if (s.stack > kSqlMaxStack || s.height > kSqlMaxHeight || s.params.size() > kSqlMaxParams
        || s.text.size() > kSqlMaxText)
        throw TooDeepForSql{};
}

struct Piece {
    Piece(const char* t) : text(QLatin1String(t)) {}
    Piece(const QString& t) : text(t) {}
    Piece(const Sql& s, int min = 0) : sql(&s), min(min) {}
    QString text;
    const Sql* sql = nullptr;
    int min = 0;
};

// The parser stack a part takes, read from its text as SQLite shifts it: every token
// stays until the part is reduced, a part already written counts as one expression, a
// function call or a CASE holds one entry more than its tokens (and is a level of the
// tree), and each WHEN or ELSE of a CASE follows the branches before it, reduced by then.
class StackCount {
public:
    void text(QStringView t)
    {
        bool afterWord = false;
        for (qsizetype i = 0; i < t.size();) {
            const QChar c = t[i];
            if (c.isSpace()) {
                ++i;
                afterWord = false;
            } else if (c.isLetterOrNumber() || c == u'_' || c == u'.') {
                qsizetype e = i;
                while (e < t.size() && (t[e].isLetterOrNumber() || t[e] == u'_' || t[e] == u'.')) ++e;
                const QStringView word = t.mid(i, e - i);
                if (word == u"CASE") {
                    inCase = true;
                    ++levels;
                    shift(2);
                } else if (inCase && (word == u"WHEN" || word == u"ELSE")) {
                    pending = 3;
                    shift(1);
                } else {
                    shift(1);
                }
                i = e;
                afterWord = true;
            } else if (c == u'\'') {
                for (++i; i < t.size() && t[i] != u'\''; ++i) {}
                ++i;
                shift(1);
                afterWord = false;
            } else {
                if (c == u'(' && afterWord) ++levels;
                shift(c == u'(' && afterWord ? 2 : 1);
                ++i;
                afterWord = false;
            }
        }
    }
    // A part written before, in brackets or not; `stackOf` entries it takes itself.
    void part(int stackOf, bool bracket)
    {
        most = std::max(most, pending + (bracket ? 1 : 0) + stackOf);
        pending += 1;
    }
    int stack() const { return std::max(most, 1); }
    int ownLevels() const { return levels; }

private:
    void shift(int n)
    {
        pending += n;
        most = std::max(most, pending);
    }
    int pending = 0, most = 0, levels = 0;
    bool inCase = false;
};

template <class Pieces> Sql buildOf(int level, Kind kind, bool nullable, const Pieces& pieces)
{
    Sql out;
    out.level = level;
    out.kind = kind;
    out.nullable = nullable;
    StackCount count;
    int below = 0;
    for (const Piece& p : pieces) {
        if (!p.sql) {
            out.text += p.text;
            count.text(p.text);
            continue;
        }
        const bool bracket = p.sql->level < p.min;
        if (bracket) out.text += u'(';
        out.text += p.sql->text;
        if (bracket) out.text += u')';
        out.params.insert(out.params.end(), p.sql->params.begin(), p.sql->params.end());
        count.part(p.sql->stack, bracket);
        below = std::max(below, p.sql->height);
    }
    out.stack = count.stack();
    out.height = below + 1 + count.ownLevels();
    checkFits(out);
    return out;
}

Sql build(int level, Kind kind, bool nullable, std::initializer_list<Piece> pieces)
{
    return buildOf(level, kind, nullable, pieces);
}

// A left-to-right chain "a op b op c", written flat. SQLite reduces each link before it
// reads the next, so the chain takes the stack of one link; each link is a level of the
// tree. `first` and `rest` are the levels the first and the other parts need.
Sql chain(int level, Kind kind, bool nullable, const std::vector<Sql>& parts, const char* op, int first, int rest)
{
    if (parts.size() == 1) return parts[0];
    Sql out;
    out.level = level;
    out.kind = kind;
    out.nullable = nullable;
    const int n = int(parts.size());
    for (int i = 0; i < n; ++i) {
        const Sql& p = parts[i];
        const bool bracket = p.level < (i == 0 ? first : rest);
        if (i) out.text += QLatin1String(op);
        if (bracket) out.text += u'(';
        out.text += p.text;
        if (bracket) out.text += u')';
        out.params.insert(out.params.end(), p.params.begin(), p.params.end());
        out.stack = std::max(out.stack, (i ? 2 : 0) + (bracket ? 1 : 0) + p.stack);
        out.height = std::max(out.height, p.height + (i == 0 ? n - 1 : n - i));
        if (out.text.size() > kSqlMaxText || out.params.size() > kSqlMaxParams) throw TooDeepForSql{};
    }
    checkFits(out);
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
    // SQLite's comparisons are left-associative: "a = b = c" is "(a = b) = c"
    const int level = levelOf(op);
    if (noCase)
        c.whole = build(level, Kind::Bool, true, {{l, level}, symbolOf(op), {r, kCollate}, " COLLATE NOCASE"});
    else
        c.whole = build(level, Kind::Bool, true, {{l, level}, symbolOf(op), {r, level + 1}});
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

// The operands of a chain of one operator, first to last, however it is grouped.
void linksOf(const FormulaNode& n, std::vector<const FormulaNode*>& out)
{
    std::vector<const FormulaNode*> spine; // the left side, walked without recursing
    const FormulaNode* left = &n;
    for (; left->op == n.op; left = left->args[0].get()) spine.push_back(left);
    out.push_back(left);
    for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
        const FormulaNode& right = *(*it)->args[1];
        if (right.op == n.op) linksOf(right, out);
        else out.push_back(&right);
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
            // "--" would start a comment
            const Sql a = numOf(value(*n.args[0]));
            return build(kUnary, Kind::Number, false, {a.text.startsWith(u'-') ? "- " : "-", {a, kUnary}});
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
            // "a and (b and c)" is "a and b and c": SQLite's AND and OR, like the
            // evaluator's, give the same truth however a chain of them is grouped
            const int level = n.op == Op::And ? kAnd : kOr;
            std::vector<const FormulaNode*> operands;
            linksOf(n, operands);
            std::vector<Sql> parts;
            parts.reserve(operands.size());
            for (const FormulaNode* o : operands) parts.push_back(cond(*o));
            return chain(level, Kind::Bool, true, parts, n.op == Op::And ? " AND " : " OR ", level, level);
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
                // BETWEEN is left-associative with '='; its ends bind tighter
                if (low.noCase)
                    return build(kEq, Kind::Bool, true,
                                 {{low.left, kCollate}, " COLLATE NOCASE BETWEEN ", {low.right, kRel}, " AND ",
                                  {high.right, kRel}});
                return build(kEq, Kind::Bool, true,
                             {{low.left, kEq}, " BETWEEN ", {low.right, kRel}, " AND ", {high.right, kRel}});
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
            std::vector<Sql> parts;
            for (size_t i = 0; i < count; ++i) parts.push_back(numberOf(ops[i]));
            return chain(kAdd, Kind::Number, false, parts, " + ", kAdd, kMul);
        };
        // the join that starts at operand k, the operands before it holding no text
        auto joinFrom = [&](size_t k) {
            std::vector<Sql> parts{k == 0 ? constant("''", Kind::Text) : k == 1 ? txtOf(ops[0]) : numberText(sum(k))};
            for (size_t i = k; i < n; ++i) parts.push_back(txtOf(ops[i]));
            return chain(kConcat, Kind::Text, false, parts, " || ", kConcat, kCollate);
        };
        size_t firstText = n;
        std::vector<size_t> maybe;
        for (size_t i = 0; i < n && firstText == n; ++i) {
            if (alwaysText(ops[i])) firstText = i;
            else if (maybeText(ops[i])) maybe.push_back(i);
        }
        if (maybe.empty()) return firstText < n ? joinFrom(firstText) : sum(n);

        std::vector<Sql> tests, joins;
        qsizetype length = 0; // the joins grow with the square of the chain: stop early
        for (size_t k : maybe) {
            tests.push_back(isText(ops[k]));
            joins.push_back(joinFrom(k));
            length += joins.back().text.size();
            if (length > kSqlMaxText) throw TooDeepForSql{};
        }
        const Sql anyText = chain(kOr, Kind::Bool, false, tests, " OR ", kOr, kAnd);
        auto cases = [&](const Sql& otherwise) {
            std::vector<Piece> pieces{"CASE"};
            for (size_t k = 0; k < maybe.size(); ++k) {
                pieces.insert(pieces.end(), {" WHEN ", tests[k], " THEN ", joins[k]});
            }
            pieces.insert(pieces.end(), {" ELSE ", otherwise, " END"});
            return buildOf(kPrimary, Kind::Any, false, pieces);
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

// The clause of a condition; throws TooDeepForSql where SQLite would refuse it. Each
// operation of the formula is at least a level of the clause's tree, so a formula that
// deep is refused before it is written.
Sql clauseOf(const FormulaNode& n, const std::function<SqlField(const FormulaNode&)>& column)
{
    if (n.depth > kSqlMaxHeight) throw TooDeepForSql{};
    return SqlWriter(column).cond(n);
}

} // namespace

bool Formula::sqlExpressible() const { return !root || expressibleInSql(*root); }

Formula::SqlSplit Formula::splitWith(const SqlColumns& column) const
{
    SqlSplit out;
    if (!root) return out;
    std::vector<NodePtr> parts;
    conjuncts(root, parts);
    // the parts written so far, joined by AND as the clause will be
    int stack = 0, height = 0;
    size_t params = 0;
    qsizetype length = 0;
    for (auto& p : parts) {
        bool inSql = expressibleInSql(*p);
        if (inSql) {
            try {
                const Sql c = clauseOf(*p, column);
                const bool first = out.sql.isEmpty();
                const int needs = (first ? 0 : 2) + (c.level < kAnd ? 1 : 0) + c.stack;
                const int high = first ? c.height : std::max(height, c.height) + 1;
                inSql = needs <= kSqlMaxStack && high <= kSqlMaxHeight && params + c.params.size() <= kSqlMaxParams
                     && length + c.text.size() + 7 <= kSqlMaxText;
                if (inSql) {
                    stack = std::max(stack, needs);
                    height = high;
                    params += c.params.size();
                    length += c.text.size() + 7;
                }
            } catch (const TooDeepForSql&) {
                inSql = false;
            }
        }
        Formula& side = inSql ? out.sql : out.memory;
        side = both(side, Formula(p));
    }
    return out;
}

SqlCondition Formula::sqlOf(const FormulaNode& n, const SqlColumns& column)
{
    if (!isConditionNode(n))
        throw FormulaError(QStringLiteral("a record selection must be a condition, such as {Table.Column} = 'X'."));
    try {
        const Sql c = clauseOf(n, column);
        // in brackets only where a caller's AND would bind tighter
        const bool bracket = c.level < kAnd;
        if (c.stack + (bracket ? 1 : 0) > kSqlMaxStack) throw TooDeepForSql{};
        return SqlCondition{bracket ? u'(' + c.text + u')' : c.text, c.params};
    } catch (const TooDeepForSql&) {
        throw FormulaError(QStringLiteral("the selection is nested too deeply to be written as SQL."));
    }
}

} // namespace report
