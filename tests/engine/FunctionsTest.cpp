// The report formulas' own vocabulary: Round, if ... then ... else, IsNull, ToText, Val
// and '&', how an empty value goes through a report's arithmetic, and what is refused.
#include "engine/Formula.h"
#include "EngineTest.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <ctime>
#include <optional>

using report::CompiledFormula;
using report::Formula;
using report::FormulaError;

namespace {

// One row as a report's formula fields see it.
struct ReportRow : report::EvalContext {
    std::vector<std::pair<QString, db::Value>> values{
        {"W.Qty", db::Value(2.5)}, {"W.Rate", db::Value()},     {"W.Desc", db::Value(QString("Brick work"))},
        {"W.Unit", db::Value()},   {"W.Code", db::Value(QString("12.5 m"))}, {"W.Zero", db::Value(0.0)},
        {"W.Big", db::Value(1234.5)}};
    const db::Value& field(int slot) const override { return values[slot].second; }
    db::Value formulaField(int) const override { return {}; }
    db::Value total(int) const override { return {}; }
    bool reportArithmetic() const override { return true; }
    int slotOf(const QString& t, const QString& c) const
    {
        for (int i = 0; i < int(values.size()); ++i)
            if (report::compareNoCase(values[i].first, t + "." + c) == 0) return i;
        throw FormulaError("unknown field " + t + "." + c);
    }
    db::Value eval(const QString& text) const
    {
        CompiledFormula f(Formula::parse(text), [&](const QString& t, const QString& c) { return slotOf(t, c); });
        return f.value(*this);
    }
};

// The process's local time zone is `zone` while this lives, and what it was after.
class LocalZone {
public:
    explicit LocalZone(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), was_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        if (had_) qputenv("TZ", was_);
        else qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    bool had_;
    QByteArray was_;
};

// What a value prints as: "(null)" for an empty value.
QString shown(const db::Value& v)
{
    if (v.isNull()) return "(null)";
    if (v.type() == db::Value::Bool) return v.boolValue() ? "True" : "False";
    return report::formatValue(v, {});
}

} // namespace

TEST(ReportFunctions, EachFunctionGivesTheReportPlatformsResult)
{
    const struct {
        const char* formula;
        const char* result;
    } cases[] = {
        // half to even on the binary value: 0.125 and 0.375 are exact halves
        {"Round(0.125, 2)", "0.12"},
        {"Round(0.375, 2)", "0.38"},
        {"Round(2.675, 2)", "2.67"}, // stored just below the half
        {"Round(2.5)", "2"},
        {"Round({W.Qty} * 3.05, 1)", "7.6"},
        {"Round({W.Big}, -2)", "1200"},
        {"Round({W.Big}, -1)", "1230"},
        {"Round({W.Big}, -400)", "0"},
        {"Round(0.125, 400)", "0.125"},
        {"Round(0.125, 1E+300)", "0.125"},
        // as the number prints: an exact half away from zero
        {"RoundShown(0.125, 2)", "0.13"},
        {"RoundShown(-0.125, 2)", "-0.13"},
        {"RoundShown(2.675, 2)", "2.67"},
        {"RoundShown(2.5)", "3"},
        {"RoundShown(0.5 * 20.25, 2)", "10.13"},
        {"RoundShown({W.Big}, -1)", "1230"},
        {"RoundShown(0.125, 400)", "0.125"},
        {"RoundShown({W.Rate}, 2)", "(null)"},
        {"Round({W.Rate}, 2)", "(null)"},
        {"if {W.Qty} > 2 then 'many' else 'few'", "many"},
        {"if {W.Rate} > 2 then 'many' else 'few'", "few"},
        {"if {W.Qty} > 9 then 1", "(null)"},
        {"if IsNull({W.Rate}) then '' else ToText({W.Rate})", ""},
        {"IsNull({W.Rate})", "True"},
        {"IsNull({W.Qty})", "False"},
        {"ToText({W.Big})", "1,234.50"},
        {"ToText({W.Big}, '0.000')", "1234.500"},
        {"ToText({W.Big}, 0)", "1,235"},
        {"ToText({W.Big}, 3)", "1,234.500"},
        {"ToText({W.Big}, -1)", "1,235"},
        {"ToText({W.Desc})", "Brick work"},
        {"ToText(Date(2009, 3, 8), 'dd-MM-yyyy')", "08-03-2009"},
        {"ToText({W.Rate})", ""},
        {"Val({W.Code})", "12.5"},
        {"Val('abc')", "0"},
        {"Val('')", "0"},
        {"Val({W.Rate})", "(null)"},
        {"{W.Desc} & ' (' & {W.Qty} & ')'", "Brick work (2.5)"},
        {"{W.Desc} & {W.Unit}", "Brick work"},
        {"'Rs. ' & ToText({W.Qty} * 2)", "Rs. 5.00"},
        // an empty value stays empty in arithmetic
        {"{W.Qty} * {W.Rate}", "(null)"},
        {"{W.Rate} + 1", "(null)"},
        {"-{W.Rate}", "(null)"},
        {"{W.Rate} / 2", "(null)"},
        {"{W.Qty} * 2", "5"},
        {"{W.Desc} + {W.Unit}", "Brick work"}, // a text join still skips it
    };
    const ReportRow row;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(shown(row.eval(c.formula)), QString(c.result));
    }
}

