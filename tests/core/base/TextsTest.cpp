// Amounts in words and the stored form of the company texts.
#include "core/base/Codec.h"
#include "core/base/Words.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace base;

// Each entry pairs an amount with the exact text expected. Whole parts are grouped as thousand,
// lakh and crore. "and" follows Hundred only when the last two digits are ten or more: 105 has
// none, 110 has it. Hundredths are read digit by digit, so a trailing zero drops (2.10 gives
// "Point One") and a leading zero stays (2.05 gives "Zero Five"). A zero whole part writes no
// word, and every result starts with a space.
TEST(AmountInWords, WritesIndianGroupsAndReadsHundredthsDigitByDigit)
{
    const struct {
        double amount;
        const char* words;
    } cases[] = {
        {0, " Only"},
        {1, " One Only"},
        {14, " Fourteen Only"},
        {21, " Twenty One Only"},
        {100, " One Hundred Only"},
        {105, " One Hundred Five Only"},
        {110, " One Hundred and Ten Only"},
        {120, " One Hundred and Twenty Only"},
        {999, " Nine Hundred and Ninety Nine Only"},
        {1005, " One Thousand Five Only"},
        {21000, " Twenty One Thousand Only"},
        {100000, " One Lakh Only"},
        {2100000, " Twenty One Lakh Only"},
        {20000000, " Two Crore Only"},
        {2.5, " Two Point Five Only"},
        {2.50, " Two Point Five Only"},
        {2.05, " Two Point Zero Five Only"},
        {2.10, " Two Point One Only"},
        {2.01, " Two Point Zero One Only"},
        {0.5, " Point Five Only"},
        {456.75, " Four Hundred and Fifty Six Point Seven Five Only"},
        {120550.25, " One Lakh Twenty Thousand Five Hundred and Fifty Point Two Five Only"},
        {2345678.91,
         " Twenty Three Lakh Forty Five Thousand Six Hundred and Seventy Eight Point Nine One Only"},
        {999999999.99,
         " Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine Hundred and Ninety Nine"
         " Point Nine Nine Only"},
        {999999999,
         " Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine Hundred and Ninety Nine"
         " Only"},
        {1010101, " Ten Lakh Ten Thousand One Hundred One Only"},
        {0.125, " Point One Two Only"},         // 12.5 hundredths: the half goes to even
        {-0.0, " Only"},
        // Hundredths that come to 0 or to 100 once rounded.
        {2.001, " Two Only"},
        {0.004, " Only"},
        {2.999, " Three Only"},
        {9.999, " Ten Only"},
        {99999.996, " One Lakh Only"},
    };
    // Streaming the amount into the assertion labels whichever case fails.
    for (const auto& c : cases)
        EXPECT_EQ(amountInWords(c.amount).toStdString(), c.words) << c.amount;
}

// Each of these must throw std::domain_error rather than return text. That covers negatives,
// anything needing ten whole digits, infinity and NaN. Negative zero is not here because the first
// test accepts it.
TEST(AmountInWords, RefusesWhatItCannotWrite)
{
    // The last finite case shows rounding happens before the range check. 999999999.999 rounds to
    // 1000000000.00, which has ten whole digits.
    const double cases[] = {
        -1,
        -0.5,
        1e9,
        1234567890.5,
        999999999.999, // carries into a tenth digit
        std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    for (const double amount : cases)
        EXPECT_THROW(amountInWords(amount), std::domain_error) << amount;
}

namespace {

QString u(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Code points above U+FFFF are split into a high and low surrogate. Every other value goes in as
// one unit, including values inside the surrogate range, which then stand as lone surrogates.
QString fromCodePoints(std::initializer_list<char32_t> codes)
{
    QString s;
    for (const char32_t c : codes) {
        if (QChar::requiresSurrogates(c)) {
            s += QChar(QChar::highSurrogate(c));
            s += QChar(QChar::lowSurrogate(c));
        } else {
            s += QChar(char16_t(c));
        }
    }
    return s;
}

// The tests take printable to mean no whitespace, no control character, no U+FEFF, and well-formed
// UTF-16, so no lone surrogate. An empty string passes.
bool printableOnly(const QString& encoded)
{
    for (const QChar c : encoded) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c.unicode() == 0xFEFF)
            return false;
    }
    return encoded.isValidUtf16();
}

} // namespace

// Each pair is checked in both directions, so a change to either scrambleText or unscrambleText
// shows up here.
TEST(Codec, EncodedFormsStayFixed)
{
    // Stored company texts depend on these; they must never change.
    const struct {
        QString plain;
        QString encoded;
    } cases[] = {
        {u(u""), u(u"")},
        {u(u"A"), u(u"Y")},  // 65 + 23 + 1
        {u(u"AA"), u(u"Y[")}, // 65 + 23 + 1, 65 + 23 + 3
        // Past "~" the printable order goes on at U+00A1: "o" is 111 + 23 + 3 = 137,
        // eleven past "~", so U+00AB.
        {u(u"Corvantis"), u(u"[\u00AB\u00AF\u00B4\u00A1\u00AF\u00B6\u00AD\u00B8")},
        // Line breaks: CR at position 7 is 13 + 23 + 9 = 45 "-", LF is 10 + 23 + 11 = 44 ",".
        {u(u"Line 1\r\nLine 2"), u(u"d\u00A5\u00AB\u00A3>P-,o\u00AF\u00B6\u00AEH\\")},
        // Beyond Latin-1 the excluded blanks and surrogates are skipped over.
        {u(u"M\u00FCller \u20B9 \U0001F3D7"),
         u(u"e\u0138\u00A9\u00AA\u00A5\u00B3@\u210DC\U0001FC2F")},
        // Control characters early in a text land below "!" and take an escape.
        {u(u"\x01\x02 z~"), u(u"\U0010FFFD:\U0010FFFD=;\u00B8\u00BE")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scrambleText(c.plain), c.encoded) << c.plain.toStdString();
        EXPECT_EQ(unscrambleText(c.encoded), c.plain) << c.plain.toStdString();
    }
}

