// The canonical text of a formula: one text for one tree, which parses back to it.
#include "engine/Formula.h"

#include "engine/FormulaInternal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace report {

namespace formula {

// Gives the infix text of each binary operator, with a space on both sides. Every other operator
// gets an empty text, so only the default case in textOf may print its result.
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

} // namespace formula

using namespace formula;

namespace {

// A higher number binds tighter. A child whose number is below the level its place asks for gets
// brackets. Leaves and calls fall to 9 and are never bracketed.
int precedence(Op op)
{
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
// The shortest text that reads back to exactly the same double: the canonical text is
// parsed again whenever a selection is set, so fifteen digits would not do.
QString numberText(double v)
{
    // Whole numbers below 1e15 in size print as plain integers, so 20 prints as "20" and not
    // "2E+01".
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<long long>(v));
    std::array<char, 64> buf{};
    // With no precision given, to_chars writes the shortest digits that read back to the same
    // double. The sign is left off here and added to the text by hand.
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v),
                                         std::chars_format::scientific);
    if (ec != std::errc()) throw std::logic_error("number text buffer too small");
    const std::string sci(buf.data(), end);
    const auto e = sci.find('e');
    // The mantissa digits, without the point. "1.25e+01" gives "125"; "1e+20" has no point (e ==
    // 1) and gives "1".
    std::string digits = sci.substr(0, 1) + (e > 1 ? sci.substr(2, e - 2) : std::string());
    const int exponent = std::stoi(sci.substr(e + 1));
    std::string out = v < 0 ? "-" : "";
    // Very small or very large numbers keep the exponent form, with at least two exponent digits:
    // 1e20 prints as "1E+20" and 1e-5 as "1E-05".
    if (exponent < -4 || exponent >= 15) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += '.' + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const std::string expDigits = std::to_string(std::abs(exponent));
        if (expDigits.size() < 2) out += '0';
        out += expDigits;
    } else if (exponent >= 0) {
        // 12.5 has exponent 1, so two integer digits, giving "12" + "." + "5". 1.5e3 pads "15"
        // with zeros to "1500".
        const size_t intLength = size_t(exponent) + 1;
        if (digits.size() <= intLength) out += digits + std::string(intLength - digits.size(), '0');
        else out += digits.substr(0, intLength) + '.' + digits.substr(intLength);
    } else {
        // 0.001234 has exponent -3, so two zeros follow the point: "0.001234".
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
        // Quotes are doubled inside the text, so it's prints as 'it''s'.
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
    // Brackets a child only when it binds looser than minPrec. Passing p lets the same level
    // through, and p + 1 does not.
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
    // Not uses its own level, so "not not x" needs no brackets, but "not (a and b)" keeps them.
    case Op::Not: out += QStringLiteral("not "); child(*n.args[0], p); return;
    case Op::If:
        out += QStringLiteral("if ");
        child(*n.args[0], 1);
        out += QStringLiteral(" then ");
        child(*n.args[1], 1);
        // A Null literal in the else place is left out together with its "else".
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
    // Only leaves and calls go without brackets, so a negated negation prints as "-(-x)" and not
    // "--x".
    case Op::Neg: out += u'-'; child(*n.args[0], p + 1); return;
    // Each operand must bind tighter than a comparison, so a comparison or range inside one is
    // bracketed, while "&" and arithmetic are not.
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

} // namespace

QString Formula::canonicalText() const
{
    QString out;
    // A formula with no root gives empty text.
    if (root) textOf(*root, out);
    return out;
}

} // namespace report
