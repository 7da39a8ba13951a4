#include "reports/engine/Formula.h"

#include <cmath>
#include <functional>

namespace report {

Error::Error(const QString& description) : std::runtime_error(description.toStdString()) {}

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

NodePtr makeNode(Op op, std::vector<NodePtr> args = {})
{
    auto n = std::make_shared<FormulaNode>();
    n->op = op;
    n->args = std::move(args);
    return n;
}

NodePtr makeLiteral(const Literal& v)
{
    auto n = std::make_shared<FormulaNode>();
    n->op = Op::Literal;
    n->value = v;
    return n;
}

// ---------------------------------------------------------------- lexer

struct Token {
    enum Kind { End, Field, String, Number, Word, Symbol } kind = End;
    QString text;   // Word (as written), Symbol, String value
    QString table;  // Field
    QString column; // Field
    double number = 0;
    int pos = 0;
};

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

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
            } else if (c.isDigit() || (c == u'.' && i + 1 < src.size() && src[i + 1].isDigit())) {
                readNumber(t);
            } else if (isWordChar(c)) {
                t.kind = Token::Word;
                while (i < src.size() && isWordChar(src[i])) ++i;
                t.text = src.mid(t.pos, i - t.pos);
            } else {
                t.kind = Token::Symbol;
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
                    if (QStringLiteral("=<>()+-*/,").contains(c)) {
                        t.text = c;
                        ++i;
                    } else {
                        throw FormulaError(QStringLiteral("the character '%1' is not allowed here.").arg(c), i);
                    }
                }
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
        if (QStringLiteral(")=<>+-*/,!").contains(c)) return true;
        if (!isWordChar(c)) return false;
        int e = k;
        while (e < src.size() && isWordChar(src[e])) ++e;
        const QString word = src.mid(k, e - k).toLower();
        if (word != QLatin1String("and") && word != QLatin1String("or") && word != QLatin1String("to")
            && word != QLatin1String("in"))
            return false;
        if (e < src.size() && !src[e].isSpace() && src[e] != u'(' && src[e] != u'{' && src[e] != u'\''
            && src[e] != u'"')
            return false;
        // the next operand must start a value
        int n = e;
        while (n < src.size() && src[n].isSpace()) ++n;
        if (n >= src.size()) return false;
        const QChar d = src[n];
        if (d == u'{' || d == u'(' || d == u'\'' || d == u'"' || d == u'-' || d.isDigit()) return true;
        int w = n;
        while (w < src.size() && isWordChar(src[w])) ++w;
        const QString next = src.mid(n, w - n).toLower();
        return next == QLatin1String("not") || next == QLatin1String("true") || next == QLatin1String("false")
            || next == QLatin1String("datetime") || next == QLatin1String("date");
    }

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

    void readNumber(Token& t)
    {
        const int start = i;
        while (i < src.size() && src[i].isDigit()) ++i;
        if (i < src.size() && src[i] == u'.') {
            ++i;
            while (i < src.size() && src[i].isDigit()) ++i;
        }
        if (i < src.size() && isWordChar(src[i]))
            throw FormulaError(QStringLiteral("'%1' is not a number.").arg(src.mid(start, i - start + 1)), start);
        t.kind = Token::Number;
        t.text = src.mid(start, i - start);
        t.number = t.text.toDouble();
    }

    const QString& src;
    int i = 0;
};

// ---------------------------------------------------------------- parser

class Parser {
public:
    explicit Parser(const QString& s) : toks(Lexer(s).run()) {}

    NodePtr parseAll()
    {
        if (peek().kind == Token::End) return nullptr;
        NodePtr n = parseOr();
        if (peek().kind != Token::End)
            throw FormulaError(QStringLiteral("'%1' is not expected here.").arg(describe(peek())), peek().pos);
        return n;
    }

private:
    const Token& peek(int ahead = 0) const { return toks[std::min<size_t>(k + ahead, toks.size() - 1)]; }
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

    NodePtr parseOr()
    {
        NodePtr a = parseAnd();
        while (isWord(peek(), "or")) {
            next();
            a = makeNode(Op::Or, {a, parseAnd()});
        }
        return a;
    }

    NodePtr parseAnd()
    {
        NodePtr a = parseNot();
        while (isWord(peek(), "and")) {
            next();
            a = makeNode(Op::And, {a, parseNot()});
        }
        return a;
    }

    NodePtr parseNot()
    {
        if (isWord(peek(), "not")) {
            next();
            return makeNode(Op::Not, {parseNot()});
        }
        return parseCompare();
    }

