// Reading, rounding and writing numbers: the rules every window relies on.
#include "core/base/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

using namespace base;

// Blanks, tabs and line ends are skipped inside the number, so " 1 2 . 5 " reads 12.5; reading
// stops at the first other character, so "1,250" gives 1 and "12.5.3" stops at its second point.
// An exponent without digits is dropped ("1E-" gives 1), and its digits end at a point ("1E2.5"
// gives 100).
TEST(Val, ReadsTheLeadingNumberOfAText)
{
    const struct {
        const char16_t* text;
        double value;
    } cases[] = {
        {u"12.5.3", 12.5},
        {u"10%", 10},
        {u"1,250", 1},
        {u"1E-05", 0.00001},
        {u"", 0},
        {u"abc", 0},
        {u"x12", 0},
        {u"12abc", 12},
        {u" 1 2 . 5 ", 12.5},
        {u"\t7\r\n", 7},
        {u"-5", -5},
        {u"- 5", -5},
        {u"+5", 5},
        {u"--5", 0},
        {u"5-3", 5},
        {u".5", 0.5},
        {u"-.5", -0.5},
        {u"5.", 5},
        {u".", 0},
        {u"-", 0},
        {u"1e3", 1000},
        {u"1E+2x", 100},
        {u"1E 0 2", 100},
        {u"1E", 1},
        {u"1E-", 1},
        {u"1E2.5", 100},
        {u"2.5E-1", 0.25},
        {u"E5", 0},
        {u"0012.50", 12.5},
        {u"1E-400", 0},
        {u"1E-99999999999999999999", 0},
        {u"0E99999999999999999999", 0},
        {u"123456789012345678901234567890", 123456789012345678901234567890.0},
    };
    // EXPECT_EQ compares the doubles exactly, so each expected value must be the very double the
    // text reads to.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(val(text), c.value) << text.toStdString();
    }
}

// -0.0 compares equal to 0.0, so signbit is what shows that an underflowing negative comes back as
// +0.
TEST(Val, ATinyNegativeReadsAsPlainZero)
{
    const double v = val(QStringLiteral("-1E-400"));
    EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(std::signbit(v));
}

// Four hundred nines overflow with no exponent at all; the check is on the value read, not on how
// it is written.
TEST(Val, ANumberBeyondTheRangeOfADoubleIsAnOverflow)
{
    EXPECT_THROW(val(QStringLiteral("1E400")), std::overflow_error);
    EXPECT_THROW(val(QStringLiteral("-1E99999999999999999999")), std::overflow_error);
    EXPECT_THROW(val(QString(400, u'9')), std::overflow_error);
    // If this call did not throw, the EXPECT_THROW above has already failed, so the try only
    // checks the message.
    try {
        val(QStringLiteral("1E400"));
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "Overflow");
    }
}

// Unlike val, the whole text must be one number, with blanks allowed only around it. Out of range
// is nullopt rather than an exception, while "1E-400" underflows to 0 and is taken.
TEST(ParseNumber, TakesOnlyAWholeNumber)
{
    const struct {
        const char16_t* text;
        std::optional<double> value;
    } cases[] = {
        {u"12.5", 12.5},
        {u" 12.5 ", 12.5},
        {u"-3", -3},
        {u"+3", 3},
        {u"1E-05", 0.00001},
        {u"2.5e3", 2500},
        {u".5", 0.5},
        {u"5.", 5},
        {u"0", 0},
        {u"1E-400", 0},
        {u"", std::nullopt},
        {u"  ", std::nullopt},
        {u"12.5.3", std::nullopt},
        {u"10%", std::nullopt},
        {u"1,250", std::nullopt},
        {u"1 2", std::nullopt},
        {u"- 3", std::nullopt},
        {u"1E", std::nullopt},
        {u"1E+", std::nullopt},
        {u"-", std::nullopt},
        {u".", std::nullopt},
        {u"abc", std::nullopt},
        {u"--1", std::nullopt},
        {u"1E400", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(parseNumber(text), c.value) << text.toStdString();
    }
}

// An empty text is a type mismatch, not zero as val would give, and a number too large for a
// double is told apart as an overflow.
TEST(ToNumber, SaysWhyATextIsRefused)
{
    EXPECT_EQ(toNumber(QStringLiteral(" 7 ")), 7.0);
    try {
        toNumber(QStringLiteral("7a"));
        // Reached only when toNumber returns instead of throwing.
        ADD_FAILURE() << "no error for 7a";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Type mismatch");
    }
    EXPECT_THROW(toNumber(QString()), std::invalid_argument);
    try {
        toNumber(QStringLiteral("1E400"));
        ADD_FAILURE() << "no error for 1E400";
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "Overflow");
    }
}

