/*
 * Parses formula text into a tree of FormulaNodes, writes that tree back as canonical text, turns
 * selections into SQLite conditions with bound parameters, and evaluates compiled trees against
 * rows. The Lexer turns the text into tokens. The Parser descends by precedence and builds each
 * node through makeNode, which records depth, nesting and value counts and throws once a limit is
 * passed. SqlWriter writes a condition tree as SQL that follows the evaluator's rules for mixed
 * kinds, empty values and text joins. CompiledFormula resolves names to slots once, so that
 * valueOf and truthOf read each row through an EvalContext. Both back ends read numbers and dates
 * in text through wholeNumber, leadingNumber and dateOfText.
 */
#include "reports/engine/Formula.h"

#include "core/base/Numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

namespace report {

// The description is converted with toStdString, so what() returns it as UTF-8 bytes.
Error::Error(const QString& description) : std::runtime_error(description.toStdString()) {}

// Positions are zero-based internally and shown one-based: an error at index 4 reads "at character
// 5". A negative position, as for formulas built in code, leaves the position out of the message.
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

// Integer and real values both become one Number literal. Every type not listed, text included,
// falls back to its text.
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

// Two literals are equal only when they have the same type and the same payload, so the Number 1
// and the Text '1' differ.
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

namespace {

using Op = FormulaNode::Op;

// Whether the left operand of `parent` continues a left-to-right chain ("a or b or c",
// "a + b - c", "a * b * c"): such a link adds no nesting. Each back end writes such a
// chain flat, so it costs them nothing either (the SQL parser's stack is small).
bool continuesChain(Op parent, Op leftChild)
{
    switch (parent) {
    case Op::Or: return leftChild == Op::Or;
    case Op::And: return leftChild == Op::And;
    case Op::Add: case Op::Sub: return leftChild == Op::Add || leftChild == Op::Sub;
    // a quotient may be empty, which the SQL back end must wrap
    case Op::Mul: case Op::Div: return leftChild == Op::Mul;
    default: return false;
    }
}

[[noreturn]] void tooLarge(const QString& what, int pos)
{
    throw FormulaError(what, pos);
}

// Checks the limits of a new node; `pos` is where its operator stands (-1 when built).
void checkLimits(const FormulaNode& n, int pos)
{
    // The three limits are checked separately, and the first one exceeded throws at pos. Nesting
    // counts the levels that do not continue a chain, depth counts every level, and values counts
    // the literals below the node.
    if (n.nesting > kFormulaMaxNesting)
        tooLarge(QStringLiteral("the formula is nested more than %1 levels deep.").arg(kFormulaMaxNesting), pos);
    if (n.depth > kFormulaMaxDepth)
        tooLarge(QStringLiteral("the formula is too long: more than %1 operations follow one another.")
                     .arg(kFormulaMaxDepth),
                 pos);
    if (n.values > kFormulaMaxValues)
        tooLarge(QStringLiteral("the formula holds more than %1 values.").arg(kFormulaMaxValues), pos);
}

// Depth is one more than the deepest argument. Nesting adds one for each argument, except for a
// first argument that continues the same chain. Values is the sum over the arguments. For "a + b -
// c", the Sub node's left argument is an Add, so Sub keeps the nesting of that Add while its depth
// grows by one.
NodePtr makeNode(Op op, std::vector<NodePtr> args, int pos = -1)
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
    // The limits are checked as each node is made, so an oversized formula fails while it is being
    // built, at the operator that passes the limit.
    checkLimits(*n, pos);
    return n;
}

// No limit check happens here. The literal counts as one value, which its parent's makeNode adds
// into its own count.
NodePtr makeLiteral(const Literal& v)
{
    auto n = std::make_shared<FormulaNode>();
    n->op = Op::Literal;
    n->value = v;
    n->values = 1;
    return n;
}

// The years a date literal may name: those its stored form (yyyy-MM-dd) can hold.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

// ---------------------------------------------------------------- lexer

struct Token {
    enum Kind { End, Field, String, Number, Word, Symbol } kind = End;
    QString text;   // Word (as written), Symbol, String value
    QString table;  // Field
    QString column; // Field
    double number = 0;
    // The index of the token's first character in the source, which every error message reports.
    // The End token's pos is the source length, because blanks are skipped before it.
    int pos = 0;
};

// Letters and digits of any script count, not only ASCII, so a word may hold accented letters.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Reads the whole source in one pass and produces tokens that always end with exactly one End
// token. It holds only a reference to the source text, so that text must outlive run().
class Lexer {
public:
    explicit Lexer(const QString& s) : src(s) {}

    std::vector<Token> run()
    {
        std::vector<Token> out;
        for (;;) {
            skipBlanks();
            Token t;
            t.pos = i;
            if (i >= src.size()) {
                out.push_back(t);
                return out;
            }
            const QChar c = src[i];
            if (c == u'{') {
                readField(t);
            } else if (c == u'\'' || c == u'"') {
                readString(t);
            } else if ((c >= u'0' && c <= u'9') || (c == u'.' && asciiDigitAt(i + 1))) {
                readNumber(t);
            } else if (isWordChar(c)) {
                t.kind = Token::Word;
                while (i < src.size() && isWordChar(src[i])) ++i;
                t.text = src.mid(t.pos, i - t.pos);
            } else {
                t.kind = Token::Symbol;
                // Two-character operators are tried before single ones, so "<=" is not read as "<"
                // followed by "=".
                static const char* twoChar[] = {"<>", "<=", ">=", "!="};
                bool done = false;
                for (auto s : twoChar) {
                    if (src.mid(i, 2) == QLatin1String(s)) {
                        t.text = QString::fromLatin1(s);
                        i += 2;
                        done = true;
                        break;
                    }
                }
                if (!done) {
                    if (QStringLiteral("=<>()+-*/,&").contains(c)) {
                        t.text = c;
                        ++i;
                    } else {
                        throw FormulaError(QStringLiteral("the character '%1' is not allowed here.").arg(c), i);
                    }
                }
                // "!=" is stored as its equivalent "<>", so the parser deals with only one
                // inequality symbol.
                if (t.text == QLatin1String("!=")) t.text = QStringLiteral("<>");
            }
            out.push_back(t);
        }
    }

private:
    void skipBlanks()
    {
        while (i < src.size() && src[i].isSpace()) ++i;
    }

    // The text between the braces is trimmed first. "@name" and "#name" keep the sign as the
    // table, standing for a formula field and a total. Anything else is split at its first dot
    // into a table and a column, both of which must be non-empty: "{Sales.Amount.Net}" gives table
    // "Sales" and column "Amount.Net". The first "}" found ends the field, so a name cannot
    // contain one.
    void readField(Token& t)
    {
        const int start = i;
        const int close = src.indexOf(u'}', i + 1);
        if (close < 0) throw FormulaError(QStringLiteral("a closing '}' is missing."), start);
        const QString inside = src.mid(i + 1, close - i - 1).trimmed();
        i = close + 1;
        t.kind = Token::Field;
        if (inside.startsWith(u'@') || inside.startsWith(u'#')) {
            const QString name = inside.mid(1).trimmed();
            if (name.isEmpty()) throw FormulaError(QStringLiteral("a name is missing after '%1'.").arg(inside[0]), start);
            t.table = inside.left(1);
            t.column = name;
            return;
        }
        const int dot = inside.indexOf(u'.');
        if (dot <= 0 || dot == inside.size() - 1)
            throw FormulaError(QStringLiteral("a field is written {Table.Column}, not {%1}.").arg(inside), start);
        t.table = inside.left(dot).trimmed();
        t.column = inside.mid(dot + 1).trimmed();
        if (t.table.isEmpty() || t.column.isEmpty())
            throw FormulaError(QStringLiteral("a field is written {Table.Column}, not {%1}.").arg(inside), start);
    }

