// The pattern matcher behind the opening types' frame-length rule.
#include "masters/NamePattern.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    const char* pattern;
    bool matches;
};

const Case cases[] = {
    // the four patterns of the rule
    {"MD1", "[MD]D*", true},
    {"DD", "[MD]D*", true},
    {"D1", "[MD]D*", false},
    {"md1", "[MD]D*", false},      // letter case counts
    {"D1", "D*", true},
    {"D", "D*", true},
    {"DW1", "D*", true},
    {"d1", "D*", false},
    {"AW1", "A*[WV]#", true},
    {"ARCH V9", "A*[WV]#", true},
    {"AW", "A*[WV]#", false},      // no digit after the letter
    {"AW12", "A*[WV]#", false},    // one digit only, at the end
    {"W2", "*[WV]#", true},
    {"V3", "*[WV]#", true},
    {"BIG W2", "*[WV]#", true},
    {"W", "*[WV]#", false},
    {"OPENING", "*[WV]#", false},
    {"W2X", "*[WV]#", false},
    {"w2", "*[WV]#", false},
    // the pieces on their own
    {"", "*", true},
    {"", "", true},
    {"A", "", false},
    {"", "#", false},
    {"7", "#", true},
    {"x", "#", false},
    {"A*B", "A*B", true},          // a star in the name is a character like any other
    {"AXXB", "A*B", true},
    {"AB", "A**B", true},
    {"ABAB", "*AB", true},
    {"ABA", "*AB", false},
    {"B", "[AB]", true},
    {"C", "[AB]", false},
    {"[A", "[A", true},            // an unclosed bracket stands for itself
    {"A#", "A#", false},
    {"A1", "A#", true},
    {"Q", "[]", false},            // an empty list takes nothing
};

} // namespace

TEST(NamePattern, MatchesTheWholeNameByStarsDigitsAndLists)
{
    for (const Case& c : cases)
        EXPECT_EQ(matchesPattern(QString::fromLatin1(c.name), QString::fromLatin1(c.pattern)), c.matches)
            << '"' << c.name << "\" against \"" << c.pattern << '"';
}

TEST(NamePattern, ALongNameAgainstManyStarsEndsQuickly)
{
    // backtracking over every star would take years here
    const QString name = QString(5000, QLatin1Char('A')) + QLatin1Char('B');
    EXPECT_FALSE(matchesPattern(name, QStringLiteral("*A*A*A*A*A*A*A*A*C")));
    EXPECT_TRUE(matchesPattern(name, QStringLiteral("*A*A*A*A*A*A*A*A*B")));
}

TEST(NamePattern, TheFrameLengthFollowsTheFirstRuleTheNameMatches)
{
    struct Frame {
        const char* name;
        double l, h;
        std::optional<double> length;
    };
    const Frame frames[] = {
        {"DD1", 1.2, 2.1, 2 * 2.1 + 2 * 1.2},
        {"MD", 1.2, 2.1, 2 * 2.1 + 2 * 1.2},
        {"D1", 1.2, 2.1, 1.2 + 2 * 2.1},
        {"DW1", 1.2, 2.1, 1.2 + 2 * 2.1},        // a door before any window
        {"AW2", 1.2, 1.5, 2 * 1.2 + 3 * 1.5 + 3.14 * 1.2 / 2},
        {"KW3", 1, 1.2, 2 * 1 + 4 * 1.2},
        {"V0", 1, 1, 2 * 1 + 1 * 1},
        {"dd1", 1.2, 2.1, std::nullopt},         // letter case counts
        {"aw2", 1.2, 1.5, std::nullopt},
        {"AW", 1.2, 1.5, std::nullopt},          // no final digit
        {"", 1, 1, std::nullopt},
    };
    for (const Frame& f : frames) {
        const std::optional<double> got = frameLengthByName(QString::fromLatin1(f.name), f.l, f.h);
        ASSERT_EQ(got.has_value(), f.length.has_value()) << f.name;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *f.length) << f.name;
        }
    }
}