// Ties go to the even neighbour, but only a stored value exactly halfway is a tie: 0.125 is exact
// and gives 0.12, while 2.675 is stored as 2.67499999… and 8.345 just above the half, so they go
// down and up. 4503599627370495.5 is 2^52 − 0.5, held exactly, and rounds to the even
// 4503599627370496.
TEST(Round, DecidesOnTheExactStoredValue)
{
    const struct {
        double x;
        int n;
        double expected;
    } cases[] = {
        {0.125, 2, 0.12},     // exactly half: to the even neighbour
        {0.375, 2, 0.38},     // exactly half: to the even neighbour
        {2.675, 2, 2.67},     // stored just below the half
        {8.345, 2, 8.35},     // stored just above the half: up, although 4 is even
        {1.005, 2, 1.0},      // stored just below the half
        {0.285, 2, 0.28},     // stored just below the half
        {1.15, 1, 1.1},       // stored just below the half
        {2.5, 0, 2},
        {3.5, 0, 4},
        {0.5, 0, 0},
        {1.5, 0, 2},
        {-2.5, 0, -2},
        {-0.125, 2, -0.12},
        {-2.675, 2, -2.67},
        {1234.5678, 2, 1234.57},
        {53.55, 2, 53.55},
        {0.1 + 0.2, 2, 0.3},
        {123.456, 0, 123},
        {0.0001, 2, 0},
        {1e20, 2, 1e20},
        {4503599627370495.5, 0, 4503599627370496}, // 2^52 - 0.5: half, to even
        {9007199254740991.0, 2, 9007199254740991.0},
        {5e-324, 2, 0},
        {0.3, 20, 0.3},
        {7.0, 3, 7.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.x, c.n), c.expected) << c.x << " to " << c.n;
}

// NaN and infinity pass through unchanged, -0.001 rounds to +0 rather than -0, and negative places
// are refused with invalid_argument.
TEST(Round, LeavesNonFiniteValuesAndRefusesNegativePlaces)
{
    EXPECT_TRUE(std::isnan(Round(std::numeric_limits<double>::quiet_NaN(), 2)));
    EXPECT_EQ(Round(std::numeric_limits<double>::infinity(), 2), std::numeric_limits<double>::infinity());
    EXPECT_FALSE(std::signbit(Round(-0.001, 2)));
    EXPECT_THROW(Round(1.0, -1), std::invalid_argument);
}