    // Whether what follows a quote at `at` continues a formula, i.e. the quote closes the
    // text. Values are pasted between quotes unescaped by the viewers, so a quote inside
    // a name ("O'Brien") must stay part of it when the rest would not read as a formula.
    bool quoteCloses(int at) const
    {
        int k = at;
        while (k < src.size() && src[k].isSpace()) ++k;
        if (k >= src.size()) return true;
        const QChar c = src[k];
        // An operator after the quote always closes the text: in 'A' = {T.B}, the "=" shows that
        // the text ended.
        if (QStringLiteral(")=<>+-*/,!&").contains(c)) return true;
        if (!isWordChar(c)) return false;
        int e = k;
        while (e < src.size() && isWordChar(src[e])) ++e;
        const QString word = src.mid(k, e - k).toLower();
        if (word == QLatin1String("then") || word == QLatin1String("else")) return true;
        // Only "and", "or", "to" and "in" may follow a closing quote, and only when they stand as
        // whole words. For 'Rock 'n' roll', the words after the inner quotes are "n" and "roll",
        // so both quotes stay inside the value.
        if (word != QLatin1String("and") && word != QLatin1String("or") && word != QLatin1String("to")
            && word != QLatin1String("in"))
            return false;
        if (e < src.size() && !src[e].isSpace() && src[e] != u'(' && src[e] != u'{' && src[e] != u'\''
            && src[e] != u'"')
            return false;
        // the next operand must start a value
        int n = e;
        while (n < src.size() && src[n].isSpace()) ++n;
        // A keyword with nothing after it has no operand, so the quote stays part of the text. For
        // 'A' and 'B', the quote after A closes, because "and" is followed by a quote that starts
        // a value.
        if (n >= src.size()) return false;
        const QChar d = src[n];
        if (d == u'{' || d == u'(' || d == u'\'' || d == u'"' || d == u'-' || d.isDigit()) return true;
        int w = n;
        while (w < src.size() && isWordChar(src[w])) ++w;
        const QString next = src.mid(n, w - n).toLower();
        return next == QLatin1String("not") || next == QLatin1String("true") || next == QLatin1String("false")
            || next == QLatin1String("datetime") || next == QLatin1String("date");
    }

    // Either quote kind opens a text, and only the same kind can close it. A doubled quote always
    // stands for one quote; a single quote closes only where quoteCloses allows. A text left open
    // to the end is reported at its opening quote.
    void readString(Token& t)
    {
        const QChar q = src[i];
        const int start = i;
        ++i;
        QString value;
        for (;;) {
            if (i >= src.size()) throw FormulaError(QStringLiteral("a closing %1 is missing.").arg(q), start);
            const QChar c = src[i];
            if (c == q) {
                // This is checked before quoteCloses, so 'it''s' reads as it's whatever follows.
                if (i + 1 < src.size() && src[i + 1] == q) { // doubled: one quote
                    value += q;
                    i += 2;
                    continue;
                }
                if (quoteCloses(i + 1)) {
                    ++i;
                    break;
                }
            }
            value += c;
            ++i;
        }
        t.kind = Token::String;
        t.text = value;
    }

    bool asciiDigitAt(int k) const { return k < src.size() && src[k] >= u'0' && src[k] <= u'9'; }

    // Digits with at most one point, then an optional exponent ("1E-05", "2.5e+15"), as
    // the canonical text writes numbers that are very small or large.
    void readNumber(Token& t)
    {
        const int start = i;
        while (asciiDigitAt(i)) ++i;
        if (i < src.size() && src[i] == u'.') {
            ++i;
            while (asciiDigitAt(i)) ++i;
        }
        // An exponent is taken only when a digit follows the "e" and its optional sign. Otherwise
        // the "e" is left unread, and the check below refuses it.
        if (i < src.size() && (src[i] == u'e' || src[i] == u'E')) {
            const int sign = (i + 1 < src.size() && (src[i + 1] == u'+' || src[i + 1] == u'-')) ? 1 : 0;
            if (asciiDigitAt(i + 1 + sign)) {
                i += 1 + sign;
                while (asciiDigitAt(i)) ++i;
            }
        }
        // A letter or underscore directly after a number is refused, so "12abc" is not read as 12
        // followed by a word. The message quotes the text up to and including that character, for
        // example "2e" for "2e".
        if (i < src.size() && isWordChar(src[i]))
            throw FormulaError(QStringLiteral("'%1' is not a number.").arg(src.mid(start, i - start + 1)), start);
        t.kind = Token::Number;
        t.text = src.mid(start, i - start);
        // Any text that base::parseNumber refuses here is reported as a number too large, because
        // the text already has the form of a number.
        const std::optional<double> v = base::parseNumber(t.text);
        if (!v) throw FormulaError(QStringLiteral("the number %1 is too large.").arg(t.text), start);
        t.number = *v;
    }

    const QString& src;
    int i = 0;
};

// ---------------------------------------------------------------- types

// What a value is known to be before any row is read; Unknown for fields and the like.
enum class StaticType { Unknown, Null, Number, Text, Bool, Date };

// Works out what a subtree must yield without reading any row. Fields, formula fields and totals
// are Unknown, and Unknown spreads upward: an Add over a field and a number is Unknown.
StaticType staticType(const FormulaNode& n)
{
    switch (n.op) {
    case Op::Literal:
        switch (n.value.type) {
        case Literal::Type::Null: return StaticType::Null;
        case Literal::Type::Number: return StaticType::Number;
        case Literal::Type::Text: return StaticType::Text;
        case Literal::Type::Bool: return StaticType::Bool;
        case Literal::Type::DateTime: return StaticType::Date;
        }
        return StaticType::Unknown;
    case Op::Field: case Op::FormulaField: case Op::Total: return StaticType::Unknown;
    case Op::Not: case Op::And: case Op::Or: case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt:
    case Op::Ge: case Op::InRange:
        return StaticType::Bool;
    case Op::Neg: case Op::Sub: case Op::Mul: case Op::Div: return StaticType::Number;
    case Op::Add: {
        const StaticType a = staticType(*n.args[0]), b = staticType(*n.args[1]);
        // Any text operand turns "+" into a join, so {T.A} + 'x' is a Text even though the field
        // is Unknown.
        if (a == StaticType::Text || b == StaticType::Text) return StaticType::Text;
        return a == StaticType::Number && b == StaticType::Number ? StaticType::Number : StaticType::Unknown;
    }
    case Op::Concat: return StaticType::Text;
    case Op::If: {
        const StaticType a = staticType(*n.args[1]), b = staticType(*n.args[2]);
        // An if without an else has a Null else branch, so it takes the type of its then branch.
        if (b == StaticType::Null) return a;
        if (a == StaticType::Null) return b;
        return a == b ? a : StaticType::Unknown;
    }
    case Op::Call:
        if (n.name == QLatin1String("IsNull")) return StaticType::Bool;
        if (n.name == QLatin1String("ToText")) return StaticType::Text;
        return StaticType::Number;
    }
    return StaticType::Unknown;
}

const char* typeName(StaticType t)
{
    switch (t) {
    case StaticType::Number: return "a number";
    case StaticType::Text: return "a text";
    case StaticType::Bool: return "a yes/no value";
    case StaticType::Date: return "a date";
    default: return "a value";
    }
}

[[noreturn]] void mismatch(const QString& what, StaticType found, int pos)
{
    throw FormulaError(QStringLiteral("type mismatch: %1, not %2.").arg(what, QLatin1String(typeName(found))), pos);
}

// Null and Unknown pass everywhere. A condition is refused only when it is surely a number, a text
// or a date. The branches are refused only when both are known and differ, so "if {T.A} = 1 then 1
// else 'x'" fails at the else.
void checkIf(const FormulaNode& c, const FormulaNode& a, const FormulaNode& b, int condPos, int elsePos)
{
    const StaticType tc = staticType(c);
    if (tc != StaticType::Unknown && tc != StaticType::Bool && tc != StaticType::Null)
        mismatch(QStringLiteral("'if' needs a condition"), tc, condPos);
    const StaticType ta = staticType(a), tb = staticType(b);
    const auto known = [](StaticType t) { return t != StaticType::Unknown && t != StaticType::Null; };
    if (known(ta) && known(tb) && ta != tb)
        mismatch(QStringLiteral("the 'else' value must be of the kind of the 'then' value (%1)")
                     .arg(QLatin1String(typeName(ta))),
                 tb, elsePos);
}

// Refuses only what is surely wrong before any row is read: Round or RoundShown given a text, a
// date or a yes/no, Val given a known kind other than text, and ToText given a format that is
// neither text nor number. Unknown arguments pass and are dealt with when the formula is
// evaluated.
void checkCall(const QString& name, const std::vector<NodePtr>& args, const std::vector<int>& pos)
{
    const StaticType t0 = staticType(*args[0]);
    if (name == QLatin1String("Round") || name == QLatin1String("RoundShown")) {
        if (t0 == StaticType::Text || t0 == StaticType::Date || t0 == StaticType::Bool)
            mismatch(QStringLiteral("%1 needs a number").arg(name), t0, pos[0]);
        if (args.size() > 1) {
            const StaticType t1 = staticType(*args[1]);
            if (t1 != StaticType::Unknown && t1 != StaticType::Number)
                mismatch(QStringLiteral("the places of %1 are a number").arg(name), t1, pos[1]);
        }
    } else if (name == QLatin1String("Val")) {
        if (t0 != StaticType::Unknown && t0 != StaticType::Text && t0 != StaticType::Null)
            mismatch(QStringLiteral("Val needs a text"), t0, pos[0]);
    } else if (name == QLatin1String("ToText")) {
        if (args.size() > 1) {
            const StaticType t1 = staticType(*args[1]);
            if (t1 != StaticType::Unknown && t1 != StaticType::Text && t1 != StaticType::Number)
                mismatch(QStringLiteral("the format of ToText is a text or a number of decimals"), t1, pos[1]);
        }
    } else if (name == QLatin1String("IsNull")) {
        // IsNull accepts only a direct reference. IsNull({T.A} + 1) is therefore refused, even
        // though its value could be empty.
        const Op op = args[0]->op;
        if (op != Op::Field && op != Op::FormulaField && op != Op::Total)
            throw FormulaError(QStringLiteral("IsNull needs a field, such as {Table.Column}."), pos[0]);
    }
}

// ---------------------------------------------------------------- parser

class Parser {
public:
    // The whole text is tokenised in the constructor before parsing starts, so a lexical error in
    // any part of it is thrown first. Here k is the next token, recursion counts the active
    // Descent guards, and values counts the literals read.
    explicit Parser(const QString& s) : toks(Lexer(s).run()) {}

