#include "core/base/Numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace base {
namespace {

// Exponents beyond this are far outside any double; clamping keeps the arithmetic
// safe for absurd inputs such as "1E99999999999999999999".
constexpr std::int64_t kExponentClamp = 100000000;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

struct Scanned {
    bool negative = false;
    std::string intDigits;
    std::string fracDigits;
    std::int64_t exponent = 0;
    bool exponentIncomplete = false; // an E (and sign) with no digit after it
    qsizetype end = 0;               // index of the first character not taken
};

// Reads a number from text[from]. With skipBlanks, blanks anywhere are passed over
// (the reading rule for typed values); without, the first blank ends the number.
Scanned scan(const QString& text, qsizetype from, bool skipBlanks)
{
    enum class State { Start, AfterSign, Int, Frac, ExpStart, ExpSign, Exp };
    Scanned r;
    State state = State::Start;
    bool expNegative = false;
    qsizetype i = from;
    qsizetype lastTaken = from; // end of the number as taken so far
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (skipBlanks && isBlank(c))
            continue;
        bool take = true;
        switch (state) {
        case State::Start:
        case State::AfterSign:
            if (state == State::Start && (c == u'+' || c == u'-')) {
                r.negative = (c == u'-');
                state = State::AfterSign;
            } else if (isDigit(c)) {
                r.intDigits.push_back(char(c.unicode()));
                state = State::Int;
            } else if (c == u'.') {
                state = State::Frac;
            } else {
                take = false;
            }
            break;
        case State::Int:
        case State::Frac:
            if (isDigit(c)) {
                (state == State::Int ? r.intDigits : r.fracDigits).push_back(char(c.unicode()));
            } else if (state == State::Int && c == u'.') {
                state = State::Frac;
            } else if (c == u'E' || c == u'e') {
                state = State::ExpStart;
                r.exponentIncomplete = true;
            } else {
                take = false;
            }
            break;
        case State::ExpStart:
        case State::ExpSign:
            if (state == State::ExpStart && (c == u'+' || c == u'-')) {
                expNegative = (c == u'-');
                state = State::ExpSign;
            } else if (isDigit(c)) {
                r.exponent = c.unicode() - u'0';
                r.exponentIncomplete = false;
                state = State::Exp;
            } else {
                take = false;
            }
            break;
        case State::Exp:
            if (isDigit(c)) {
                if (r.exponent < kExponentClamp)
                    r.exponent = r.exponent * 10 + (c.unicode() - u'0');
            } else {
                take = false;
            }
            break;
        }
        if (!take)
            break;
        lastTaken = i + 1;
    }
    r.end = skipBlanks ? i : lastTaken;
    if (expNegative)
        r.exponent = -r.exponent;
    return r;
}

// The value of a scanned number; nothing when it lies beyond the range of a double.
std::optional<double> valueOf(const Scanned& s)
{
    std::string text = s.intDigits.empty() ? std::string("0") : s.intDigits;
    if (!s.fracDigits.empty())
        text += '.' + s.fracDigits;
    const std::int64_t exponent = std::clamp(s.exponent, -kExponentClamp, kExponentClamp);
    if (exponent != 0)
        text += 'e' + std::to_string(exponent);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small: the position of the first significant digit tells.
        const auto firstInt = s.intDigits.find_first_not_of('0');
        std::int64_t magnitude = 0;
        if (firstInt != std::string::npos) {
            magnitude = std::int64_t(s.intDigits.size() - firstInt) - 1 + exponent;
        } else {
            const auto firstFrac = s.fracDigits.find_first_not_of('0');
            if (firstFrac == std::string::npos)
                return 0.0;
            magnitude = -std::int64_t(firstFrac) - 1 + exponent;
        }
        if (magnitude > 0)
            return std::nullopt;
        return 0.0;
    }
    if (ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    if (value == 0.0)
        return 0.0;
    return s.negative ? -value : value;
}

[[noreturn]] void overflow()
{
    throw std::overflow_error("Overflow");
}

