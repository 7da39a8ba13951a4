// Reading formula text into a tree: the lexer, the kinds a formula's values are known
// to have before any row is read, and the parser, within the limits.
#include "engine/Formula.h"

#include "core/base/Numbers.h"
#include "engine/FormulaInternal.h"

#include <algorithm>
#include <cmath>

namespace report {

using namespace formula;

namespace {

// One lexeme and the offset where it starts, which every error about it reports. Which fields are
// filled depends on `kind`. For `{@name}` and `{#name}`, `table` holds only the one marker
// character. The End token's `pos` is the offset reached after the trailing blanks.
struct Token {
    enum Kind { End, Field, String, Number, Word, Symbol } kind = End;
    QString text;   // Word (as written), Symbol, String value
    QString table;  // Field
    QString column; // Field
    double number = 0;
    int pos = 0;
};

// Qt's isLetterOrNumber accepts letters and digits of any script, so words may be non-ASCII. The
// same test also catches a number that runs straight into letters.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Holds a reference to the text and a read offset `i`. The text must outlive the lexer, and run is
// meant to be called once, since `i` is never reset.
class Lexer {
public:
    explicit Lexer(const QString& s) : src(s) {}

    // Always ends with exactly one End token, so the parser can look past the last real token. An
    // empty or all-blank text yields just End, with its position at the end of the text.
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
                // Two-character symbols are tried first, so that "<=" becomes one token rather
                // than "<" followed by "=".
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
                    // "!" is not in this list, so a "!" that is not followed by "=" raises the
                    // error below.
                    if (QStringLiteral("=<>()+-*/,&").contains(c)) {
                        t.text = c;
                        ++i;
                    } else {
                        throw FormulaError(QStringLiteral("the character '%1' is not allowed here.").arg(c), i);
                    }
                }
                // "!=" is rewritten to "<>", so the parser only has to know one spelling of
                // not-equal.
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

    // Ends the field at the first '}' after the '{', so a '}' cannot appear inside a name. Two
    // shapes are read. "{@name}" and "{#name}" keep the marker as `table`. Otherwise the text is
    // split at the first dot, so "{A.B.C}" gives table "A" and column "B.C".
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
        // `dot` is -1 when there is no dot and 0 when the dot leads; the second test rejects a
        // trailing dot. Both raise the same message.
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
        // The scan starts just after the quote and skips blanks. Worked example: in `'O'Brien'`,
        // the second quote is followed by the word "brien". That is not a keyword, so the quote
        // stays in the text, and the final quote, followed by the end, closes it.
        int k = at;
        while (k < src.size() && src[k].isSpace()) ++k;
        if (k >= src.size()) return true;
        const QChar c = src[k];
        // These characters can only follow a finished operand, so a quote before one of them is
        // taken as closing.
        if (QStringLiteral(")=<>+-*/,!&").contains(c)) return true;
        if (!isWordChar(c)) return false;
        int e = k;
        while (e < src.size() && isWordChar(src[e])) ++e;
        const QString word = src.mid(k, e - k).toLower();
        if (word == QLatin1String("then") || word == QLatin1String("else")) return true;
        // Only the words that join two operands get the further test below. Any other word after a
        // quote keeps the quote as text.
        if (word != QLatin1String("and") && word != QLatin1String("or") && word != QLatin1String("to")
            && word != QLatin1String("in"))
            return false;
        // The keyword must stand alone, followed by a blank, '(', '{' or a quote. Otherwise it may
        // just be the start of a longer piece of text.
        if (e < src.size() && !src[e].isSpace() && src[e] != u'(' && src[e] != u'{' && src[e] != u'\''
            && src[e] != u'"')
            return false;
        // the next operand must start a value
        int n = e;
        while (n < src.size() && src[n].isSpace()) ++n;
        if (n >= src.size()) return false;
        const QChar d = src[n];
        // Example: `'Tom' and Jerry'`. After "and" comes "Jerry", which starts no value, so the
        // quote is kept and the text reads "Tom' and Jerry".
        if (d == u'{' || d == u'(' || d == u'\'' || d == u'"' || d == u'-' || d.isDigit()) return true;
        int w = n;
        while (w < src.size() && isWordChar(src[w])) ++w;
        const QString next = src.mid(n, w - n).toLower();
        return next == QLatin1String("not") || next == QLatin1String("true") || next == QLatin1String("false")
            || next == QLatin1String("datetime") || next == QLatin1String("date");
    }