    // An empty or blank text gives a null root, which is the empty formula. Any token left after a
    // whole or-expression is an error, so "{T.A} = 1 )" fails at the ")".
    NodePtr parseAll()
    {
        if (peek().kind == Token::End) return nullptr;
        NodePtr n = parseOr();
        if (peek().kind != Token::End)
            throw FormulaError(QStringLiteral("'%1' is not expected here.").arg(describe(peek())), peek().pos);
        return n;
    }

private:
    // Brackets, `not` and `-` make the parser recurse; redundant brackets make no node,
    // so they get more room than the nesting of the tree, but never unbounded room.
    static constexpr int kMaxRecursion = 4 * kFormulaMaxNesting;

    // A scope guard. Each bracket, not, unary minus, if or call raises the count on entry and
    // lowers it when its scope ends, including when an exception unwinds through it. Copying is
    // deleted so that one entry is never undone twice.
    class Descent {
    public:
        Descent(Parser& p, int pos) : parser(p)
        {
            if (++parser.recursion > kMaxRecursion)
                throw FormulaError(
                    QStringLiteral("the formula is nested more than %1 levels deep.").arg(kFormulaMaxNesting), pos);
        }
        ~Descent() { --parser.recursion; }
        Descent(const Descent&) = delete;
        Descent& operator=(const Descent&) = delete;

    private:
        Parser& parser;
    };

    // Lookahead past the end is clamped to the last token, which is always End, so peek never
    // leaves the vector.
    const Token& peek(int ahead = 0) const { return toks[std::min<size_t>(k + ahead, toks.size() - 1)]; }
    // Once at the End token, next keeps returning it without moving on.
    const Token& next() { return toks[k < toks.size() - 1 ? k++ : k]; }

    static QString describe(const Token& t)
    {
        switch (t.kind) {
        case Token::End: return QStringLiteral("the end");
        case Token::Field: return t.table.startsWith(u'@') || t.table.startsWith(u'#')
                                      ? QStringLiteral("{%1%2}").arg(t.table, t.column)
                                      : QStringLiteral("{%1.%2}").arg(t.table, t.column);
        case Token::String: return QStringLiteral("'%1'").arg(t.text);
        default: return t.text;
        }
    }

