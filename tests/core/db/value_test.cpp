/*
 * Checks db::Value, the loosely typed cell value, together with the free helpers that parse and
 * format numbers and dates. The cases cover how each kind prints as text, how text is read back as
 * a number, a rounded whole number, a yes/no or a date, and how values pass through QVariant. They
 * also check when two values of different kinds count as equal, and how an error becomes a
 * message. Each table test runs every case and streams the value or input on failure, so a failing
 * row names itself.
 */
#include "core/db/Value.h"

#include <gtest/gtest.h>

#include <cmath>

using db::Value;

TEST(Value, TextOfEachKind)
{
    struct Case {
        Value v;
        const char* text;
    };
    // 0.1 + 0.2 prints as "0.3", so doubles print with limited significant digits.
    // 123456789012345.0 has fifteen digits and prints in full, while 1.5e15 switches to exponent
    // form. Small numbers go exponential at 1e-05 but stay plain at 0.0001.
    const Case cases[] = {
        {Value(), ""},
        {Value(42), "42"},
        {Value(-7LL), "-7"},
        {Value(12.5), "12.5"},
        {Value(100.0), "100"},
        {Value(0.1 + 0.2), "0.3"},
        {Value(1e-05), "1E-05"},
        {Value(0.0001), "0.0001"},
        {Value(1.5e15), "1.5E+15"},
        {Value(123456789012345.0), "123456789012345"},
        {Value(true), "True"},
        {Value(false), "False"},
        {Value("O'Brien"), "O'Brien"},
        {Value(QDate(2024, 3, 5)), "05-03-2024"},
        {Value(QDateTime(QDate(2024, 3, 5), QTime(9, 15, 0))), "05-03-2024 09:15:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.v.toString(), QString::fromUtf8(c.text)) << c.v;
}

TEST(Value, NumbersFromTexts)
{
    struct Case {
        const char* text;
        double number;
    };
    // Only the leading numeric part of a text counts, and spaces inside it are dropped: " 1 2"
    // reads as 12, "12.5.3" stops at the second dot, and "1E" without exponent digits keeps 1.
    // Text with no number reads as 0.
    const Case cases[] = {
        {"12.5abc", 12.5}, {"abc", 0}, {"", 0}, {" 1 2", 12}, {"1E-05", 0.00001}, {"12.5.3", 12.5},
        {"10%", 10},       {"-3", -3}, {"1E", 1}, {".5", 0.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Value(c.text).toDouble(), c.number) << c.text;
}

TEST(Value, WholeNumbersRoundHalvesToEven)
{
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Anything short
    // of a half, such as 2.4999, rounds down.
    const std::pair<double, long long> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {7.0, 7}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Value(in).toLongLong(), out) << in;
    // The text is first read as 41.6 and then rounded.
    EXPECT_EQ(Value("41.6").toLongLong(), 42);
    EXPECT_EQ(Value().toLongLong(), 0);
}

TEST(Value, AWholeNumberPastItsTypeIsAnOverflow)
{
    // The range check applies to the rounded result of the target type. A 64-bit value fits -9e18
    // but not -1e19, and a 32-bit int takes 2147483647 but not 3e9.
    EXPECT_THROW(Value(1e300).toLongLong(), std::overflow_error);
    EXPECT_THROW(Value("-1e19").toLongLong(), std::overflow_error);
    EXPECT_THROW(Value(3e9).toInt(), std::overflow_error);
    EXPECT_EQ(Value(2147483647.0).toInt(), 2147483647);
    EXPECT_EQ(Value(-9e18).toLongLong(), -9000000000000000000LL);
}

TEST(Value, YesNoOfEachKind)
{
    // Numbers are true when they are non-zero. Texts are true for "True", "yes" and "1", and false
    // for "False", "0" and any other word.
    const std::pair<Value, bool> cases[] = {
        {Value(), false},      {Value(0), false},   {Value(-1), true},     {Value(0.0), false},
        {Value(true), true},   {Value("True"), true}, {Value("yes"), true}, {Value("False"), false},
        {Value("1"), true},    {Value("0"), false}, {Value("abc"), false},
    };
    for (const auto& [v, b] : cases)
        EXPECT_EQ(v.toBool(), b) << v;
}

TEST(Value, WholeTextNumbers)
{
    struct Case {
        const char* text;
        bool isNumber;
        double number;
    };
    const Case cases[] = {
        {"12", true, 12},      {" 12 ", true, 12},  {"-.5", true, -0.5}, {"1e3", true, 1000},
        {"+7.25", true, 7.25}, {"12a", false, 0},   {"", false, 0},      {".", false, 0},
        {"1,000", false, 0},   {"+", false, 0},     {"1e", false, 0},    {"12 5", false, 0},
        {"abc", false, 0},     {"0x10", false, 0},  {"   ", false, 0},
    };
    for (const Case& c : cases) {
        // The -999 sentinel shows whether the output was written, but the output is checked only
        // when the parse succeeds.
        double out = -999;
        EXPECT_EQ(db::parseWholeNumber(QString::fromUtf8(c.text), out), c.isNumber) << c.text;
        if (c.isNumber) {
            EXPECT_DOUBLE_EQ(out, c.number) << c.text;
        }
    }
}

TEST(Value, ShortDates)
{
    struct Case {
        const char* text;
        QDate date;
    };
    // The short form is day-month-four-digit-year joined by dashes. Single-digit day and month are
    // accepted. An impossible day, another separator, a two-digit year or trailing text gives a
    // null QDate.
    const Case cases[] = {
        {"05-03-2024", QDate(2024, 3, 5)}, {"5-3-2024", QDate(2024, 3, 5)}, {" 31-12-1999 ", QDate(1999, 12, 31)},
        {"31-02-2024", QDate()},           {"2024-03-05", QDate()},         {"05/03/2024", QDate()},
        {"05-03-24", QDate()},             {"", QDate()},                   {"05-03-2024x", QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::parseShortDate(QString::fromUtf8(c.text)), c.date) << c.text;
    EXPECT_EQ(db::formatShortDate(QDate(2024, 3, 5)), QStringLiteral("05-03-2024"));
    EXPECT_EQ(db::parseShortDate(db::formatShortDate(QDate(1987, 11, 30))), QDate(1987, 11, 30));
}

TEST(Value, DateTextsADateColumnTakes)
{
    struct Case {
        const char* text;
        QDateTime when;
    };
    const QDate d(2024, 3, 5);
    // Date columns take the short form or the ISO form, optionally followed by a time after a
    // space or 'T'. A time without seconds reads as zero seconds. A bad month, a bad hour or a
    // word gives a null QDateTime.
    const Case cases[] = {
        {"05-03-2024", QDateTime(d, QTime(0, 0))},
        {"05-03-2024 10:20:30", QDateTime(d, QTime(10, 20, 30))},
        {"2024-03-05", QDateTime(d, QTime(0, 0))},
        {"2024-03-05 10:20:30", QDateTime(d, QTime(10, 20, 30))},
        {"2024-03-05T10:20", QDateTime(d, QTime(10, 20))},
        {"2024-13-05", QDateTime()},
        {"tomorrow", QDateTime()},
        {"05-03-2024 25:00:00", QDateTime()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::parseDateText(QString::fromUtf8(c.text)), c.when) << c.text;
    EXPECT_EQ(db::formatIsoDateTime(QDateTime(d, QTime(7, 8, 9))), QStringLiteral("2024-03-05 07:08:09"));
    EXPECT_EQ(Value("05-03-2024").toDate(), d);
}

TEST(Value, VariantsRoundTrip)
{
    const Value values[] = {Value(), Value(5), Value(2.25), Value("x"), Value(true), Value(QDate(2020, 1, 2))};
    for (const Value& v : values) {
        // A QVariant round trip must keep the kind as well as the value, because equality alone
        // would let 2.0 pass for 2.
        const Value back = Value::fromVariant(v.toVariant());
        EXPECT_EQ(back.type(), v.type()) << v;
        EXPECT_EQ(back, v);
    }
    EXPECT_EQ(Value::fromVariant(QVariant(QDate(2020, 1, 2))).type(), Value::Date);
    // An unsigned QVariant maps to the Integer kind.
    EXPECT_EQ(Value::fromVariant(QVariant(7u)).type(), Value::Integer);
    EXPECT_TRUE(Value::fromVariant(QVariant()).isNull());
}

TEST(Value, Equality)
{
    // Numbers of different kinds, and true against 1, compare by value. Text against a number does
    // not convert, so "1" differs from 1. Null equals only null, not zero or an empty text.
    EXPECT_EQ(Value(2), Value(2.0));
    EXPECT_EQ(Value(true), Value(1));
    EXPECT_NE(Value("a"), Value("A"));
    EXPECT_EQ(Value(), Value());
    EXPECT_NE(Value(), Value(0));
    EXPECT_NE(Value(), Value(""));
    EXPECT_NE(Value("1"), Value(1));
    // A null QDate and a null char pointer both build a null Value.
    EXPECT_TRUE(Value(QDate()).isNull());
    EXPECT_TRUE(Value(static_cast<const char*>(nullptr)).isNull());
}

TEST(Value, ErrorsDescribedForAMessage)
{
    // describe uses the db::Error description even through a std::exception reference, so it goes
    // by the dynamic type. Other exceptions give their what() text read as UTF-8.
    const db::Error fault(db::ErrTextTooLong, QString::fromUtf8("Le champ « Desc » est trop long."));
    EXPECT_EQ(db::describe(fault), fault.description());
    const std::exception& asBase = fault;
    EXPECT_EQ(db::describe(asBase), fault.description());
    EXPECT_EQ(db::describe(std::runtime_error("Überlauf")), QString::fromUtf8("Überlauf"));
}