    NodePtr parseCompare()
    {
        NodePtr a = parseAdd();
        const Token& t = peek();
        static const std::pair<const char*, Op> ops[] = {
            {"=", Op::Eq}, {"<>", Op::Ne}, {"<", Op::Lt}, {"<=", Op::Le}, {">", Op::Gt}, {">=", Op::Ge}};
        for (auto& [s, op] : ops) {
            if (isSym(t, s)) {
                next();
                return makeNode(op, {a, parseAdd()});
            }
        }
        if (isWord(t, "in")) {
            next();
            NodePtr low = parseAdd();
            if (!isWord(peek(), "to"))
                throw FormulaError(QStringLiteral("'to' is expected in a range, not %1.").arg(describe(peek())),
                                   peek().pos);
            next();
            NodePtr high = parseAdd();
            return makeNode(Op::InRange, {a, low, high});
        }
        return a;
    }

    NodePtr parseAdd()
    {
        NodePtr a = parseMul();
        for (;;) {
            if (isSym(peek(), "+")) { next(); a = makeNode(Op::Add, {a, parseMul()}); }
            else if (isSym(peek(), "-")) { next(); a = makeNode(Op::Sub, {a, parseMul()}); }
            else return a;
        }
    }

    NodePtr parseMul()
    {
        NodePtr a = parseUnary();
        for (;;) {
            if (isSym(peek(), "*")) { next(); a = makeNode(Op::Mul, {a, parseUnary()}); }
            else if (isSym(peek(), "/")) { next(); a = makeNode(Op::Div, {a, parseUnary()}); }
            else return a;
        }
    }

    NodePtr parseUnary()
    {
        if (isSym(peek(), "-")) {
            next();
            NodePtr v = parseUnary();
            if (v->op == Op::Literal && v->value.type == Literal::Type::Number)
                return makeLiteral(Literal::ofNumber(-v->value.number));
            return makeNode(Op::Neg, {v});
        }
        return parsePrimary();
    }

    int wholeNumberArg(const char* what)
    {
        bool negative = false;
        if (isSym(peek(), "-")) { next(); negative = true; }
        const Token& t = peek();
        if (t.kind != Token::Number || t.number != std::floor(t.number))
            throw FormulaError(QStringLiteral("a whole number (%1) is expected, not %2.")
                                   .arg(QLatin1String(what), describe(t)),
                               t.pos);
        next();
        return negative ? -int(t.number) : int(t.number);
    }

    NodePtr parseDate(bool withTime, int pos)
    {
        expectSym("(", "'('");
        const int y = wholeNumberArg("year");
        expectSym(",", "','");
        const int m = wholeNumberArg("month");
        expectSym(",", "','");
        const int d = wholeNumberArg("day");
        int hh = 0, mm = 0, ss = 0;
        if (withTime && isSym(peek(), ",")) {
            next();
            hh = wholeNumberArg("hour");
            expectSym(",", "','");
            mm = wholeNumberArg("minute");
            expectSym(",", "','");
            ss = wholeNumberArg("second");
        }
        expectSym(")", "')'");
        const QDate date(y, m, d);
        const QTime time(hh, mm, ss);
        if (!date.isValid() || !time.isValid())
            throw FormulaError(QStringLiteral("%1-%2-%3 %4:%5:%6 is not a valid date and time.")
                                   .arg(y).arg(m).arg(d).arg(hh).arg(mm).arg(ss),
                               pos);
        return makeLiteral(Literal::ofDateTime(QDateTime(date, time)));
    }

    NodePtr parsePrimary()
    {
        const Token t = next();
        switch (t.kind) {
        case Token::End:
            throw FormulaError(QStringLiteral("the formula ends where a value is expected."), t.pos);
        case Token::String:
            return makeLiteral(Literal::ofText(t.text));
        case Token::Number:
            return makeLiteral(Literal::ofNumber(t.number));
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
            if (w == QLatin1String("true")) return makeLiteral(Literal::ofBool(true));
            if (w == QLatin1String("false")) return makeLiteral(Literal::ofBool(false));
            if (w == QLatin1String("datetime")) return parseDate(true, t.pos);
            if (w == QLatin1String("date")) return parseDate(false, t.pos);
            throw FormulaError(QStringLiteral("'%1' is not a value; a field is written {Table.Column} and a text "
                                              "between quotes.")
                                   .arg(t.text),
                               t.pos);
        }
        case Token::Symbol:
            if (t.text == QLatin1String("(")) {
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
};

// ---------------------------------------------------------------- canonical text

int precedence(Op op)
{
    switch (op) {
    case Op::Or: return 1;
    case Op::And: return 2;
    case Op::Not: return 3;
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge: case Op::InRange: return 4;
    case Op::Add: case Op::Sub: return 5;
    case Op::Mul: case Op::Div: return 6;
    case Op::Neg: return 7;
    default: return 8;
    }
}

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
    default: return "";
    }
}