    // Keywords match without regard to letter case, so "AND", "And" and "and" are one operator.
    bool isWord(const Token& t, const char* w) const
    {
        return t.kind == Token::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isSym(const Token& t, const char* s) const { return t.kind == Token::Symbol && t.text == QLatin1String(s); }

    void expectSym(const char* s, const char* what)
    {
        if (!isSym(peek(), s))
            throw FormulaError(QStringLiteral("%1 is expected, not %2.").arg(QLatin1String(what), describe(peek())),
                               peek().pos);
        next();
    }

    // Counts every literal as it is read and throws at that literal's own position once the count
    // passes kFormulaMaxValues.
    NodePtr literalAt(const Literal& v, int pos)
    {
        if (++values > kFormulaMaxValues)
            tooLarge(QStringLiteral("the formula holds more than %1 values.").arg(kFormulaMaxValues), pos);
        return makeLiteral(v);
    }

    // Loops instead of recursing for each "or", so "a or b or c" builds ((a or b) or c). The
    // recursion count does not grow, and continuesChain keeps the nesting flat.
    NodePtr parseOr()
    {
        NodePtr a = parseAnd();
        while (isWord(peek(), "or")) {
            const int pos = next().pos;
            a = makeNode(Op::Or, {a, parseAnd()}, pos);
        }
        return a;
    }

    NodePtr parseAnd()
    {
        NodePtr a = parseNot();
        while (isWord(peek(), "and")) {
            const int pos = next().pos;
            a = makeNode(Op::And, {a, parseNot()}, pos);
        }
        return a;
    }

    // "not" binds looser than comparisons, so "not {T.A} = 1" negates the whole comparison.
    // Repeated nots recurse, each under its own Descent guard.
    NodePtr parseNot()
    {
        if (isWord(peek(), "not")) {
            const int pos = next().pos;
            Descent d(*this, pos);
            return makeNode(Op::Not, {parseNot()}, pos);
        }
        return parseCompare();
    }

    // At most one comparison is taken per level. "a = b = c" stops after "a = b", and the
    // remaining "=" is then refused further up as not expected.
    NodePtr parseCompare()
    {
        NodePtr a = parseConcat();
        const Token& t = peek();
        static const std::pair<const char*, Op> ops[] = {
            {"=", Op::Eq}, {"<>", Op::Ne}, {"<", Op::Lt}, {"<=", Op::Le}, {">", Op::Gt}, {">=", Op::Ge}};
        for (auto& [s, op] : ops) {
            if (isSym(t, s)) {
                const int pos = next().pos;
                return makeNode(op, {a, parseConcat()}, pos);
            }
        }
        // "x in low to high" keeps both ends. A missing "to" is reported at the token found in its
        // place.
        if (isWord(t, "in")) {
            const int pos = next().pos;
            NodePtr low = parseConcat();
            if (!isWord(peek(), "to"))
                throw FormulaError(QStringLiteral("'to' is expected in a range, not %1.").arg(describe(peek())),
                                   peek().pos);
            next();
            NodePtr high = parseConcat();
            return makeNode(Op::InRange, {a, low, high}, pos);
        }
        return a;
    }

    // "&" binds looser than "+" and "-", so 'a' & 1 + 2 joins 'a' with 3.
    NodePtr parseConcat()
    {
        NodePtr a = parseAdd();
        while (isSym(peek(), "&")) {
            const int pos = next().pos;
            a = makeNode(Op::Concat, {a, parseAdd()}, pos);
        }
        return a;
    }

    // if <condition> then <value> [else <value>]
    NodePtr parseIf(int pos)
    {
        Descent d(*this, pos);
        const int condPos = peek().pos;
        // The condition, the then value and the else value each parse a full or-expression. "if a
        // then b or c" therefore takes "b or c" as its then value.
        NodePtr c = parseOr();
        if (!isWord(peek(), "then"))
            throw FormulaError(QStringLiteral("'then' is expected, not %1.").arg(describe(peek())), peek().pos);
        next();
        NodePtr a = parseOr();
        NodePtr b;
        int elsePos = peek().pos;
        if (isWord(peek(), "else")) {
            next();
            b = parseOr();
        } else {
            // A missing else becomes a Null literal. The if then yields the empty value whenever
            // the condition is not true, and the canonical text leaves the else out again.
            b = makeLiteral(Literal());
        }
        checkIf(*c, *a, *b, condPos, elsePos);
        return makeNode(Op::If, {c, a, b}, pos);
    }

    // Function names match without regard to case, but the node stores the spelling from this
    // table, so round(x) is written back as Round(x).
    NodePtr parseCall(const Token& t)
    {
        struct Fn { const char* name; int least, most; };
        static const Fn fns[] = {{"Round", 1, 2}, {"IsNull", 1, 1}, {"ToText", 1, 2}, {"Val", 1, 1},
                                 {"RoundShown", 1, 2}};
        const Fn* fn = nullptr;
        for (auto& f : fns)
            if (t.text.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) fn = &f;
        if (!fn) throw FormulaError(QStringLiteral("'%1' is not a known function.").arg(t.text), t.pos);
        Descent d(*this, t.pos);
        // parsePrimary's lookahead has already seen the "(", which is consumed here.
        next(); // (
        std::vector<NodePtr> args;
        std::vector<int> argPos;
        if (!isSym(peek(), ")")) {
            for (;;) {
                argPos.push_back(peek().pos);
                args.push_back(parseOr());
                if (!isSym(peek(), ",")) break;
                next();
            }
        }
        const int closePos = peek().pos;
        expectSym(")", "')'");
        // A count error points at the closing bracket when there are too few arguments, or at the
        // first extra argument when there are too many. Round(1, 2, 3) points at the 3.
        if (int(args.size()) < fn->least || int(args.size()) > fn->most)
            throw FormulaError(fn->least == fn->most
                                   ? QStringLiteral("%1 takes %2 argument(s), not %3.").arg(QLatin1String(fn->name)).arg(fn->least).arg(args.size())
                                   : QStringLiteral("%1 takes %2 to %3 arguments, not %4.")
                                         .arg(QLatin1String(fn->name)).arg(fn->least).arg(fn->most).arg(args.size()),
                               args.size() < size_t(fn->least) ? closePos : argPos[fn->most]);
        const QString name = QLatin1String(fn->name);
        checkCall(name, args, argPos);
        // makeNode returns a pointer to const. The cast lets the name be set on the node just
        // made, which nothing else shares yet.
        auto n = std::const_pointer_cast<FormulaNode>(makeNode(Op::Call, std::move(args), t.pos));
        n->name = name;
        return n;
    }

    NodePtr parseAdd()
    {
        NodePtr a = parseMul();
        for (;;) {
            // Op::Literal serves as the marker for "no operator follows", which ends the loop and
            // returns the chain built so far.
            const Op op = isSym(peek(), "+") ? Op::Add : isSym(peek(), "-") ? Op::Sub : Op::Literal;
            if (op == Op::Literal) return a;
            const int pos = next().pos;
            a = makeNode(op, {a, parseMul()}, pos);
        }
    }

    // "*" and "/" bind tighter than "+" and "-", so 1 + 2 * 3 parses as 1 + (2 * 3), and a
    // left-to-right loop builds "a * b / c" as ((a * b) / c).
    NodePtr parseMul()
    {
        NodePtr a = parseUnary();
        for (;;) {
            const Op op = isSym(peek(), "*") ? Op::Mul : isSym(peek(), "/") ? Op::Div : Op::Literal;
            if (op == Op::Literal) return a;
            const int pos = next().pos;
            a = makeNode(op, {a, parseUnary()}, pos);
        }
    }

    // A minus before a number literal folds into a negative literal, so -5 is a Literal and not
    // Neg(5). "--5" folds twice, back to 5. Every other operand gets a Neg node. A folded literal
    // is not counted again.
    NodePtr parseUnary()
    {
        if (isSym(peek(), "-")) {
            const int pos = next().pos;
            Descent d(*this, pos);
            NodePtr v = parseUnary();
            if (v->op == Op::Literal && v->value.type == Literal::Type::Number)
                return makeLiteral(Literal::ofNumber(-v->value.number));
            return makeNode(Op::Neg, {v}, pos);
        }
        return parsePrimary();
    }

    // One part of a date: a whole number within [low, high], checked before it becomes
    // an int so that no size of number can overflow.
    int datePart(const char* what, int low, int high)
    {
        bool negative = false;
        const int pos = peek().pos;
        if (isSym(peek(), "-")) { next(); negative = true; }
        const Token& t = peek();
        if (t.kind != Token::Number || t.number != std::floor(t.number))
            throw FormulaError(QStringLiteral("a whole number (%1) is expected, not %2.")
                                   .arg(QLatin1String(what), describe(t)),
                               t.pos);
        next();
        const double v = negative ? -t.number : t.number;
        // The bound is compared on the double before any conversion to int. Month 13 gives "the
        // month 13 is out of range (1 to 12)."
        if (v < low || v > high)
            throw FormulaError(QStringLiteral("the %1 %2%3 is out of range (%4 to %5).")
                                   .arg(QLatin1String(what), negative ? QStringLiteral("-") : QString(), t.text)
                                   .arg(low)
                                   .arg(high),
                               pos);
        return int(v);
    }

    // Date takes a year, a month and a day. DateTime may add an hour, a minute and a second: all
    // three or none. Each part is checked alone, so day 31 passes in any month, and a day such as
    // 31 in April is then refused when the whole date is checked.
    NodePtr parseDate(bool withTime, int pos)
    {
        expectSym("(", "'('");
        const int y = datePart("year", kFirstYear, kLastYear);
        expectSym(",", "','");
        const int m = datePart("month", 1, 12);
        expectSym(",", "','");
        const int d = datePart("day", 1, 31);
        int hh = 0, mm = 0, ss = 0;
        // Without a comma after the day, a DateTime literal falls at 0:00:00.
        if (withTime && isSym(peek(), ",")) {
            next();
            hh = datePart("hour", 0, 23);
            expectSym(",", "','");
            mm = datePart("minute", 0, 59);
            expectSym(",", "','");
            ss = datePart("second", 0, 59);
        }
        expectSym(")", "')'");
        const QDate date(y, m, d);
        const QTime time(hh, mm, ss);
        if (!date.isValid() || !time.isValid())
            throw FormulaError(QStringLiteral("%1-%2-%3 %4:%5:%6 is not a valid date and time.")
                                   .arg(y).arg(m).arg(d).arg(hh).arg(mm).arg(ss),
                               pos);
        return literalAt(Literal::ofDateTime(QDateTime(date, time)), pos);
    }

    NodePtr parsePrimary()
    {
        const Token t = next();
        switch (t.kind) {
        case Token::End:
            throw FormulaError(QStringLiteral("the formula ends where a value is expected."), t.pos);
        case Token::String:
            return literalAt(Literal::ofText(t.text), t.pos);
        case Token::Number:
            return literalAt(Literal::ofNumber(t.number), t.pos);
        // Field references are made directly, not through makeNode or literalAt. They have no
        // arguments to check, and they add nothing to the value count.
        case Token::Field: {
            auto n = std::make_shared<FormulaNode>();
            // "@" makes a formula field and "#" a total, each named by the column part. Any other
            // table makes a plain field.
            if (t.table == QLatin1String("@")) n->op = Op::FormulaField;
            else if (t.table == QLatin1String("#")) n->op = Op::Total;
            else { n->op = Op::Field; n->table = t.table; }
            n->name = t.column;
            return n;
        }
        case Token::Word: {
            const QString w = t.text.toLower();
            if (w == QLatin1String("true")) return literalAt(Literal::ofBool(true), t.pos);
            if (w == QLatin1String("false")) return literalAt(Literal::ofBool(false), t.pos);
            if (w == QLatin1String("datetime")) return parseDate(true, t.pos);
            if (w == QLatin1String("date")) return parseDate(false, t.pos);
            if (w == QLatin1String("if")) return parseIf(t.pos);
            // A word followed by "(" is a function call; parseCall refuses names it does not know.
            if (isSym(peek(), "(")) return parseCall(t);
            throw FormulaError(QStringLiteral("'%1' is not a value; a field is written {Table.Column} and a text "
                                              "between quotes.")
                                   .arg(t.text),
                               t.pos);
        }
        case Token::Symbol:
            // Brackets make no node: the inner expression is returned as it is, so "(a)" and "a"
            // give the same tree. Only the Descent guard notes the extra level.
            if (t.text == QLatin1String("(")) {
                Descent d(*this, t.pos);
                NodePtr inner = parseOr();
                expectSym(")", "')'");
                return inner;
            }
            throw FormulaError(QStringLiteral("'%1' is not expected here.").arg(t.text), t.pos);
        }
        throw FormulaError(QStringLiteral("a value is expected."), t.pos);
    }

    std::vector<Token> toks;
    size_t k = 0;
    int recursion = 0;
    int values = 0;
};

// ---------------------------------------------------------------- canonical text

int precedence(Op op)
{
    // These levels are used for canonical text; lower levels bind looser. A child is bracketed
    // when its level is below the minimum its place needs. Leaves take the default 9, so they are
    // never bracketed.
    switch (op) {
    case Op::Or: return 1;
    case Op::And: return 2;
    case Op::Not: return 3;
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge: case Op::InRange: return 4;
    case Op::Concat: return 5;
    case Op::Add: case Op::Sub: return 6;
    case Op::Mul: case Op::Div: return 7;
    case Op::Neg: return 8;
    case Op::If: return 0; // bracketed wherever it stands inside another operation
    default: return 9;
    }
}

// The operator's text, with its blanks. Operators written in another way (not, neg, in, if and
// calls) get an empty text here.
const char* symbolOf(Op op)
{
    switch (op) {
    case Op::Or: return " or ";
    case Op::And: return " and ";
    case Op::Eq: return " = ";
    case Op::Ne: return " <> ";
    case Op::Lt: return " < ";
    case Op::Le: return " <= ";
    case Op::Gt: return " > ";
    case Op::Ge: return " >= ";
    case Op::Add: return " + ";
    case Op::Sub: return " - ";
    case Op::Mul: return " * ";
    case Op::Div: return " / ";
    case Op::Concat: return " & ";
    default: return "";
    }
}

// The shortest text that reads back to exactly the same double: the canonical text is
// parsed again whenever a selection is set, so fifteen digits would not do.
QString numberText(double v)
{
    // Whole numbers below 1e15 are written as integers, so 3.0 gives "3".
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<long long>(v));
    std::array<char, 64> buf{};
    // to_chars in scientific format without a precision gives the shortest digits that read back
    // to the same double; for example, 0.1 gives "1e-01". The digits and the exponent are then
    // taken apart.
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v),
                                         std::chars_format::scientific);
    if (ec != std::errc()) throw std::logic_error("number text buffer too small");
    const std::string sci(buf.data(), end);
    const auto e = sci.find('e');
    std::string digits = sci.substr(0, 1) + (e > 1 ? sci.substr(2, e - 2) : std::string());
    const int exponent = std::stoi(sci.substr(e + 1));
    std::string out = v < 0 ? "-" : "";
    // Exponents below -4, or of 15 and more, keep the exponent form with a sign and at least two
    // exponent digits. 1.5e20 gives "1.5E+20", 0.00001 gives "1E-05", and 1e15 gives "1E+15".
    if (exponent < -4 || exponent >= 15) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += '.' + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const std::string expDigits = std::to_string(std::abs(exponent));
        if (expDigits.size() < 2) out += '0';
        out += expDigits;
    } else if (exponent >= 0) {
        const size_t intLength = size_t(exponent) + 1;
        if (digits.size() <= intLength) out += digits + std::string(intLength - digits.size(), '0');
        else out += digits.substr(0, intLength) + '.' + digits.substr(intLength);
    } else {
        out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    }
    return QString::fromLatin1(out);
}