    // Accepts either quote character, but only the same character can close the text. A doubled
    // quote always stands for one quote, whatever follows it. A single quote closes only when
    // quoteCloses agrees; otherwise it becomes part of the value. A text with no closing quote is
    // reported at the opening quote.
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
        if (i < src.size() && (src[i] == u'e' || src[i] == u'E')) {
            const int sign = (i + 1 < src.size() && (src[i + 1] == u'+' || src[i + 1] == u'-')) ? 1 : 0;
            if (asciiDigitAt(i + 1 + sign)) {
                i += 1 + sign;
                while (asciiDigitAt(i)) ++i;
            }
        }
        // The message shows one character past the digits. For "12abc", `i` stops at 2, so the
        // message shows "12a".
        if (i < src.size() && isWordChar(src[i]))
            throw FormulaError(QStringLiteral("'%1' is not a number.").arg(src.mid(start, i - start + 1)), start);
        t.kind = Token::Number;
        t.text = src.mid(start, i - start);
        const std::optional<double> v = base::parseNumber(t.text);
        // An empty result from parseNumber is reported as a number too large.
        if (!v) throw FormulaError(QStringLiteral("the number %1 is too large.").arg(t.text), start);
        t.number = *v;
    }

    // A reference, not a copy: the string passed to the constructor must stay alive while run
    // works.
    const QString& src;
    int i = 0;
};

// ---------------------------------------------------------------- kinds known from the text

// What a value is known to be before any row is read; Unknown for fields and the like.
enum class StaticType { Unknown, Null, Number, Text, Bool, Date };

// Recurses over the whole subtree, so the cost grows with the tree's size. Add is Text when either
// side is Text and Number when both are Number. Anything else, such as a field plus 1, is Unknown.
// An If whose branch is Null, as a missing else is, takes the kind of the other branch. IsNull is
// Bool, ToText is Text, and the other functions are Number.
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
        // Reached only if the literal's type holds a value outside the listed ones.
        return StaticType::Unknown;
    case Op::Field: case Op::FormulaField: case Op::Total: return StaticType::Unknown;
    case Op::Not: case Op::And: case Op::Or: case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt:
    case Op::Ge: case Op::InRange:
        return StaticType::Bool;
    case Op::Neg: case Op::Sub: case Op::Mul: case Op::Div: return StaticType::Number;
    case Op::Add: {
        const StaticType a = staticType(*n.args[0]), b = staticType(*n.args[1]);
        if (a == StaticType::Text || b == StaticType::Text) return StaticType::Text;
        return a == StaticType::Number && b == StaticType::Number ? StaticType::Number : StaticType::Unknown;
    }
    case Op::Concat: return StaticType::Text;
    case Op::If: {
        const StaticType a = staticType(*n.args[1]), b = staticType(*n.args[2]);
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

// The words used in mismatch messages. Unknown and Null both read "a value".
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

// Always throws. `what` names the expected kind and `found` the kind that was actually seen, at
// `pos`.
[[noreturn]] void mismatch(const QString& what, StaticType found, int pos)
{
    throw FormulaError(QStringLiteral("type mismatch: %1, not %2.").arg(what, QLatin1String(typeName(found))), pos);
}

// Unknown and Null conditions pass; any other known kind except Bool is rejected. The branches
// clash only when both are known and differ. `if x then 1 else 'a'` is rejected at the else
// position, while `if x then 1` passes, because its missing else is a Null literal.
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

// Relies on `args` being non-empty. parseCall checks the argument count first, and each function
// takes at least one argument. Round and RoundShown accept a Null first argument. IsNull checks
// the node's shape, not its kind: it needs a field, a formula field or a total.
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
        const Op op = args[0]->op;
        if (op != Op::Field && op != Op::FormulaField && op != Op::Total)
            throw FormulaError(QStringLiteral("IsNull needs a field, such as {Table.Column}."), pos[0]);
    }
}

// ---------------------------------------------------------------- parser

class Parser {
public:
    // Lexes the whole text at once, so lexer errors are thrown from this constructor, before any
    // parsing.
    explicit Parser(const QString& s) : toks(Lexer(s).run()) {}

    // An empty formula yields a null root. Text left over after a full expression is an error: "1
    // 2" reports "'2' is not expected here."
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
    // so they get more room than the nesting of the tree, but never unbounded room: each
    // level costs the whole descent through the operators, over a kilobyte of stack.
    static constexpr int kMaxRecursion = 2 * kFormulaMaxNesting;

    // Counts the depth of recursion for the length of a scope and undoes the count on exit,
    // including when an exception unwinds the stack. It is not copyable, so each increment is
    // undone only once. Brackets, `not`, unary minus, `if` and calls each open one.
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

    // Clamps to the last token, which is End, so looking ahead past the end always sees End. The
    // next line likewise never moves the cursor past End.
    const Token& peek(int ahead = 0) const { return toks[std::min<size_t>(k + ahead, toks.size() - 1)]; }
    const Token& next() { return toks[k < toks.size() - 1 ? k++ : k]; }

    // Rebuilds a token for error messages. A field comes back in its written shape, and a word
    // keeps its original spelling.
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

    // Keywords match in any case, so "AND" and "And" both join conditions.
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

    // Counts only the literals the user wrote. Literals made by makeLiteral elsewhere, such as a
    // folded negative number or a missing else, are not counted.
    NodePtr literalAt(const Literal& v, int pos)
    {
        if (++values > kFormulaMaxValues)
            tooLarge(QStringLiteral("the formula holds more than %1 values.").arg(kFormulaMaxValues), pos);
        return makeLiteral(v);
    }