QString numberText(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<long long>(v));
    return QString::number(v, 'g', 15);
}

QString literalText(const Literal& v)
{
    switch (v.type) {
    case Literal::Type::Null: return QStringLiteral("''"); // never produced by the parser
    case Literal::Type::Number: return numberText(v.number);
    case Literal::Type::Text: {
        QString t = v.text;
        t.replace(u'\'', QStringLiteral("''"));
        return u'\'' + t + u'\'';
    }
    case Literal::Type::Bool: return v.flag ? QStringLiteral("true") : QStringLiteral("false");
    case Literal::Type::DateTime: {
        const QDate d = v.dateTime.date();
        const QTime t = v.dateTime.time();
        return QStringLiteral("DateTime(%1, %2, %3, %4, %5, %6)")
            .arg(d.year()).arg(d.month()).arg(d.day()).arg(t.hour()).arg(t.minute()).arg(t.second());
    }
    }
    return {};
}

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
    case Op::Neg: out += u'-'; child(*n.args[0], p + 1); return;
    case Op::InRange:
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

void collect(const FormulaNode& n, Op op, std::vector<const FormulaNode*>& out)
{
    if (n.op == op) out.push_back(&n);
    for (auto& a : n.args) collect(*a, op, out);
}

} // namespace

// ---------------------------------------------------------------- Formula

Formula Formula::parse(const QString& text)
{
    return Formula(Parser(text).parseAll());
}

QString Formula::canonicalText() const
{
    QString out;
    if (root) textOf(*root, out);
    return out;
}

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

Formula Formula::field(const QString& table, const QString& column)
{
    auto n = std::make_shared<FormulaNode>();
    n->op = Op::Field;
    n->table = table;
    n->name = column;
    return Formula(n);
}

Formula Formula::literal(const Literal& v) { return Formula(makeLiteral(v)); }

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

Formula Formula::both(const Formula& a, const Formula& b)
{
    if (!a.root) return b;
    if (!b.root) return a;
    return Formula(makeNode(Op::And, {a.root, b.root}));
}

static Formula fieldNamed(const QString& field)
{
    const int dot = field.indexOf(u'.');
    if (dot <= 0 || dot == field.size() - 1)
        throw FormulaError(QStringLiteral("a field is written Table.Column, not %1.").arg(field));
    return Formula::field(field.left(dot), field.mid(dot + 1));
}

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

// ---------------------------------------------------------------- SQL back end

namespace {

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

bool producesText(const FormulaNode& n)
{
    if (n.op == Op::Literal) return n.value.type == Literal::Type::Text;
    if (n.op == Op::Add) return producesText(*n.args[0]) || producesText(*n.args[1]);
    return false;
}

} // namespace

void Formula::sqlOf(const FormulaNode& n, SqlCondition& out,
                    const std::function<QString(const FormulaNode&)>& column)
{
    // Inside arithmetic a null counts as 0, as in the evaluator.
    std::function<void(const FormulaNode&, bool)> expr = [&](const FormulaNode& e, bool inArithmetic) {
        switch (e.op) {
        case Op::Literal:
            out.sql += u'?';
            out.params.push_back(toDbValue(e.value));
            return;
        case Op::Field:
            if (inArithmetic) out.sql += QStringLiteral("coalesce(") + column(e) + QStringLiteral(", 0)");
            else out.sql += column(e);
            return;
        case Op::FormulaField:
        case Op::Total:
            throw FormulaError(QStringLiteral("{%1%2} cannot be used in a record selection.")
                                   .arg(e.op == Op::Total ? u'#' : u'@')
                                   .arg(e.name));
        case Op::Neg:
            out.sql += QStringLiteral("(-");
            expr(*e.args[0], true);
            out.sql += u')';
            return;
        case Op::Add:
            if (producesText(e)) {
                out.sql += u'(';
                expr(*e.args[0], false);
                out.sql += QStringLiteral(" || ");
                expr(*e.args[1], false);
                out.sql += u')';
                return;
            }
            [[fallthrough]];
        case Op::Sub:
        case Op::Mul:
            out.sql += u'(';
            expr(*e.args[0], true);
            out.sql += QLatin1String(symbolOf(e.op));
            expr(*e.args[1], true);
            out.sql += u')';
            return;
        case Op::Div:
            // real division, and a zero divisor gives null in both back ends
            out.sql += QStringLiteral("(1.0 * ");
            expr(*e.args[0], true);
            out.sql += QStringLiteral(" / nullif(");
            expr(*e.args[1], true);
            out.sql += QStringLiteral(", 0))");
            return;
        default:
            // a condition used as a value: SQL's truth value
            out.sql += u'(';
            sqlOf(e, out, column);
            out.sql += u')';
            return;
        }
    };

    switch (n.op) {
    case Op::And:
    case Op::Or:
        out.sql += u'(';
        sqlOf(*n.args[0], out, column);
        out.sql += n.op == Op::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        sqlOf(*n.args[1], out, column);
        out.sql += u')';
        return;
    case Op::Not:
        out.sql += QStringLiteral("(NOT ");
        sqlOf(*n.args[0], out, column);
        out.sql += u')';
        return;
    case Op::InRange:
        out.sql += u'(';
        expr(*n.args[0], false);
        out.sql += QStringLiteral(" BETWEEN ");
        expr(*n.args[1], false);
        out.sql += QStringLiteral(" AND ");
        expr(*n.args[2], false);
        out.sql += u')';
        return;
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge:
        out.sql += u'(';
        expr(*n.args[0], false);
        out.sql += QLatin1String(symbolOf(n.op));
        expr(*n.args[1], false);
        out.sql += u')';
        return;
    case Op::Field:
        // a yes/no field standing alone: true when set
        out.sql += u'(';
        expr(n, false);
        out.sql += QStringLiteral(" <> 0)");
        return;
    default:
        if (n.op == Op::Literal && n.value.type == Literal::Type::Bool) {
            out.sql += n.value.flag ? QStringLiteral("(1 = 1)") : QStringLiteral("(1 = 0)");
            return;
        }
        throw FormulaError(QStringLiteral("a record selection must be a condition, such as {Table.Column} = 'X'."));
    }
}

} // namespace report