QString literalText(const Literal& v)
{
    switch (v.type) {
    case Literal::Type::Null: return QStringLiteral("''"); // never produced by the parser
    case Literal::Type::Number: return numberText(v.number);
    case Literal::Type::Text: {
        QString t = v.text;
        // Single quotes are doubled and the text is always put in single quotes, so a text written
        // with double quotes comes back in single ones.
        t.replace(u'\'', QStringLiteral("''"));
        return u'\'' + t + u'\'';
    }
    case Literal::Type::Bool: return v.flag ? QStringLiteral("true") : QStringLiteral("false");
    case Literal::Type::DateTime: {
        const QDate d = v.dateTime.date();
        const QTime t = v.dateTime.time();
        // All six parts are always written, even at midnight, so Date(...) reads back as
        // DateTime(..., 0, 0, 0).
        return QStringLiteral("DateTime(%1, %2, %3, %4, %5, %6)")
            .arg(d.year()).arg(d.month()).arg(d.day()).arg(t.hour()).arg(t.minute()).arg(t.second());
    }
    }
    return {};
}

// Writes the fewest brackets that read back to the same tree: a child is bracketed when its
// precedence is below minPrec. Sub(a, Add(b, c)) places the Add (level 6) where 7 is needed,
// giving "a - (b + c)". Sub(Add(a, b), c) gives "a + b - c".
void textOf(const FormulaNode& n, QString& out)
{
    auto child = [&](const FormulaNode& c, int minPrec) {
        const bool paren = precedence(c.op) < minPrec;
        if (paren) out += u'(';
        textOf(c, out);
        if (paren) out += u')';
    };
    const int p = precedence(n.op);
    switch (n.op) {
    case Op::Literal: out += literalText(n.value); return;
    case Op::Field: out += u'{' + n.table + u'.' + n.name + u'}'; return;
    case Op::FormulaField: out += QStringLiteral("{@") + n.name + u'}'; return;
    case Op::Total: out += QStringLiteral("{#") + n.name + u'}'; return;
    case Op::Not: out += QStringLiteral("not "); child(*n.args[0], p); return;
    case Op::If:
        out += QStringLiteral("if ");
        // Each part of an if is bracketed only when it is itself an if, because that ranks 0,
        // below the minimum of 1.
        child(*n.args[0], 1);
        out += QStringLiteral(" then ");
        child(*n.args[1], 1);
        if (n.args[2]->op != Op::Literal || n.args[2]->value.type != Literal::Type::Null) {
            out += QStringLiteral(" else ");
            child(*n.args[2], 1);
        }
        return;
    case Op::Call:
        out += n.name + u'(';
        for (size_t i = 0; i < n.args.size(); ++i) {
            if (i) out += QStringLiteral(", ");
            child(*n.args[i], 1);
        }
        out += u')';
        return;
    // Neg asks for level 9, so -(a * b) keeps its brackets and a Neg under a Neg is written as
    // "-(-x)".
    case Op::Neg: out += u'-'; child(*n.args[0], p + 1); return;
    case Op::InRange:
        // Each part of a range must bind tighter than a comparison, so only comparisons, not, and,
        // or and if are bracketed there, while "&" and arithmetic are not.
        child(*n.args[0], p + 1);
        out += QStringLiteral(" in ");
        child(*n.args[1], p + 1);
        out += QStringLiteral(" to ");
        child(*n.args[2], p + 1);
        return;
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge:
        // comparisons do not chain: both sides bind tighter
        child(*n.args[0], p + 1);
        out += QLatin1String(symbolOf(n.op));
        child(*n.args[1], p + 1);
        return;
    default:
        // left-associative: the left side may be of the same level, the right may not
        child(*n.args[0], p);
        out += QLatin1String(symbolOf(n.op));
        child(*n.args[1], p + 1);
        return;
    }
}