    // Precedence from loosest to tightest: or, and, not, comparison, &, + and -, * and /, unary
    // minus, primary. The loops associate left, so "a or b or c" becomes Or(Or(a, b), c).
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

    NodePtr parseNot()
    {
        if (isWord(peek(), "not")) {
            const int pos = next().pos;
            Descent d(*this, pos);
            return makeNode(Op::Not, {parseNot()}, pos);
        }
        return parseCompare();
    }

    // Takes at most one comparison, and comparisons do not chain. In "1 < 2 < 3", the second "<"
    // is left over and parseAll rejects it. "x in 1 to 10" becomes InRange(x, 1, 10).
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
            b = makeLiteral(Literal());
        }
        checkIf(*c, *a, *b, condPos, elsePos);
        return makeNode(Op::If, {c, a, b}, pos);
    }

    // Called only when '(' follows the word. The name matches in any case and is stored in the
    // table's spelling, so "round(x)" gets the name "Round". When there are too few arguments, the
    // error points at ')'. When there are too many, it points at the first extra one: for Val(1,
    // 2), `argPos[1]` is where "2" starts.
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
        if (int(args.size()) < fn->least || int(args.size()) > fn->most)
            throw FormulaError(fn->least == fn->most
                                   ? QStringLiteral("%1 takes %2 argument(s), not %3.").arg(QLatin1String(fn->name)).arg(fn->least).arg(args.size())
                                   : QStringLiteral("%1 takes %2 to %3 arguments, not %4.")
                                         .arg(QLatin1String(fn->name)).arg(fn->least).arg(fn->most).arg(args.size()),
                               args.size() < size_t(fn->least) ? closePos : argPos[fn->most]);
        const QString name = QLatin1String(fn->name);
        checkCall(name, args, argPos);
        // The name is set after makeNode, on the node it has just built.
        auto n = std::const_pointer_cast<FormulaNode>(makeNode(Op::Call, std::move(args), t.pos));
        n->name = name;
        return n;
    }

    NodePtr parseAdd()
    {
        NodePtr a = parseMul();
        for (;;) {
            const Op op = isSym(peek(), "+") ? Op::Add : isSym(peek(), "-") ? Op::Sub : Op::Literal;
            // Op::Literal serves only as a "no operator here" marker, ending the loop.
            if (op == Op::Literal) return a;
            const int pos = next().pos;
            a = makeNode(op, {a, parseMul()}, pos);
        }
    }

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

    // Minus on a number literal folds into a single literal, so "-5" is the number -5 and "--5" is
    // 5. Minus on anything else makes a Neg node. Each minus opens a Descent, so a long run of '-'
    // reaches the recursion limit.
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
        if (v < low || v > high)
            throw FormulaError(QStringLiteral("the %1 %2%3 is out of range (%4 to %5).")
                                   .arg(QLatin1String(what), negative ? QStringLiteral("-") : QString(), t.text)
                                   .arg(low)
                                   .arg(high),
                               pos);
        return int(v);
    }

    // Reads date(y, m, d) or datetime(y, m, d[, h, mi, s]); the time parts come all together or
    // not at all. Each part is only checked against its own range, so QDate rejects impossible
    // days such as date(2023, 2, 30). A date given a time fails when ')' is expected at the comma.
    NodePtr parseDate(bool withTime, int pos)
    {
        expectSym("(", "'('");
        const int y = datePart("year", kFirstYear, kLastYear);
        expectSym(",", "','");
        const int m = datePart("month", 1, 12);
        expectSym(",", "','");
        const int d = datePart("day", 1, 31);
        int hh = 0, mm = 0, ss = 0;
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
        // The whole date counts as one value toward the limit, whatever number of parts was
        // written.
        return literalAt(Literal::ofDateTime(QDateTime(date, time)), pos);
    }

    // Keywords are tested before calls, so "if(" starts an if-expression and not a function. Field
    // nodes are built directly, without makeNode, and do not count as values. `{@x}` becomes a
    // formula field, `{#x}` a total, and anything else a table field.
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
        case Token::Field: {
            auto n = std::make_shared<FormulaNode>();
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
            // Any other word followed by '(' is treated as a call; unknown names are rejected
            // inside parseCall.
            if (isSym(peek(), "(")) return parseCall(t);
            throw FormulaError(QStringLiteral("'%1' is not a value; a field is written {Table.Column} and a text "
                                              "between quotes.")
                                   .arg(t.text),
                               t.pos);
        }
        case Token::Symbol:
            // Brackets add no node: "(1+2)" gives the same tree as "1+2", which is why the
            // recursion limit allows room beyond the tree's nesting.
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

    // Always ends with an End token. `k` is the cursor, `recursion` the current Descent depth and
    // `values` the number of written literals so far.
    std::vector<Token> toks;
    size_t k = 0;
    int recursion = 0;
    int values = 0;
};

} // namespace

// Blank text gives a Formula with a null root. Any error in the text is thrown as a FormulaError
// carrying the offset where it was found.
Formula Formula::parse(const QString& text)
{
    return Formula(Parser(text).parseAll());
}

} // namespace report