// Unlike Round, an exact half goes away from zero, so 0.125 writes "0.13" where Round gives 0.12.
// A value stored just below the half still goes down (2.675 gives "2.67"), a result that rounds to
// zero loses its minus sign ("0.00" for -0.001), a carry adds a digit (9.999 gives "10.00"), and
// 1e20 is written in full with no exponent.
TEST(FormatFixed, RoundsAnExactHalfAwayFromZero)
{
    const struct {
        double x;
        int decimals;
        const char* text;
    } cases[] = {
        {0.125, 2, "0.13"},
        {0.375, 2, "0.38"},
        {2.675, 2, "2.67"}, // stored just below the half
        {0.995, 2, "0.99"}, // stored just below the half
        {0.005, 2, "0.01"},
        {-0.005, 2, "-0.01"},
        {-0.125, 2, "-0.13"},
        {0, 2, "0.00"},
        {85, 2, "85.00"},
        {53.55, 2, "53.55"},
        {-1.5, 2, "-1.50"},
        {-0.001, 2, "0.00"},
        {1e-10, 2, "0.00"},
        {1.0 / 3, 2, "0.33"},
        {1234567.891, 2, "1234567.89"},
        {9.999, 2, "10.00"},
        {1e20, 2, "100000000000000000000.00"},
        {0.0005, 3, "0.001"},
        {12.3456, 3, "12.346"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.4, 0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFixed(c.x, c.decimals).toStdString(), c.text) << c.x;
    // format00 writes these two values with two decimals, as formatFixed does.
    EXPECT_EQ(format00(0.125).toStdString(), "0.13");
    EXPECT_EQ(format00(7).toStdString(), "7.00");
}

// At most fifteen significant digits, trailing zeros dropped. The exponent form, with E, a sign
// and at least two digits, is used below 0.0001 and from 10^15 up: 0.00012345 stays plain while
// 0.00009 becomes "9E-05". The test is on the rounded value: 999999999999999.9 becomes
// 1000000000000000 at fifteen digits and so takes the exponent.
TEST(NumText, ShortestFormWithAnExponentOnlyForTinyAndHugeValues)
{
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {85, "85"},
        {53.55, "53.55"},
        {0, "0"},
        {-0.0, "0"},
        {-12.5, "-12.5"},
        {100, "100"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.00001, "1E-05"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00009, "9E-05"},
        {1.5e-7, "1.5E-07"},
        {-2.5e-5, "-2.5E-05"},
        {1e-300, "1E-300"},
        {1e14, "100000000000000"},
        {999999999999999, "999999999999999"},
        {999999999999999.9, "1E+15"}, // fifteen digits make it 10^15
        {1e15, "1E+15"},
        {1.5e15, "1.5E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e100, "1E+100"},
        {1234567.125, "1234567.125"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numText(c.x).toStdString(), c.text) << c.x;
    // Non-finite values are written as words rather than digits.
    EXPECT_EQ(numText(std::numeric_limits<double>::infinity()).toStdString(), "Infinity");
    EXPECT_EQ(numText(-std::numeric_limits<double>::infinity()).toStdString(), "-Infinity");
    EXPECT_EQ(numText(std::numeric_limits<double>::quiet_NaN()).toStdString(), "NaN");
}

// Each of these has at most fifteen significant digits, so the text reads back through val to the
// very same double.
TEST(NumText, ReadsBackThroughVal)
{
    for (const double x : {85.0, 53.55, 0.00001, 1.5e15, -2.5e-5, 1234567.125})
        EXPECT_EQ(val(numText(x)), x) << x;
}

// Every finite double is written as a text that reads back, to the same fifteen
// significant digits: the largest doubles included, whose rounding would pass the
// largest double.
TEST(NumText, ExtremeValuesReadBackToTheirFifteenDigits)
{
    // The largest double, 1.7976931348623157e308, would round up at fifteen digits to
    // 1.79769313486232E+308, which no double holds; the expected text below ends in 231, so that
    // digit is cut down instead.
    const double max = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double normalMin = std::numeric_limits<double>::min();
    const double values[] = {
        max, -max, std::nextafter(max, 0.0), -std::nextafter(std::nextafter(max, 0.0), 0.0),
        1.797693134862315e308, -1.7976931348623151e308, 1e308,
        normalMin, -normalMin, tiny, -tiny, 1e-320, -0.0,
        1e-5, 1e15, -1e15, 0.1 + 0.2, 999999999999999.9, 9.99999999999999949e-5, 123456789012345678.0,
    };
    for (const double x : values) {
        const QString text = numText(x);
        const std::optional<double> back = parseNumber(text);
        ASSERT_TRUE(back.has_value()) << x << " wrote " << text.toStdString();
        EXPECT_TRUE(std::isfinite(*back)) << text.toStdString();
        // Writing the read-back value again gives the same text, so a second save and load changes
        // nothing.
        EXPECT_EQ(numText(*back), text) << x;
        // A relative bound of 1e-14 is what fifteen digits keep. For the subnormals, fabs(x)*1e-14
        // underflows to zero, so they must read back exactly.
        EXPECT_LE(std::fabs(*back - x), std::fabs(x) * 1e-14) << x << " wrote " << text.toStdString();
    }
    EXPECT_EQ(numText(max).toStdString(), "1.79769313486231E+308");
    EXPECT_EQ(numText(-max).toStdString(), "-1.79769313486231E+308");
}

// Only whitespace (space, tab, CR, LF) starts a word, and every other letter is lowered, so
// "o'BRIEN" gives "O'brien" and "r.c.c." gives "R.c.c.". A surrogate pair counts as one character.
TEST(ProperCase, CapitalisesTheFirstCharacterOfEachWord)
{
    const struct {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {u"CEMENT MORTAR 1:4", u"Cement Mortar 1:4"},
        {u"rcc  work", u"Rcc  Work"},
        {u" leading blank", u" Leading Blank"},
        {u"", u""},
        {u"a", u"A"},
        {u"o'BRIEN", u"O'brien"},
        {u"r.c.c. (1:2:4)", u"R.c.c. (1:2:4)"},
        {u"line one\r\nline two", u"Line One\r\nLine Two"},
        {u"tab\tsep", u"Tab\tSep"},
        {u"\u00C9COLE \u00FCBER", u"\u00C9cole \u00DCber"},
        {u"\U00010428\U00010428 x", u"\U00010400\U00010428 X"}, // a letter outside the 16-bit range
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(properCase(text), QString::fromUtf16(c.expected)) << text.toStdString();
    }
}

TEST(SumInOrder, AddsFromFirstToLast)
{
    // Floating-point addition depends on order; the helper keeps the given one.
    EXPECT_EQ(sumInOrder({0.1, 0.2, 0.3}), (0.1 + 0.2) + 0.3);
    // (0.1+0.2)+0.3 and (0.3+0.2)+0.1 differ in their last bit, which the next line relies on.
    EXPECT_EQ(sumInOrder({0.3, 0.2, 0.1}), (0.3 + 0.2) + 0.1);
    EXPECT_NE(sumInOrder({0.1, 0.2, 0.3}), sumInOrder({0.3, 0.2, 0.1}));
    // An empty list adds to zero.
    EXPECT_EQ(sumInOrder({}), 0.0);
}

TEST(Finite, GivesTheNumberAndRefusesWhatADoubleDoesNotHold)
{
    // 1e308 + 1e308 overflows to infinity, so it is refused along with the other non-finite
    // values.
    EXPECT_EQ(base::finite(-1.5e308), -1.5e308);
    EXPECT_EQ(base::finite(0.0), 0.0);
    for (const double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(), 1e308 + 1e308})
        EXPECT_THROW(base::finite(x), std::overflow_error) << x;
}

// The fraction is dropped toward zero before the range is checked, so 2147483647.5 still fits an
// int. The literal 9007199254740993.0 is stored as 2^53 = 9007199254740992, because doubles above
// 2^53 hold only even integers. The default target type is long.
TEST(ToWhole, DropsTheFractionAndRefusesWhatDoesNotFit)
{
    EXPECT_EQ(base::toWhole(1.9), 1L);
    EXPECT_EQ(base::toWhole(-1.9), -1L);
    EXPECT_EQ(base::toWhole(0.0), 0L);
    EXPECT_EQ(base::toWhole<int>(2147483647.5), 2147483647);
    EXPECT_EQ(base::toWhole<int>(-2147483648.0), -2147483647 - 1);
    EXPECT_EQ(base::toWhole<long long>(-9223372036854775808.0), std::numeric_limits<long long>::min());
    EXPECT_EQ(base::toWhole<long long>(9007199254740993.0), 9007199254740992LL);
    const struct {
        double x;
        bool fitsInt, fitsLong;
    } cases[] = {
        {1e300, false, false},
        {-1e300, false, false},
        {9223372036854775808.0, false, false},
        {2147483648.0, false, true},
        {-2147483649.0, false, true},
        {std::numeric_limits<double>::infinity(), false, false},
        {-std::numeric_limits<double>::infinity(), false, false},
        {std::numeric_limits<double>::quiet_NaN(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        if (c.fitsInt)
            EXPECT_NO_THROW(base::toWhole<int>(c.x));
        else
            EXPECT_THROW(base::toWhole<int>(c.x), std::overflow_error);
        if (c.fitsLong)
            EXPECT_NO_THROW(base::toWhole<long>(c.x));
        else
            EXPECT_THROW(base::toWhole<long>(c.x), std::overflow_error);
    }
    // val reads 1e300 without trouble; toWhole is what refuses it, with the same "Overflow" text
    // that val's own overflow carries.
    QString what;
    try {
        base::toWhole(base::val(QStringLiteral("1e300")));
    } catch (const std::overflow_error& e) {
        what = QString::fromUtf8(e.what());
    }
    EXPECT_EQ(what, QStringLiteral("Overflow"));
}