// ---------------------------------------------------------------- evaluator

namespace report {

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
    int slot = -1;
    std::vector<Node> args;
};

namespace {

using CNode = CompiledFormula::Node;
using Truth = std::optional<bool>;

db::Value valueOf(const CNode& n, const EvalContext& ctx);

Truth truthOf(const CNode& n, const EvalContext& ctx)
{
    switch (n.op) {
    case Op::And: {
        const Truth a = truthOf(n.args[0], ctx);
        if (a == false) return false;
        const Truth b = truthOf(n.args[1], ctx);
        if (b == false) return false;
        if (a && b) return true;
        return std::nullopt;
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
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge: {
        const db::Value a = valueOf(n.args[0], ctx);
        const db::Value b = valueOf(n.args[1], ctx);
        if (a.isNull() || b.isNull()) return std::nullopt;
        const int c = compareValues(a, b);
        switch (n.op) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Le: return c <= 0;
        case Op::Gt: return c > 0;
        default: return c >= 0;
        }
    }
    case Op::InRange: {
        const db::Value v = valueOf(n.args[0], ctx);
        const db::Value lo = valueOf(n.args[1], ctx);
        const db::Value hi = valueOf(n.args[2], ctx);
        if (v.isNull() || lo.isNull() || hi.isNull()) return std::nullopt;
        return compareValues(v, lo) >= 0 && compareValues(v, hi) <= 0;
    }
    default: {
        const db::Value v = valueOf(n, ctx);
        if (v.isNull()) return std::nullopt;
        return v.toDouble() != 0 || (v.type() == db::Value::Bool && v.boolValue());
    }
    }
}

db::Value fromTruth(Truth t) { return t ? db::Value(*t) : db::Value(); }

db::Value valueOf(const CNode& n, const EvalContext& ctx)
{
    switch (n.op) {
    case Op::Literal: return n.literal;
    case Op::Field: return ctx.field(n.slot);
    case Op::FormulaField: return ctx.formulaField(n.slot);
    case Op::Total: return ctx.total(n.slot);
    case Op::Neg: return db::Value(-valueOf(n.args[0], ctx).toDouble());
    case Op::Add: {
        const db::Value a = valueOf(n.args[0], ctx);
        const db::Value b = valueOf(n.args[1], ctx);
        if (a.type() == db::Value::Text || b.type() == db::Value::Text) return db::Value(a.toString() + b.toString());
        return db::Value(a.toDouble() + b.toDouble());
    }
    case Op::Sub: return db::Value(valueOf(n.args[0], ctx).toDouble() - valueOf(n.args[1], ctx).toDouble());
    case Op::Mul: return db::Value(valueOf(n.args[0], ctx).toDouble() * valueOf(n.args[1], ctx).toDouble());
    case Op::Div: {
        const double d = valueOf(n.args[1], ctx).toDouble();
        if (d == 0) return db::Value();
        return db::Value(valueOf(n.args[0], ctx).toDouble() / d);
    }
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
    case Op::Literal: c.literal = toDbValue(n.value); break;
    case Op::Field: c.slot = slotOf(n.table, n.name); break;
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