// A pre-order walk that lists a node before its arguments, taken left to right, so leaf references
// come out in the order they are written.
void collect(const FormulaNode& n, Op op, std::vector<const FormulaNode*>& out)
{
    if (n.op == op) out.push_back(&n);
    for (auto& a : n.args) collect(*a, op, out);
}

} // namespace

// ---------------------------------------------------------------- Formula

Formula Formula::parse(const QString& text)
{
    // An empty or blank text gives the empty formula rather than an error.
    return Formula(Parser(text).parseAll());
}

QString Formula::canonicalText() const
{
    QString out;
    if (root) textOf(*root, out);
    return out;
}

// Lists each table and column pair once, in order of first appearance. Duplicates are matched
// while ignoring ASCII letter case, and the first spelling is kept. Formula fields and totals are
// not listed.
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

// Built without parsing and without checks, so the names are taken exactly as given.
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
    // NaN also fails isfinite, so it is refused along with the infinities.
    if (v.type == Literal::Type::Number && !std::isfinite(v.number))
        throw FormulaError(QStringLiteral("%1 is not a number a formula can hold.").arg(v.number));
    if (v.type == Literal::Type::DateTime) {
        const QDate d = v.dateTime.date();
        if (!v.dateTime.isValid() || d.year() < kFirstYear || d.year() > kLastYear)
            throw FormulaError(QStringLiteral("%1 is not a date a formula can hold.").arg(v.dateTime.toString(Qt::ISODate)));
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

namespace {

// Decides whether a tree can serve as a selection. Comparisons, ranges, yes/no literals, IsNull
// and bare references qualify. and, or and not qualify when their operands do, and an if qualifies
// when both branches do or its else is missing. Arithmetic, "&", texts and numbers do not.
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

// A Concat, If or function call anywhere below keeps the whole subtree out of SQL. Formula fields
// and totals pass this test, but SqlWriter throws for them.
bool expressibleInSql(const FormulaNode& n)
{
    if (n.op == Op::Concat || n.op == Op::If || n.op == Op::Call) return false;
    for (auto& a : n.args)
        if (!expressibleInSql(*a)) return false;
    return true;
}

// Flattens nested ands into their operands, at any depth and from left to right: "(a and b) and c"
// gives a, b, c. An or or a not above an and is kept whole, as one part.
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

// Each side is an and of whole parts, so the and of the two sides is the whole formula. "{T.A} = 1
// and Round({T.B}) = 2" sends the first part to sql and the second to memory. A side stays empty
// when no part falls to it, and both stay empty for the empty formula.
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

// The empty formula counts as a condition.
bool Formula::isCondition() const { return !root || isConditionNode(*root); }

void Formula::requireCondition() const
{
    if (!isCondition())
        throw FormulaError(QStringLiteral("a record selection must be a condition, such as {Table.Column} = 'X'."));
}

// Formulas built in code also go through makeNode, so the same limits apply to them and are
// reported without a position.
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

// An empty side adds no condition, so the other side is returned as it is.
Formula Formula::both(const Formula& a, const Formula& b)
{
    if (!a.root) return b;
    if (!b.root) return a;
    return Formula(makeNode(Op::And, {a.root, b.root}));
}

// Splits at the first dot: "Purchase.ProjectID" gives table Purchase and column ProjectID. A name
// without a dot, or with its first dot at the start or the end, throws.
static Formula fieldNamed(const QString& field)
{
    const int dot = field.indexOf(u'.');
    if (dot <= 0 || dot == field.size() - 1)
        throw FormulaError(QStringLiteral("a field is written Table.Column, not %1.").arg(field));
    return Formula::field(field.left(dot), field.mid(dot + 1));
}

// A null value is refused because a comparison with it is never true in either back end: the SQL
// writer makes it NULL and the evaluator makes it unknown.
Formula Formula::equals(const QString& field, const db::Value& value)
{
    if (value.isNull()) throw FormulaError(QStringLiteral("%1 cannot be compared with an empty value.").arg(field));
    return compare(Op::Eq, fieldNamed(field), literal(Literal::of(value)));
}

Formula Formula::inRange(const QString& field, const db::Value& low, const db::Value& high)
{
    if (low.isNull() || high.isNull())
        throw FormulaError(QStringLiteral("a range of %1 needs both ends.").arg(field));
    return inRange(fieldNamed(field), literal(Literal::of(low)), literal(Literal::of(high)));
}

// ---------------------------------------------------------------- rules both back ends share

namespace {

// The inverse of Literal::of, used where a literal must become a db::Value: a bound SQL parameter,
// or a compiled node's constant.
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

// SQLite's blanks around a number.
bool isSqlBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// The number a text stands for when the whole text is one (blanks around it allowed):
// sign, digits with at most one point, an optional exponent. This is the text SQLite
// turns into a number when comparing it with one; one too large is an infinity there.
std::optional<double> wholeNumber(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isSqlBlank(text[from])) ++from;
    while (to > from && isSqlBlank(text[to - 1])) --to;
    const QString t = text.mid(from, to - from);
    // After trimming, a blank left inside the text means two parts, as in "1 2", which is not one
    // whole number.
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
    // The prefix read here goes through wholeNumber, so a prefix too large gives an infinity.
    // "12abc" is read through its prefix "12", while "abc" has no digits and gives 0.
    return wholeNumber(text.mid(start, i - start)).value_or(0);
}

// A text written in a formula that reads as a date (as the windows write dates, or in
// the stored form): that date, otherwise null.
db::Value dateOfText(const QString& text)
{
    QDate d;
    QTime t;
    // A text that does not parse, or whose year is outside 1 to 9999, gives the null value,
    // meaning "no date".
    if (!db::parseDateText(text, d, t) || d.year() < kFirstYear || d.year() > kLastYear) return db::Value();
    return db::Value(d, t);
}

} // namespace

// ---------------------------------------------------------------- SQL back end

namespace {

// SQLite's operator levels, loosest first. Parts are put in brackets only where a level
// needs them: chains stay flat, because SQLite's parser has little stack for nesting.
enum Level { kOr = 1, kAnd, kNot, kEq, kRel, kAdd, kMul, kConcat, kCollate, kUnary, kPrimary };

// What an SQL expression yields: Any is a column of unknown kind, or a '+' over one,
// whose kind is read from the values when the statement runs.
enum class Kind { Null, Number, Bool, Text, Date, Any };

// One SQL expression being assembled: its text, the values for its "?" marks in the order they
// appear, and its binding level, used for bracketing. nullable tells whether it may be null, which
// decides where coalesce must be added.
struct Sql {
    QString text;
    std::vector<db::Value> params;
    int level = kPrimary;
    Kind kind = Kind::Any;
    bool nullable = true;
    bool column = false;               // a bare column: it brings its affinity and collation
    // Points into the formula tree, so the tree must outlive the Sql values built from it.
    const Literal* literal = nullptr;  // a literal of the formula, bound as one '?'
    // For a '+' of kind Any: true when it is a text join, its text (a sum written as
    // text), its sum when it is no text join.
    std::shared_ptr<const Sql> isText, txt, num;
};

// One part of a build: plain text, or an Sql value that is bracketed when its level is below min.
struct Piece {
    Piece(const char* t) : text(QLatin1String(t)) {}
    Piece(const QString& t) : text(t) {}
    Piece(const Sql& s, int min = 0) : sql(&s), min(min) {}
    QString text;
    const Sql* sql = nullptr;
    int min = 0;
};

// Concatenates the pieces and their parameters in one order, so each "?" keeps the place of its
// value. An Sql at level kAdd placed with min kMul is written as "(a + b)".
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

// A bound value is nullable only when the value itself is null.
Sql param(const db::Value& v, Kind kind)
{
    Sql s;
    s.text = QStringLiteral("?");
    s.params.push_back(v);
    s.kind = kind;
    s.nullable = v.isNull();
    return s;
}

// A fixed SQL word or literal; only the Null kind is nullable.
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
    // A date counts as 0 in arithmetic, as the evaluator's numberOf also does.
    case Kind::Date: return constant("0", Kind::Number);
    case Kind::Number:
        return x.nullable ? build(kPrimary, Kind::Number, false, {"coalesce(", x, ", 0)"}) : x;
    case Kind::Bool:
        // A yes/no column is turned into 1 or 0 by "<> 0", and an empty value into 0.
        if (x.column) return build(kPrimary, Kind::Number, false, {"coalesce(", {x, kAdd}, " <> 0, 0)"});
        return x.nullable ? build(kPrimary, Kind::Number, false, {"coalesce(", x, ", 0)"}) : x;
    case Kind::Text:
        // A text literal's leading number is worked out here and bound as a number, so 'abc' binds
        // 0.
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
    // A column of unknown kind is used as stored, with empty as 0. A "+" of unknown kind uses the
    // sum it carries.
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
        // A number literal is turned into text through db::Value's toString and bound as a text.
        if (x.literal) return param(db::Value(db::Value(x.literal->number).toString()), Kind::Text);
        // A number column may hold integers, reals or other stored kinds. Integers are written as
        // they are, reals with fifteen significant digits, and anything else adds nothing.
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
        // A date at midnight is written as its day alone, and any other date with its time. The
        // substr from character 12 is the time part of the stored yyyy-MM-dd HH:mm:ss form.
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

// An explicit COLLATE on the right operand makes SQLite compare both sides without regard to case.
// The right side is bracketed unless it binds at least as tightly as COLLATE.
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

// N is a number or a yes/no, T a text, D a date, F a column of unknown kind, and E a computed "+"
// of unknown kind.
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
    // A null literal on either side makes the whole comparison NULL, which is never true, just as
    // the evaluator treats it as unknown.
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
    // A date against a text compares the texts without case. A text literal that reads as a date
    // has already become a date through resolveLiteral.
    if (is(Cat::D, Cat::T)) return simple(op, a, b, true);
    // A date against a number drops affinity, so SQLite's order of kinds puts the number first, as
    // compareInFormula does.
    if (is(Cat::D, Cat::N)) return simple(op, bare(a), bare(b), false);

    // Kinds read from the values. A column's affinity does what the evaluator does with
    // the kind it finds, except where the other side is a '+' of unknown kind.
    if (ca == Cat::F || cb == Cat::F) {
        const bool fLeft = ca == Cat::F;
        const Sql& o = fLeft ? b : a;
        switch (catOf(o)) {
        case Cat::N: return fLeft ? simple(op, a, castReal(b), false) : simple(op, castReal(a), b, false);
        case Cat::T:
            // A text literal that is not a number is compared with the stored value without
            // affinity on either side, so the column cannot turn it into something else.
            if (textLiteralNotNumber(o)) return simple(op, bare(a), bare(b), true);
            return simple(op, a, b, true);
        case Cat::D: return simple(op, bare(a), bare(b), true);
        case Cat::F: return simple(op, a, b, true);
        // Against a "+" of unknown kind, a CASE chooses when the statement runs: a comparison of
        // texts when the chain became a text join, and a comparison of numbers when it stayed a
        // sum.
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
        // A literal that reads as a number is compared as text with a join but as that number with
        // a sum. The CASE binds the literal in both forms, so it brings two parameters.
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
        // Four cases cover which side became a text: both, only the left, only the right, or
        // neither.
        return general(build(kPrimary, Kind::Bool, true,
                             {"CASE WHEN ", {*a.isText, kAnd}, " AND ", {*b.isText, kNot}, " THEN ", both, " WHEN ", *a.isText,
                              " THEN ", aText, " WHEN ", *b.isText, " THEN ", bText, " ELSE ", none, " END"}));
    }
    }
}

// Turns a tree into Sql, asking column for each field's SQL text and kind. value() writes an
// operand and cond() a condition. The callback is held by reference, so it must outlive the
// writer.
class SqlWriter {
public:
    explicit SqlWriter(const std::function<SqlField(const FormulaNode&)>& c) : column(c) {}

    Sql value(const FormulaNode& n)
    {
        switch (n.op) {
        case Op::Literal: {
            // The table is indexed by int(Literal::Type), so its order depends on that enum.
            static const Kind kinds[] = {Kind::Null, Kind::Number, Kind::Text, Kind::Bool, Kind::Date};
            Sql s = n.value.type == Literal::Type::Null ? constant("NULL", Kind::Null)
                                                         : param(toDbValue(n.value), kinds[int(n.value.type)]);
            // The literal is kept so that later steps can work out its number, text or date while
            // the SQL is being written.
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
            // An unknown field kind leaves its kind to be read from the stored values when the
            // statement runs.
            case FieldKind::Unknown: s.kind = Kind::Any; break;
            }
            return s;
        }
        case Op::Concat:
        case Op::If:
        case Op::Call:
            // sqlOf does not split the tree, so a selection holding any of these throws here.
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
            // Both operands become numbers first, so a text counts as its leading number and an
            // empty value as 0. The right side is bracketed at its own level, which keeps "a - (b
            // - c)".
            const int level = n.op == Op::Sub ? kAdd : kMul;
            const Sql a = numOf(value(*n.args[0])), b = numOf(value(*n.args[1]));
            return build(level, Kind::Number, false, {{a, level}, symbolOf(n.op), {b, level + 1}});
        }
        case Op::Div: {
            // real division; a zero divisor gives null, as in the evaluator
            const Sql a = numOf(value(*n.args[0])), b = numOf(value(*n.args[1]));
            // The "* 1.0" makes the division real even for two integers, so 7 / 2 gives 3.5.
            return build(kMul, Kind::Number, true, {{a, kMul}, " * 1.0 / nullif(", b, ", 0)"});
        }
        case Op::Add: {
            // the operands of a left-to-right chain of '+', first to last
            std::vector<const FormulaNode*> nodes;
            const FormulaNode* left = &n;
            // The right operands are gathered walking down the left side of the chain, then the
            // first operand is added, and the list is reversed below: ((a + b) + c) gives a, b, c.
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
            // "or" binds looser than "and", so an or under an and gets brackets from build.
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
            // A range is two comparisons of the same value, and that value's parameters are
            // repeated in each of them.
            const Cmp low = compare(Op::Ge, v, value(*n.args[1]));
            const Cmp high = compare(Op::Le, v, value(*n.args[2]));
            // When both comparisons are simple with the same left side and collation, they merge
            // into BETWEEN, so "{T.D} in 1 to 5" gives "x BETWEEN ? AND ?".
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
            // A field standing alone is true when its number is not 0.
            return truthOf(value(n));
        case Op::Literal:
            // Only true and false may stand alone; any other literal is no condition.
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
        // Scans up to the first operand that is surely a text, noting on the way those that may be
        // one: a text column, which holds none when empty, or a value of unknown kind.
        size_t firstText = n;
        std::vector<size_t> maybe;
        for (size_t i = 0; i < n && firstText == n; ++i) {
            if (alwaysText(ops[i])) firstText = i;
            else if (maybeText(ops[i])) maybe.push_back(i);
        }
        // With no uncertain operand the result is fixed: a join from the first text, or a plain
        // sum. For 1 + 2 + 'x', the join starts at the third operand with the fifteen-digit text
        // of 3, giving "3x".
        if (maybe.empty()) return firstText < n ? joinFrom(firstText) : sum(n);

        Sql anyText = isText(ops[maybe[0]]);
        for (size_t k = 1; k < maybe.size(); ++k)
            anyText = build(kOr, Kind::Bool, false, {{anyText, kOr}, " OR ", {isText(ops[maybe[k]]), kAnd}});
        // The WHEN branches follow the order of the operands, so the first uncertain operand that
        // holds text decides where the join starts.
        auto cases = [&](const Sql& otherwise) {
            Sql out = constant("CASE", Kind::Any);
            for (size_t k : maybe)
                out = build(kPrimary, Kind::Any, false, {out, " WHEN ", isText(ops[k]), " THEN ", joinFrom(k)});
            return build(kPrimary, Kind::Any, false, {out, " ELSE ", otherwise, " END"});
        };
        // A sure text later in the chain makes the result a text, whatever the uncertain operands
        // hold.
        if (firstText < n) {
            Sql out = cases(joinFrom(firstText));
            out.kind = Kind::Text;
            return out;
        }
        const Sql total = sum(n);
        Sql out = cases(total);
        // With no sure text the kind stays Any and carries its isText condition, its text form and
        // its sum, for use by comparisons and joins further up.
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
        // A date alone is never true: it gives 0 when present and NULL when empty.
        case Kind::Date: return build(kPrimary, Kind::Bool, true, {"CASE WHEN ", {x, kEq}, " IS NOT NULL THEN 0 END"});
        case Kind::Any:
            // A value of unknown kind is cast to REAL when it holds text, and is otherwise
            // compared with 0 as stored.
            return build(kEq, Kind::Bool, true, {"CASE typeof(", x, ") WHEN 'text' THEN CAST(", x, " AS REAL) ELSE ", x, " END <> 0"});
        }
        return x;
    }

    const std::function<SqlField(const FormulaNode&)>& column;
};

} // namespace

