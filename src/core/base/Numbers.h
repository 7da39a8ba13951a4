#pragma once
// Numbers read from and written as text, the one way the whole program does it.
// Every conversion between a typed text and a number goes through here, so that a
// figure typed in one window reads, rounds and prints the same in every other.

#include <QString>

#include <cmath>
#include <concepts>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>

namespace base {

// The leading number of a text: an optional sign, digits with at most one point,
// then an optional exponent (E or e, an optional sign, digits). Blanks (space, tab,
// line breaks) are skipped wherever they stand; reading stops at the first other
// character that cannot continue the number. A text that begins with no number
// reads 0: "12.5.3" -> 12.5, "10%" -> 10, "1,250" -> 1, "1E-05" -> 0.00001.
// A number too large for a double throws std::overflow_error("Overflow").
double val(const QString& text);

// The whole text as a number: blanks at either end are allowed, nothing else may
// follow or precede the number. Gives nothing for an empty text, a text that is
// not wholly a number, or a number too large for a double.
std::optional<double> parseNumber(const QString& text);

// As parseNumber, but an error: std::invalid_argument("Type mismatch") when the
// text is not a number, std::overflow_error("Overflow") when it is too large.
double toNumber(const QString& text);

// x rounded to n decimals (n >= 0). The decision is made on the exact binary value
// of x: only a value that is exactly halfway goes to the even neighbour (0.125 ->
// 0.12, 0.375 -> 0.38), and 2.675, which is stored just below the half, gives 2.67.
// A negative n throws std::invalid_argument.
double Round(double x, int n = 0);

// x with exactly `decimals` decimals, a point as separator, no grouping. An exact
// half (of the value as stored) rounds away from zero. A value that rounds to zero
// never shows a minus sign.
QString formatFixed(double x, int decimals);

// The "0.00" text: formatFixed(x, 2).
QString format00(double x);

// The plain text of a number: up to 15 significant digits, no trailing zeros, no
// grouping ("85", "53.55", "0", "0.333333333333333"). Below 0.0001 and from 10^15
// upwards in size it takes the exponent form: mantissa, "E", a sign and at least two
// exponent digits ("1E-05", "1.5E+15").
QString numText(double x);

// x itself, when a double holds it: an amount worked out past that (infinite or not a
// number) throws std::overflow_error("Overflow"), so that it is refused rather than
// shown as "Infinity" or stored as another figure.
inline double finite(double x)
{
    if (!std::isfinite(x))
        throw std::overflow_error("Overflow");
    return x;
}

// A number typed or stored as a whole number of type T, its fraction dropped as a
// cast drops it. A value that is not finite or that T cannot hold throws
// std::overflow_error("Overflow"), where a bare cast would be undefined.
template <std::signed_integral T = long>
T toWhole(double x)
{
    const double t = std::trunc(x);
    // -min is 2^(bits-1), exact as a double: one past the largest value of T
    constexpr double lowest = double(std::numeric_limits<T>::min());
    if (!(t >= lowest && t < -lowest))
        throw std::overflow_error("Overflow");
    return static_cast<T>(t);
}

// Each word (a run of characters between blanks) with its first character upper
// case and the rest lower case: "CEMENT MORTAR 1:4" -> "Cement Mortar 1:4".
QString properCase(const QString& text);

// The sum of the values from first to last, in that order.
double sumInOrder(std::span<const double> values);
double sumInOrder(std::initializer_list<double> values);

} // namespace base
