/*
 * Turns a money amount into English words with the Indian grouping. amountInWords prints the
 * amount as shortest fixed text and splits it at the point. It rounds the fraction to whole
 * hundredths, half to even, and carries a full hundred into the whole digits. readDigits then
 * reads up to nine whole digits: readPair handles crore, lakh and thousand, and its own code
 * handles the hundreds. readDigits runs again in decimal mode for the hundredths. word writes
 * every word, each with one blank before it.
 */
#include "core/base/Words.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace base {
namespace {

// Indexed directly by a value 0..19. "Zero" is reached only in decimal mode, when the tens digit
// of the hundredths is 0: 5 hundredths reads "Zero Five".
constexpr std::array<const char*, 20> kUnits = {
    "Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
    "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen",
    "Nineteen"};
// The two empty entries are never read, since both callers use kTens only for a two-digit value of
// 20 or more.
constexpr std::array<const char*, 10> kTens = {
    "", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

void word(std::string& out, const char* w)
{
    out += ' ';
    out += w;
}

// A two-digit group followed by its scale word (crore, lakh, thousand).
void readPair(std::string& out, int tens, int units, const char* scale)
{
    const int value = tens * 10 + units;
    if (value == 0)
        return;
    if (value < 20) {
        word(out, kUnits[std::size_t(value)]);
    } else {
        word(out, kTens[std::size_t(tens)]);
        if (units != 0)
            word(out, kUnits[std::size_t(units)]);
    }
    word(out, scale);
}

// Up to nine digits, grouped as crore, lakh, thousand and hundreds. In decimal mode
// the last two digits are read one by one ("Zero Five").
void readDigits(std::string& out, const std::string& digits, bool decimalMode)
{
    // The digits must number nine or fewer, which amountInWords checks for the whole part;
    // hundredths have at most two. "120550" pads to "000120550": pairs 00, 01 and 20, then
    // hundreds 550, giving "One Lakh Twenty Thousand Five Hundred and Fifty".
    const std::string padded = std::string(9 - digits.size(), '0') + digits;
    int d[9];
    for (int i = 0; i < 9; ++i)
        d[i] = padded[std::size_t(i)] - '0';
    readPair(out, d[0], d[1], "Crore");
    readPair(out, d[2], d[3], "Lakh");
    readPair(out, d[4], d[5], "Thousand");
    if (d[6] == 0 && d[7] == 0 && d[8] == 0)
        return;
    if (d[6] != 0) {
        word(out, kUnits[std::size_t(d[6])]);
        word(out, "Hundred");
        // "and" follows "Hundred" only when the tens digit is not zero, so 505 reads "Five Hundred
        // Five" and 550 reads "Five Hundred and Fifty".
        if (d[7] != 0)
            word(out, "and");
    }
    const int lastTwo = d[7] * 10 + d[8];
    if (lastTwo == 0)
        return;
    // A zero units digit is not read here, so 50 hundredths reads "Five" and 25 reads "Two Five".
    if (decimalMode) {
        word(out, kUnits[std::size_t(d[7])]);
        if (d[8] != 0)
            word(out, kUnits[std::size_t(d[8])]);
    } else if (lastTwo < 20) {
        word(out, kUnits[std::size_t(lastTwo)]);
    } else {
        word(out, kTens[std::size_t(d[7])]);
        if (d[8] != 0)
            word(out, kUnits[std::size_t(d[8])]);
    }
}

// Nearest whole number, an exact half to the even neighbour.
double roundHalfEven(double v)
{
    const double low = std::floor(v);
    const double diff = v - low;
    if (diff > 0.5)
        return low + 1;
    if (diff < 0.5)
        return low;
    // A tie goes to the even whole: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(low, 2.0) == 0.0 ? low : low + 1;
}

[[noreturn]] void cannotWrite()
{
    throw std::domain_error("The amount cannot be written in words.");
}

} // namespace

QString amountInWords(double amount)
{
    if (!std::isfinite(amount) || amount < 0)
        cannotWrite();
    if (amount == 0)
        amount = 0.0; // a negative zero reads as zero

    // The shortest text that reads back to the same number.
    std::array<char, 400> buf{};
    // Fixed format with no precision gives the shortest text that reads back to the amount; 400
    // characters hold even the largest double's 309 whole digits.
    const auto [ptr, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), amount,
                                         std::chars_format::fixed);
    if (ec != std::errc())
        cannotWrite();
    const std::string text(buf.data(), ptr);

    std::string intText = text;
    int hundredths = 0;
    const auto point = text.find('.');
    if (point != std::string::npos) {
        intText = text.substr(0, point);
        double intValue = 0;
        std::from_chars(intText.data(), intText.data() + intText.size(), intValue);
        // The fraction is taken from the double itself, not from the printed text, then scaled and
        // rounded: 120550.25 gives 25.
        hundredths = int(roundHalfEven((amount - intValue) * 100));
        // Adds one to the decimal text of the whole part by hand: "2" becomes "3" and "99" becomes
        // "100".
        if (hundredths == 100) {
            // The hundredths carry into the whole part: 2.999 is three.
            hundredths = 0;
            std::string carried = intText;
            auto it = carried.rbegin();
            for (; it != carried.rend() && *it == '9'; ++it)
                *it = '0';
            if (it == carried.rend())
                carried.insert(carried.begin(), '1');
            else
                ++*it;
            intText = carried;
        }
    }
    // Checked after the carry, so 999999999.999 becomes ten digits and is refused.
    if (intText.size() > 9)
        cannotWrite();

    std::string out;
    readDigits(out, intText, false);
    if (hundredths != 0) {
        word(out, "Point");
        readDigits(out, std::to_string(hundredths), true);
    }
    word(out, "Only");
    return QString::fromLatin1(out);
}

} // namespace base