// The whole condition is bracketed so it can be joined with other SQL. The parameters come in the
// order of the "?" marks in the text.
SqlCondition Formula::sqlOf(const FormulaNode& n, const std::function<SqlField(const FormulaNode&)>& column)
{
    if (!isConditionNode(n))
        throw FormulaError(QStringLiteral("a record selection must be a condition, such as {Table.Column} = 'X'."));
    SqlWriter w(column);
    const Sql c = w.cond(n);
    return SqlCondition{u'(' + c.text + u')', c.params};
}

} // namespace report

// ---------------------------------------------------------------- evaluator

namespace report {

// Folds only ASCII A to Z and compares UTF-16 code units, as SQLite's NOCASE does. When one text
// starts the other, the shorter comes first, so "ab" orders before "ABC".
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

// Orders any two values. A null comes first. Numbers compare by value. A date compares by time
// against a date, or against a text that parses as one. A number against a text compares with the
// text's whole number, otherwise by kind. What is left compares as texts, ignoring case.
int compareValues(const db::Value& a, const db::Value& b)
{
    const auto ta = a.type(), tb = b.type();
    if (ta == db::Value::Null || tb == db::Value::Null) return cmp3(ta == db::Value::Null ? 0 : 1, tb == db::Value::Null ? 0 : 1);
    if (a.isNumber() && b.isNumber()) return cmp3(a.toDouble(), b.toDouble());
    if (ta == db::Value::Date || tb == db::Value::Date) {
        const QDateTime da = ta == db::Value::Date ? a.dateValue() : db::parseDateText(a.toString());
        const QDateTime dbt = tb == db::Value::Date ? b.dateValue() : db::parseDateText(b.toString());
        // When either side does not parse as a date, the comparison falls through to the rules
        // below.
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

// A FormulaNode with its names resolved. Fields, formula fields and totals carry the slot that the
// context reads, and literals are converted to db::Value once, at compile time.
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
        // Any date, and any text that is not a whole number, comes after every number, so 5 orders
        // before 'abc'.
        return na ? -1 : 1; // a number comes before a text or a date
    }
    if (a.type() == db::Value::Date && b.type() == db::Value::Date) return compareStamps(a, b);
    // A date against a text compares the date's ISO text with that text, ignoring case.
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
    // A text literal that reads as a date is compared as that date when the other side is a date;
    // otherwise it stays a text.
    if (a.type() == db::Value::Date && !bn.literalDate.isNull()) b = bn.literalDate;
    if (b.type() == db::Value::Date && !an.literalDate.isNull()) a = an.literalDate;
    return compareInFormula(a, b);
}

// An unknown comparison stays unknown. The default case stands for Ge.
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

// A three-valued and: false wins over unknown, and true needs both sides true.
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
        // Stops on false, so the right side is not evaluated at all, and a division by zero there
        // cannot throw.
        if (a == false) return false;
        return and3(a, truthOf(n.args[1], ctx));
    }
    case Op::Or: {
        const Truth a = truthOf(n.args[0], ctx);
        if (a == true) return true;
        const Truth b = truthOf(n.args[1], ctx);
        if (b == true) return true;
        // An or is false only when both sides are known to be false; an unknown with a false stays
        // unknown.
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

// Unknown becomes the empty value; true and false become yes/no values.
db::Value fromTruth(Truth t) { return t ? db::Value(*t) : db::Value(); }

// x rounded to n places; n below 0 rounds to tens, hundreds...; places beyond what a
// double holds leave x as it is, and so many tens that no digit is left give 0.
double roundTo(double x, double places)
{
    if (!std::isfinite(x) || std::isnan(places)) return x;
    // Places are clamped to ±1000 and truncated, so 2.7 places round to 2. With -2 places, 1234 is
    // divided by 100, rounded to 12 and multiplied back to 1200.
    const double n = std::trunc(std::clamp(places, -1000.0, 1000.0));
    if (n >= 0) return base::Round(x, int(n));
    // Beyond 308 tens, no finite double keeps a digit, so the result is 0.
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
    // More than 15 decimals leave x as it is.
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
        const int decimals = int(std::clamp(std::trunc(mask.toDouble()), 0.0, 15.0));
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
        // Places default to 0. A text places argument counts as its leading number, and an empty
        // one as its number value.
        const double places = n.args.size() > 1 ? numberOf(valueOf(n.args[1], ctx)) : 0;
        return db::Value(roundTo(numberOf(a), places));
    }
    case 5: {
        if (a.isNull()) return {};
        const double places = n.args.size() > 1 ? numberOf(valueOf(n.args[1], ctx)) : 0;
        return db::Value(roundShown(numberOf(a), places));
    }
    // IsNull reads the value only, so an empty field gives true.
    case 2: return db::Value(a.isNull());
    case 3: return db::Value(toText(a, n.args.size() > 1 ? valueOf(n.args[1], ctx) : db::Value()));
    default: { // Val: the leading number of a text; a text that is no number is 0
        if (a.isNull()) return {};
        // Numbers pass as they are. A text goes to base::val, and an overflow there becomes an
        // Error that names the text.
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
        // A text on either side turns "+" into a join before the empty check, so a text operand
        // makes a join even in report arithmetic.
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
        // In report arithmetic a zero divisor throws. Otherwise it, and any quotient that is no
        // number, gives the empty value.
        if (d == 0 && ctx.reportArithmetic()) throw Error(QStringLiteral("Division by zero."));
        if (d == 0 || std::isnan(a / d)) return db::Value();
        return db::Value(a / d);
    }
    case Op::Concat: {
        const db::Value a = valueOf(n.args[0], ctx);
        const db::Value b = valueOf(n.args[1], ctx);
        // "&" treats an empty operand as an empty text, so the join itself is never empty.
        return db::Value((a.isNull() ? QString() : joinText(a)) + (b.isNull() ? QString() : joinText(b)));
    }
    case Op::If: {
        const Truth t = truthOf(n.args[0], ctx);
        // Only a true condition takes the then branch; false and unknown both take the else
        // branch.
        return valueOf(n.args[t == true ? 1 : 2], ctx);
    }
    case Op::Call: return callOf(n, ctx);
    default: return fromTruth(truthOf(n, ctx));
    }
}

// Resolves each name once through the callbacks. An absent formulaOf or totalOf callback makes
// that kind of reference an error here. A text literal that reads as a date keeps that date beside
// it for comparisons.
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
        // The names are those the parser stores, so any name not matched before RoundShown gets
        // code 5.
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
    // An empty formula compiles to no root.
    if (f.root) root = std::make_shared<const Node>(compileNode(*f.root, slotOf, formulaOf, totalOf));
}

db::Value CompiledFormula::value(const EvalContext& ctx) const
{
    // The empty formula's value is the empty value.
    return root ? valueOf(*root, ctx) : db::Value();
}

std::optional<bool> CompiledFormula::truth(const EvalContext& ctx) const
{
    // The empty formula is true whatever the row.
    if (!root) return true;
    return truthOf(*root, ctx);
}

} // namespace report