// The exact decimal digits of a finite, non-negative double in fixed notation.
// Every double is a finite binary fraction, so enough fractional digits make the
// text exact; no rounding happens here.
std::string exactFixed(double ax)
{
    int binaryExponent = 0;
    std::frexp(ax, &binaryExponent);
    const int fractionDigits = std::max(0, std::min(1074, 53 - binaryExponent));
    std::array<char, 1500> buf{};
    const auto [ptr, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), ax,
                                         std::chars_format::fixed, fractionDigits);
    if (ec != std::errc())
        throw std::logic_error("number text buffer too small");
    return std::string(buf.data(), ptr);
}

// Adds one to a text of decimal digits.
void increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Takes one from a text of decimal digits that is not all zeros, keeping its length.
void decrement(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '0') {
            --*it;
            return;
        }
        *it = '9';
    }
}

// |x| * 10^n rounded to a whole number without the exact digits, where that is sure:
// n small and the product small enough that its one rounding error (under 2^-22) is
// far from deciding. A product within 1e-5 of a half is left to the exact digits;
// near a whole number the computed and the exact product round to the same whole.
bool quickRounded(double ax, int n, unsigned long long& whole)
{
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (n < 0 || n > 9 || !(ax >= 0))
        return false;
    const double y = ax * kPow10[n];
    if (!(y < 1073741824.0)) // 2^30
        return false;
    const double below = std::floor(y);
    const double frac = y - below;
    if (std::fabs(frac - 0.5) < 1e-5)
        return false;
    whole = static_cast<unsigned long long>(below) + (frac > 0.5 ? 1 : 0);
    return true;
}

// The digits of |x| * 10^n rounded to a whole number, decided on the exact value of
// the double. An exact half goes to the even neighbour (halfEven) or away from zero.
std::string roundedDigits(double ax, int n, bool halfEven)
{
    if (unsigned long long whole = 0; quickRounded(ax, n, whole)) {
        std::string digits = std::to_string(whole);
        if (digits.size() < std::size_t(n) + 1)
            digits.insert(0, std::size_t(n) + 1 - digits.size(), '0');
        return digits;
    }
    const std::string exact = exactFixed(ax);
    const auto point = exact.find('.');
    const std::string intPart = exact.substr(0, point);
    const std::string fracPart = point == std::string::npos ? std::string() : exact.substr(point + 1);
    if (fracPart.size() <= std::size_t(n))
        return intPart + fracPart + std::string(std::size_t(n) - fracPart.size(), '0');

    std::string kept = intPart + fracPart.substr(0, std::size_t(n));
    const std::string rest = fracPart.substr(std::size_t(n));
    bool up = false;
    if (rest[0] > '5') {
        up = true;
    } else if (rest[0] == '5') {
        const bool aboveHalf = rest.find_first_not_of('0', 1) != std::string::npos;
        if (aboveHalf)
            up = true;
        else
            up = halfEven ? ((kept.back() - '0') % 2 == 1) : true;
    }
    if (up)
        increment(kept);
    return kept;
}

QString nonFiniteText(double x)
{
    if (std::isnan(x))
        return QStringLiteral("NaN");
    return x < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
}

bool isWordBreak(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'
        || c == QChar(0);
}

} // namespace

double val(const QString& text)
{
    const Scanned s = scan(text, 0, true);
    const auto value = valueOf(s);
    if (!value)
        overflow();
    return *value;
}

std::optional<double> parseNumber(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text.at(from)))
        ++from;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    if (from == to)
        return std::nullopt;
    const Scanned s = scan(text.left(to), from, false);
    if (s.end != to || s.exponentIncomplete || (s.intDigits.empty() && s.fracDigits.empty()))
        return std::nullopt;
    return valueOf(s);
}

double toNumber(const QString& text)
{
    if (const auto value = parseNumber(text))
        return *value;
    // Tell a number that is too large from a text that is no number at all.
    QString trimmed = text;
    while (!trimmed.isEmpty() && isBlank(trimmed.back()))
        trimmed.chop(1);
    qsizetype from = 0;
    while (from < trimmed.size() && isBlank(trimmed.at(from)))
        ++from;
    const Scanned s = scan(trimmed, from, false);
    if (from < trimmed.size() && s.end == trimmed.size() && !s.exponentIncomplete
        && !(s.intDigits.empty() && s.fracDigits.empty()))
        overflow();
    throw std::invalid_argument("Type mismatch");
}