// The cases sit at the edges: empty and blank-only texts, tabs and CR/LF, NUL and other controls,
// non-BMP characters, the top of the code space, U+FEFF, U+3000, U+00A0, lone surrogates and a
// long repeat.
TEST(Codec, EveryTextRoundTripsAndEncodesToPrintableCharacters)
{
    const QString cases[] = {
        u(u""),
        u(u"ABC Builders Pvt. Ltd."),
        u(u"  padded  "),
        u(u" "),
        u(u"Line 1\r\nLine 2\r\n"),
        u(u"\t"),
        u(u"M\u00FCller & S\u00F6hne \u2014 \u20B9 5,00,000"),
        u(u"\u5EFA\u7BC9 \U0001F3D7 site"),
        u(u"\x01\x02\x03\x04\x05\x06\x07\x08"),
        QString(QChar(0)) + u(u"nul"),
        fromCodePoints({0x10FFFF, 0x10FFFD, 0x10FFFE, 0xFFFF, 0xFEFF, 0x3000, 0xA0}),
        QString(QChar(char16_t(0xD800))),                      // a lone high surrogate
        u(u"x") + QChar(char16_t(0xDC00)) + u(u"y"),           // a lone low surrogate
        QString(300, u'z'),
    };
    for (const QString& plain : cases) {
        const QString encoded = scrambleText(plain);
        EXPECT_TRUE(printableOnly(encoded)) << plain.toStdString();
        // Converting to UTF-8 and back keeps a QString unchanged only if it holds no lone
        // surrogate, so this checks that the encoded form can be stored as UTF-8.
        EXPECT_EQ(QString::fromUtf8(encoded.toUtf8()), encoded) << "survives UTF-8 storage";
        EXPECT_EQ(unscrambleText(encoded), plain) << plain.toStdString();
    }
}

TEST(Codec, EveryCodePointRoundTripsAtManyPositions)
{
    // All code points, in runs of 997 so that each meets many positions; surrogates
    // are left out here because adjacent ones would pair up (they are covered above).
    QString run;
    // run.size() counts UTF-16 units, so each code point above U+FFFF adds two to checked.
    qsizetype checked = 0;
    // Encodes the current run and requires printable output and an exact decode. It then adds the
    // run's length to checked and empties the run for the next batch.
    auto check = [&] {
        const QString encoded = scrambleText(run);
        ASSERT_TRUE(printableOnly(encoded));
        ASSERT_EQ(unscrambleText(encoded), run);
        checked += run.size();
        run.clear();
    };
    // char32_t can hold 0x110000, so the loop ends after U+10FFFF.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        run += fromCodePoints({c});
        if (run.size() >= 997)
            check();
    }
    // Checks whatever is left after the last full run of 997.
    check();
    EXPECT_GT(checked, 1100000);
}

// Printable ASCII plus CR and LF must encode one unit per character. The same character repeated
// must encode differently at neighbouring positions, which shows the output depends on position.
TEST(Codec, OrdinaryTextsKeepTheirLengthAndRepeatsDiffer)
{
    QString ordinary;
    for (int i = 0; i < 4; ++i)
        ordinary += u(u"The Quick Brown Fox, No. 42; (A-Z) & [a-z] {0-9} ~!@#$%^*_+=|\\/?<>'\"`\r\n");
    const QString encoded = scrambleText(ordinary);
    EXPECT_EQ(encoded.size(), ordinary.size());

    const QString same = scrambleText(QString(40, u'A'));
    ASSERT_EQ(same.size(), 40);
    // Starting at 1 compares each unit with the one before it; the message gives the 1-based
    // position.
    for (qsizetype i = 1; i < same.size(); ++i)
        EXPECT_NE(same.at(i), same.at(i - 1)) << "position " << i + 1;
}

// Leading and trailing whitespace is trimmed before decoding. Empty, blank-only and malformed
// inputs all give an empty QString rather than throwing.
TEST(Codec, DecodingTrimsAndRefusesWhatIsNoEncoding)
{
    const QString encoded = scrambleText(u(u"Corvantis Builders"));
    EXPECT_EQ(unscrambleText(u(u"  ") + encoded + u(u" \r\n")), u(u"Corvantis Builders"));
    EXPECT_EQ(unscrambleText(QString()), QString());
    EXPECT_EQ(unscrambleText(u(u"   ")), QString());

    const QString refused[] = {
        u(u"ab\x01" "cd"),                         // a control character
        u(u"ab cd"),                               // a blank inside
        u(u"ab\u007Fcd"),                          // delete
        u(u"ab\u00A0cd"),                          // no-break space
        u(u"abc\U0010FFFD"),                       // an escape with nothing after it
        u(u"ab\U0010FFFD\u00A0"),                  // an escape before a non-printable
        u(u"a") + QChar(char16_t(0xD800)) + u(u"b"), // a lone surrogate
    };
    // Every refused text must come back as an empty QString, not as partly decoded text.
    for (const QString& text : refused)
        EXPECT_EQ(unscrambleText(text), QString()) << text.toStdString();
}

// The result depends on where each character sits, so decoding from the second unit onwards does
// not give back the tail of the text.
TEST(Codec, DecodingPartOfATextGivesOtherCharacters)
{
    const QString encoded = scrambleText(u(u"HEADER LINE"));
    EXPECT_NE(unscrambleText(encoded.mid(1)), u(u"EADER LINE"));
}