// A figure under a mask: grouped where the mask has a comma, to its decimals, with the
// mask's text before and after it kept.
TEST(ReportFunctions, FiguresFollowTheirMasks)
{
    const struct {
        double value;
        const char* mask;
        const char* text;
    } cases[] = {
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1234567.891, "#,##0.00", "-1,234,567.89"},
        {-123.4, "#,##0.00", "-123.40"},
        {999.999, "#,##0.00", "1,000.00"},
        {0, "#,##0.00", "0.00"},
        {123456, "#,##0", "123,456"},
        {-1234.5678, "#,##0.000", "-1,234.568"},
        {1234567.5, "0.00", "1234567.50"},
        {1234.5, "Rs #,##0.00 only", "Rs 1,234.50 only"},
        {1234.5, "Rs. #,##0.00", "Rs. 1,234.50"},
        {1234.5, "#,##0.00 Rs., net", "1,234.50 Rs., net"},
        {12, "0", "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::formatValue(db::Value(c.value), QString::fromLatin1(c.mask)), QString::fromLatin1(c.text))
            << c.value << ' ' << c.mask;
}

// A date under a mask prints its day and time as stored; without a mask, a day at
// midnight prints as a short date and another time with it.
TEST(ReportFunctions, DatesFollowTheirMasks)
{
    const struct {
        QDate day;
        QTime time;
        const char* mask;
        const char* text;
        const char* zone = nullptr; // the local zone the case needs
    } cases[] = {
        {QDate(2009, 3, 8), QTime(0, 0), "dd-MM-yyyy", "08-03-2009"},
        {QDate(2009, 3, 8), QTime(0, 0), "d/M/yy", "8/3/09"},
        {QDate(2009, 12, 31), QTime(0, 0), "dd MMM yyyy", "31 Dec 2009"},
        {QDate(2009, 3, 8), QTime(2, 30, 5), "dd-MM-yyyy hh:mm:ss", "08-03-2009 02:30:05"},
        // a time the zone's clocks skip that night prints as stored
        {QDate(2009, 3, 29), QTime(2, 30), "dd-MM-yyyy HH:mm", "29-03-2009 02:30", "Europe/Berlin"},
        {QDate(2009, 3, 8), QTime(18, 5), "h:mm ap", "6:05 pm"},
        {QDate(2009, 3, 8), QTime(0, 0), "", "08-03-2009"},
        {QDate(2009, 3, 8), QTime(9, 15), "", "08-03-2009 09:15:00"},
    };
    for (const auto& c : cases) {
        std::optional<LocalZone> zone;
        if (c.zone) {
            zone.emplace(c.zone);
            // the zone skips that time, or the case shows nothing
            const QDateTime local(c.day, c.time);
            ASSERT_TRUE(!local.isValid() || local.time() != c.time) << c.zone;
        }
        EXPECT_EQ(report::formatValue(db::Value(c.day, c.time), QString::fromLatin1(c.mask)), QString::fromLatin1(c.text))
            << c.mask;
    }
}

// Sorting compares dates by day and then by time, and a date with a date text as dates.
TEST(ReportFunctions, DatesCompareByDayThenTime)
{
    const db::Value morning(QDate(2009, 3, 8), QTime(9, 0)), evening(QDate(2009, 3, 8), QTime(18, 30));
    const db::Value day(QDate(2009, 3, 8)), nextDay(QDate(2009, 3, 9)), lastYear(QDate(2008, 12, 31), QTime(23, 59));
    const struct {
        db::Value a, b;
        int order;
    } cases[] = {
        {morning, evening, -1}, {evening, morning, 1},  {day, morning, -1},       {morning, morning, 0},
        {evening, nextDay, -1}, {lastYear, day, -1},    {nextDay, lastYear, 1},   {db::Value(), day, -1},
        {day, db::Value("08-03-2009"), 0}, {db::Value("09-03-2009"), day, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::compareValues(c.a, c.b), c.order) << c.a.toString().toStdString() << " / " << c.b.toString().toStdString();
}

TEST(ReportFunctions, DivisionByZeroInAReportFormulaIsAnError)
{
    const ReportRow row;
    for (const char* f : {"{W.Qty} / 0", "{W.Qty} / {W.Zero}", "Round(1 / ({W.Qty} - 2.5), 2)"}) {
        SCOPED_TRACE(f);
        try {
            row.eval(f);
            ADD_FAILURE() << "no error";
        } catch (const report::Error& e) {
            EXPECT_EQ(e.description(), "Division by zero.");
        }
    }
}

TEST(ReportFunctions, BadCallsAreRefusedWithTheirPosition)
{
    const struct {
        const char* formula;
        int position; // 0-based
        const char* says;
    } cases[] = {
        {"Sqrt({W.Qty})", 0, "'Sqrt' is not a known function"},
        {"1 + Rond(2)", 4, "'Rond' is not a known function"},
        {"Round()", 6, "Round takes 1 to 2 arguments, not 0"},
        {"Round(1, 2, 3)", 12, "Round takes 1 to 2 arguments, not 3"},
        {"IsNull({W.Qty}, 1)", 16, "IsNull takes 1 argument(s), not 2"},
        {"Val()", 4, "Val takes 1 argument(s), not 0"},
        {"Round('abc', 2)", 6, "type mismatch: Round needs a number, not a text"},
        {"Round(1, 'x')", 9, "type mismatch: the places of Round are a number, not a text"},
        {"RoundShown('abc', 2)", 11, "type mismatch: RoundShown needs a number, not a text"},
        {"Val(12)", 4, "type mismatch: Val needs a text, not a number"},
        {"ToText(1, true)", 10, "type mismatch: the format of ToText is a text or a number of decimals, not a yes/no value"},
        {"if {W.Qty} > 1 then 1 else 'x'", 22, "type mismatch: the 'else' value must be of the kind"},
        {"if 5 then 1 else 2", 3, "type mismatch: 'if' needs a condition, not a number"},
        {"IsNull(5)", 7, "IsNull needs a field"},
        {"if {W.Qty} > 1 'x'", 15, "'then' is expected"},
        {"Round(1, 2", 10, "')' is expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        try {
            Formula::parse(c.formula);
            ADD_FAILURE() << "parsed";
        } catch (const FormulaError& e) {
            EXPECT_EQ(e.position(), c.position);
            EXPECT_TRUE(e.description().contains(c.says)) << e.description().toStdString();
        }
    }
}

TEST(ReportFunctions, CanonicalTextReadsBackToTheSameTree)
{
    const struct {
        const char* text;
        const char* canonical;
    } cases[] = {
        {"round({W.Qty},2)", "Round({W.Qty}, 2)"},
        {"{W.A}&'x'&{W.B}", "{W.A} & 'x' & {W.B}"},
        {"({W.A} & 'x') = 'ax'", "{W.A} & 'x' = 'ax'"},
        {"{W.A} & ({W.B} + 1)", "{W.A} & {W.B} + 1"},
        {"IF {W.A} > 1 THEN 'a' ELSE 'b'", "if {W.A} > 1 then 'a' else 'b'"},
        {"(if {W.A} then 1 else 2) + 3", "(if {W.A} then 1 else 2) + 3"},
        {"if {W.A} then 1", "if {W.A} then 1"},
        {"if {W.A} then if {W.B} then 1 else 2 else 3", "if {W.A} then (if {W.B} then 1 else 2) else 3"},
        {"ToText(Val({W.C}) * 2, '#,##0.00') & ' m'", "ToText(Val({W.C}) * 2, '#,##0.00') & ' m'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Formula f = Formula::parse(c.text);
        EXPECT_EQ(f.canonicalText(), QString(c.canonical));
        EXPECT_EQ(Formula::parse(f.canonicalText()).canonicalText(), f.canonicalText());
    }
}

// A choice among many cases is written as a chain of if ... then ... else: one 40 deep
// runs in a report formula and reads back from its canonical text; a chain nested past
// the limit is refused at the 'if' where it grows too deep. A sum of 2,000 operations
// runs too.
TEST(ReportFunctions, LongChainsOfIfThenElseAndOfOperationsRun)
{
    auto chain = [](int cases) {
        QString f;
        for (int i = 1; i <= cases; ++i) f += QString("if {W.Qty} * 16 = %1 then 'case %1' else ").arg(i);
        return f + "'none'";
    };
    ReportRow row; // a quantity of 2.5: the 40th case
    EXPECT_EQ(row.eval(chain(40)), db::Value(QString("case 40")));
    EXPECT_EQ(row.eval(chain(39)), db::Value(QString("none")));
    const Formula f = Formula::parse(chain(40));
    EXPECT_EQ(Formula::parse(f.canonicalText()).canonicalText(), f.canonicalText());

    // Each 'if' is a level above the one in its 'else', and its condition takes two
    // levels ({W.Qty} * 16 within '='): in a chain 10 longer than the limit, the 12th
    // 'if' from the outside is the first too deep.
    const int levels = report::kFormulaMaxNesting;
    const QString tooDeep = chain(levels + 10);
    int twelfth = -1;
    for (int i = 0; i < 12; ++i) twelfth = tooDeep.indexOf("if ", twelfth + 1);
    try {
        Formula::parse(tooDeep);
        ADD_FAILURE() << "parsed";
    } catch (const FormulaError& e) {
        EXPECT_EQ(e.position(), twelfth);
        EXPECT_TRUE(e.description().contains(QString("nested more than %1 levels").arg(levels)))
            << e.description().toStdString();
    }
    EXPECT_NO_THROW(Formula::parse(chain(levels - 2)));

    // as many operations as allowed, one below another; one more is refused where it stands
    QString sum = "{W.Qty}";
    for (int i = 0; i < report::kFormulaMaxDepth - 1; ++i) sum += " + {W.Qty}";
    EXPECT_EQ(row.eval(sum), db::Value(2.5 * report::kFormulaMaxDepth));
    try {
        Formula::parse(sum + " - {W.Qty}");
        ADD_FAILURE() << "parsed";
    } catch (const FormulaError& e) {
        EXPECT_EQ(e.position(), sum.size() + 1);
        EXPECT_TRUE(e.description().contains("too long")) << e.description().toStdString();
    }
}