double Round(double x, int n)
{
    if (n < 0)
        throw std::invalid_argument("Invalid procedure call or argument");
    if (!std::isfinite(x) || x == 0.0 || n > 1100)
        return x;
    // The whole over a power of ten it holds exactly: the division rounds once, to
    // the double nearest the decimal, as reading the decimal's text would.
    if (unsigned long long whole = 0; quickRounded(std::fabs(x), n, whole)) {
        static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
        if (whole == 0)
            return 0.0;
        const double value = double(whole) / kPow10[n];
        return x < 0 ? -value : value;
    }
    std::string q = roundedDigits(std::fabs(x), n, true);
    const auto first = q.find_first_not_of('0');
    if (first == std::string::npos)
        return 0.0;
    q = q.substr(first) + "e-" + std::to_string(n);
    double value = 0.0;
    std::from_chars(q.data(), q.data() + q.size(), value);
    return x < 0 ? -value : value;
}

QString formatFixed(double x, int decimals)
{
    if (!std::isfinite(x))
        return nonFiniteText(x);
    decimals = std::max(0, decimals);
    std::string q = roundedDigits(std::fabs(x), decimals, false);
    if (q.size() < std::size_t(decimals) + 1)
        q.insert(0, std::size_t(decimals) + 1 - q.size(), '0');
    const std::size_t intLength = q.size() - std::size_t(decimals);
    const auto firstSignificant = q.find_first_not_of('0');
    const bool zero = firstSignificant == std::string::npos;
    // No leading zeros in the whole part, but at least one digit.
    const std::size_t intStart = std::min(q.find_first_not_of('0'), intLength - 1);
    std::string out;
    if (x < 0 && !zero)
        out += '-';
    out += q.substr(intStart, intLength - intStart);
    if (decimals > 0)
        out += '.' + q.substr(intLength);
    return QString::fromLatin1(out);
}

QString format00(double x)
{
    return formatFixed(x, 2);
}

QString numText(double x)
{
    if (!std::isfinite(x))
        return nonFiniteText(x);
    if (x == 0.0)
        return QStringLiteral("0");
    // Fifteen significant digits, rounded as printf rounds: d.dddddddddddddde+XX.
    std::array<char, 64> buf{};
    const auto [ptr, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x),
                                         std::chars_format::scientific, 14);
    if (ec != std::errc())
        throw std::logic_error("number text buffer too small");
    const std::string sci(buf.data(), ptr);
    const auto e = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    const int exponent = std::stoi(sci.substr(e + 1));
    // The few values next to the largest double round up past it; a text that cannot
    // be read back is no use, so those take the fifteen digits below instead.
    if (!std::isfinite(std::strtod(sci.c_str(), nullptr)))
        decrement(digits);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = x < 0 ? "-" : "";
    if (exponent < -4 || exponent >= 15) {
        out += digits[0];
        if (digits.size() > 1)
            out += '.' + digits.substr(1);
        const std::string expDigits = std::to_string(std::abs(exponent));
        out += exponent < 0 ? "E-" : "E+";
        if (expDigits.size() < 2)
            out += '0';
        out += expDigits;
    } else if (exponent >= 0) {
        const std::size_t intLength = std::size_t(exponent) + 1;
        if (digits.size() <= intLength) {
            out += digits + std::string(intLength - digits.size(), '0');
        } else {
            out += digits.substr(0, intLength) + '.' + digits.substr(intLength);
        }
    } else {
        out += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    }
    return QString::fromLatin1(out);
}

QString properCase(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool wordStart = true;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (isWordBreak(c)) {
            out += c;
            wordStart = true;
            ++i;
            continue;
        }
        // One character, which may be a surrogate pair.
        const qsizetype length =
            (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        const QString ch = text.mid(i, length);
        out += wordStart ? ch.toUpper() : ch.toLower();
        wordStart = false;
        i += length;
    }
    return out;
}

double sumInOrder(std::span<const double> values)
{
    double sum = 0.0;
    for (const double v : values)
        sum += v;
    return sum;
}

double sumInOrder(std::initializer_list<double> values)
{
    return sumInOrder(std::span<const double>(values.begin(), values.size()));
}

} // namespace base
