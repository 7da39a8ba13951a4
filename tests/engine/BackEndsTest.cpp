// The two back ends of a record selection, the WHERE clause run on gConn and the
// evaluator over the same rows handed in, select the same rows for every formula, and
// the rows a user of the formulas expects. Also the formulas' limits and numbers.
#include "EngineTest.h"

#include "core/db/Recordset.h"
#include "support/db/TestDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace enginetest;

namespace {

struct Case {
    const char* formula;
    std::vector<int> rows;
    bool withoutKinds = true; // the clause without column kinds agrees too (no date or yes/no read as such)
};

const char* const kColumns[] = {"MaterialID", "Desc", "Unit", "Rate", "Category", "dt", "Discontinued", "Weight"};

// A few materials whose columns hold the awkward cases: texts that are numbers or
// dates, letter case, empty values.
class BackEndsTest : public ::testing::Test {
protected:
    TestDataFile data;

    void SetUp() override
    {
        const db::Value none;
        const QDate march1(2009, 3, 1);
        struct Row {
            int id;
            db::Value desc, unit, rate, category, dt, discontinued, weight;
        };
        const Row rows[] = {
            {1, "5", "ab", 5.0, "Cd", march1, true, 2.0},
            {2, "5.0", "AB", 5.5, "cd", QDateTime(QDate(2009, 3, 8), QTime(10, 30)), false, none},
            {3, " 5 ", none, none, "x", none, none, 0.0},
            {4, "Cement", "bag", 10.0, "10", QDate(2009, 3, 5), true, 4.0},
            {5, none, "", 0.0, none, none, false, 1.0},
            {6, "10", "9", -2.5, "01-03-2009", QDate(2010, 1, 1), true, none},
            {7, "01-03-2009", "x", 0.1 + 0.2, "2009-03-01 00:00:00", march1, false, 3.0},
        };
        for (const Row& r : rows)
            TestData::insert("Materials", {{"MaterialID", r.id}, {"Desc", r.desc}, {"Unit", r.unit}, {"Rate", r.rate},
                                           {"Category", r.category}, {"dt", r.dt}, {"Discontinued", r.discontinued},
                                           {"Weight", r.weight}});
    }

    static ReportDefinition materials()
    {
        ReportDefinition d;
        d.name = "TestMaterials";
        d.table("Materials");
        d.sortBy("{Materials.MaterialID}");
        auto& det = d.section("Section1", Area::Details, 300);
        int x = 0;
        for (const char* c : kColumns) {
            det.field(c, QRectF(x, 0, 1000, 300), QString("{Materials.%1}").arg(c));
            x += 1000;
        }
        return d;
    }

    static std::vector<int> ids(const RowSet& rows)
    {
        std::vector<int> out;
        const int col = rows.indexOf("Materials", "MaterialID");
        for (auto& r : rows.rows) out.push_back(r[col].toInt());
        std::sort(out.begin(), out.end());
        return out;
    }

    // The request a report makes (it points into the report's definition), with every
    // column of the fixture and the formula as its selection.
    Report report{materials()};
    FetchRequest request(const Formula& selection)
    {
        FetchRequest req = report.fetchRequest();
        req.selection = selection;
        return req;
    }

    std::vector<int> bySql(const Formula& f) { return ids(SqlSource().fetch(request(f))); }

    std::vector<int> inMemory(const Formula& f)
    {
        RowsSource every(SqlSource().fetch(request(Formula())));
        return ids(every.fetch(request(f)));
    }

    template <size_t N> void expectBothWays(const Case (&cases)[N])
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.formula);
            const Formula f = Formula::parse(c.formula);
            EXPECT_EQ(bySql(f), c.rows);
            EXPECT_EQ(inMemory(f), c.rows);
        }
    }

    // The clause written without the columns' kinds, run on gConn; what SQLite could not
    // take of it is applied to the rows read.
    std::vector<int> bySqlWithoutKinds(const Formula& f)
    {
        auto column = [](const QString& t, const QString& c) { return "[" + t + "].[" + c + "]"; };
        const Formula::SqlSplit split = f.splitForSql(column);
        const SqlCondition where = split.sql.toSql(column);
        RowSet read;
        QStringList columns;
        for (const char* c : kColumns) {
            read.columns.push_back(QString("Materials.") + c);
            columns << column("Materials", c);
        }
        db::Recordset rs(gConn);
        rs.open("SELECT " + columns.join(", ") + " FROM [Materials] AS [Materials]"
                    + (where.sql.isEmpty() ? QString() : " WHERE " + where.sql),
                where.params, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            std::vector<db::Value> row;
            for (int i = 0; i < int(std::size(kColumns)); ++i) row.push_back(rs.field(i));
            read.rows.push_back(std::move(row));
        }
        return ids(RowsSource(std::move(read)).fetch(request(split.memory)));
    }

    // Whether the SQL source writes the whole selection into its query.
    bool allInSql(const Formula& f) { return SqlSource::buildQuery(request(f)).sql.contains(" WHERE "); }
};

} // namespace

// Values of different kinds meet: both back ends follow the same rules.
TEST_F(BackEndsTest, EveryFormulaSelectsTheSameRowsBothWays)
{
    const Case cases[] = {
        // a text compared with a number: as numbers when all of the text is one
        {"{Materials.Desc} = 5", {1, 2, 3}},
        {"{Materials.Desc} < 10", {1, 2, 3}},
        {"{Materials.Desc} > 5", {4, 6, 7}}, // a text that is no number follows every number
        {"5 = {Materials.Desc}", {1, 2, 3}},
        {"{Materials.Rate} = '5'", {1}},
        {"{Materials.Rate} < 'abc'", {1, 2, 4, 5, 6, 7}},
        {"{Materials.Desc} = {Materials.Rate}", {1}},
        {"{Materials.Category} = {Materials.Rate} * 1", {4}},
        {"{Materials.Rate} * 2 = '11'", {2}},
        // text joins: letter case ignored, an empty value adds nothing, two text fields join
        {"{Materials.Unit} + 'x' = 'ABX'", {1, 2}},
        {"{Materials.Unit} + 'x' = 'x'", {3, 5}},
        {"{Materials.Desc} + {Materials.Unit} = '5ab'", {1}},
        {"{Materials.Desc} + {Materials.Unit} = '109'", {6}},
        {"{Materials.Unit} + '' = 'ab'", {1, 2}},
        {"{Materials.Unit} + {Materials.Category} < 'AC'", {1, 2, 5, 6}},
        // numbers, yes/no and dates written into a text
        {"{Materials.Rate} + 'x' = '5x'", {1}},
        {"'r' + {Materials.Rate} = 'r0.3'", {7}},
        {"'r' + {Materials.Rate} = 'r-2.5'", {6}},
        {"{Materials.Rate} / 4 + 'x' = '1.25x'", {1}},
        {"{Materials.Discontinued} + '' = 'true'", {1, 4, 6}, false},
        {"{Materials.dt} + '' = '08-03-2009 10:30:00'", {2}, false},
        {"'' + {Materials.dt} = '01-03-2009'", {1, 7}, false},
        {"({Materials.Rate} > 5) + '' = 'False'", {1, 5, 6, 7}},
        // a comparison with an empty value used as a value, and empty values in arithmetic
        {"({Materials.Weight} = 2) + 1 = 1", {2, 3, 4, 5, 6, 7}},
        {"({Materials.Weight} = 2) = false", {3, 4, 5, 7}},
        {"{Materials.Weight} + 1 = 1", {2, 3, 6}},
        {"{Materials.Rate} / 0 = 0", {}},
        {"{Materials.Rate} / 0 + 1 = 1", {1, 2, 3, 4, 5, 6, 7}},
        {"-{Materials.Weight} = 0", {2, 3, 6}},
        // a text in arithmetic counts as its leading number
        {"{Materials.Desc} * 2 = 10", {1, 2, 3}},
        {"{Materials.Category} - 1 = 0", {6}},
        // a field standing alone: its number is not 0
        {"{Materials.Desc}", {1, 2, 3, 6, 7}},
        {"not {Materials.Desc}", {4}},
        {"{Materials.Rate}", {1, 2, 4, 6, 7}},
        {"{Materials.Discontinued}", {1, 4, 6}},
        {"not {Materials.Discontinued}", {2, 5, 7}},
        {"{Materials.dt}", {}, false},
        {"not {Materials.dt}", {1, 2, 4, 6, 7}, false},
        // literal against literal
        {"'a' = 'A'", {1, 2, 3, 4, 5, 6, 7}},
        {"5 = '5.0'", {1, 2, 3, 4, 5, 6, 7}},
        {"'abc' < 5", {}},
        {"DateTime(2009,3,1,0,0,0) = '01-03-2009'", {1, 2, 3, 4, 5, 6, 7}},
        {"true and {Materials.Rate} > 5", {2, 4}},
        // dates: a text written in the formula reads as a date; a text field does not
        {"{Materials.dt} = '01-03-2009'", {1, 7}, false},
        {"{Materials.dt} = '2009-03-01'", {1, 7}, false},
        {"{Materials.dt} in '01-03-2009' to '05-03-2009'", {1, 4, 7}, false},
        {"{Materials.dt} in DateTime(2009,3,1,0,0,0) to DateTime(2009,3,8,0,0,0)", {1, 4, 7}},
        {"{Materials.Category} = DateTime(2009,3,1,0,0,0)", {7}},
        {"{Materials.dt} = {Materials.Category}", {7}},
        {"{Materials.dt} > 5", {1, 2, 4, 6, 7}},
        {"{Materials.dt} = 'Cd'", {}},
        // a range with an empty end is `x >= a and x <= b`
        {"{Materials.Rate} in {Materials.Weight} to 5", {1}},
        {"not ({Materials.Rate} in {Materials.Weight} to 5)", {2, 4, 5, 7}},
        {"{Materials.Desc} in 4 to 6", {1, 2, 3}},
        {"{Materials.Unit} in 'AA' to 'Ac'", {1, 2}},
        // numbers as written: no rounding to fifteen digits
        {"{Materials.Rate} = 0.30000000000000004", {7}},
        {"{Materials.Rate} = 0.3", {}},
        {"{Materials.Rate} = 5.5E0", {2}},
    };
    expectBothWays(cases);

    // Without the columns' kinds the clause reads them from the values: the same rows,
    // except where a date or a yes/no must be known as one.
    for (const Case& c : cases) {
        if (!c.withoutKinds) continue;
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(bySqlWithoutKinds(Formula::parse(c.formula)), c.rows);
    }
}

// Functions, if ... then ... else and '&' in a selection: the SQL source writes what it
// can and applies the rest to the rows it reads, so both select the same rows.
TEST_F(BackEndsTest, SelectionsWithFunctionsSelectTheSameRowsBothWays)
{
    const Case cases[] = {
        {"Round({Materials.Rate}, 0) = 6", {2}},
        {"Round({Materials.Rate}) = -2", {6}},
        {"IsNull({Materials.Weight})", {2, 6}},
        {"not IsNull({Materials.Unit}) and {Materials.Rate} > 1", {1, 2, 4}},
        {"{Materials.Unit} & 'x' = 'ABX'", {1, 2}},
        {"{Materials.Unit} & 'x' = 'x'", {3, 5}},
        {"Val({Materials.Desc}) = 5", {1, 2, 3}},
        {"Val({Materials.Desc}) = 0", {4}},
        {"if {Materials.Discontinued} then {Materials.Rate} > 5 else {Materials.Weight} > 2", {4, 7}},
        {"ToText({Materials.Rate}) = '10.00'", {4}},
        {"{Materials.Rate} > 1 and ToText({Materials.Rate}, '0.0') = '5.5'", {2}},
        {"{Materials.Rate} > 6 or Val({Materials.Desc}) = 10", {4, 6}},
    };
    expectBothWays(cases);

    // the part SQL can write stays in the statement, with its value bound
    const SqlCondition q = SqlSource::buildQuery(request(Formula::parse(cases[10].formula)));
    EXPECT_TRUE(q.sql.contains("[Materials].[Rate] > ?")) << q.sql.toStdString();
    EXPECT_FALSE(q.sql.contains("ToText"));
    ASSERT_EQ(q.params.size(), 1u);
    EXPECT_EQ(q.params[0].toDouble(), 1.0);
}

// What is no condition is refused, the same way, by both back ends and by the report.
TEST_F(BackEndsTest, WhatIsNoConditionIsRefusedByBoth)
{
    for (const char* text : {"{Materials.Rate} + 1", "5", "'abc'", "{Materials.Rate} > 1 and 5", "not 'x'",
                             "DateTime(2009,3,1,0,0,0)", "-{Materials.Rate}", "Round({Materials.Rate})",
                             "{Materials.Unit} & 'x'", "if {Materials.Rate} > 1 then 'a' else 'b'"}) {
        SCOPED_TRACE(text);
        const Formula f = Formula::parse(text);
        EXPECT_FALSE(f.isCondition());
        auto says = [&](auto&& run) {
            try {
                run();
                ADD_FAILURE() << "selected rows";
            } catch (const FormulaError& e) {
                EXPECT_TRUE(e.description().contains("must be a condition")) << e.description().toStdString();
            }
        };
        says([&] { SqlSource().fetch(request(f)); });
        says([&] {
            RowsSource every(SqlSource().fetch(request(Formula())));
            every.fetch(request(f));
        });
        Report r(materials());
        says([&] { r.setSelectionFormula(text); });
    }
}

// A selection set from values keeps every number exactly, through its canonical text.
TEST_F(BackEndsTest, NumbersOfASelectionReadBackExactly)
{
    const double values[] = {0.7 + 0.1, 0.00001, 1e15, 123456789012345678.0, 1e-300, 2.5e-7,
                             std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(), 1.0 / 3, -1234.5678e20};
    int id = 100;
    for (const double x : values) {
        SCOPED_TRACE(x);
        TestData::insert("Materials", {{"MaterialID", ++id}, {"Rate", x}});
        Report r(materials());
        r.setSelection(Formula::equals("Materials.Rate", x));
        const Formula back = Formula::parse(r.selectionFormula());
        EXPECT_EQ(back.tree()->args[1]->value.number, x) << r.selectionFormula().toStdString();
        EXPECT_EQ(bySql(back), std::vector<int>{id});
        EXPECT_EQ(inMemory(back), std::vector<int>{id});
    }
}

// Formulas at every depth up to the limits run in both back ends and select the same
// rows: SQLite's parser has little stack, so a selection deeper than it takes is
// applied to the rows read instead; one step further is refused.
TEST_F(BackEndsTest, FormulasAtTheLimitsRunInBothBackEnds)
{
    struct Growth {
        const char* name;
        QString start;
        QString (*grow)(const QString&);
        QString (*finish)(const QString&);
        std::vector<int> rows; // for an even number of steps
        std::vector<int> oddRows;
    };
    const Growth growths[] = {
        {"brackets", "{Materials.Rate} > 5",
         [](const QString& f) { return "(" + f + " or {Materials.Rate} = 1000) and {Materials.Rate} < 1000"; },
         [](const QString& f) { return f; }, {2, 4}, {2, 4}},
        {"not", "{Materials.Discontinued}", [](const QString& f) { return "not " + f; },
         [](const QString& f) { return f; }, {1, 4, 6}, {2, 5, 7}},
        {"comparisons as values", "{Materials.Rate} > 5", [](const QString& f) { return "(" + f + ") = true"; },
         [](const QString& f) { return f; }, {2, 4}, {2, 4}},
        {"negation", "{Materials.Rate}", [](const QString& f) { return "-(" + f + ")"; },
         [](const QString& f) { return f + " = 5"; }, {1}, {}},
        {"quotients", "{Materials.Rate}", [](const QString& f) { return f + " / 1"; },
         [](const QString& f) { return f + " = 5"; }, {1}, {1}},
        {"differences", "{Materials.Rate}", [](const QString& f) { return "{Materials.Rate} - (" + f + ")"; },
         [](const QString& f) { return f + " = 5"; }, {1}, {}},
        {"texts and numbers", "{Materials.Rate}", [](const QString& f) { return "('' + (" + f + ")) * 1"; },
         [](const QString& f) { return f + " = 5"; }, {1}, {1}},
        {"text fields and numbers", "{Materials.Desc}",
         [](const QString& f) { return "{Materials.Unit} + ((" + f + ") * 1)"; },
         [](const QString& f) { return "(" + f + ") * 1 = 5"; }, {3}, {3}},
        {"comparisons of joins", "{Materials.Desc}",
         [](const QString& f) { return "{Materials.Unit} + ((" + f + " = {Materials.Desc}) * 1)"; },
         [](const QString& f) { return f + " = {Materials.Unit} + '0'"; }, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}},
        {"ranges of sums", "{Materials.Rate}",
         [](const QString& f) { return "({Materials.Category} + {Materials.Unit} + (" + f + " in 0 to 100)) * 1"; },
         [](const QString& f) { return f + " <= 1"; }, {1, 2, 3, 5, 6}, {1, 2, 3, 5, 6}},
    };
    int deepInSql = 0, inMemoryOnly = 0;
    for (const Growth& g : growths) {
        SCOPED_TRACE(g.name);
        QString formula = g.start;
        for (int steps = 0;; ++steps) {
            const Formula f = Formula::parse(g.finish(formula));
            const std::vector<int> rows = inMemory(f);
            EXPECT_EQ(bySql(f), rows) << steps << " steps";
            EXPECT_EQ(bySqlWithoutKinds(f), rows) << steps << " steps";
            if (allInSql(f)) deepInSql += f.tree()->nesting > 12;
            else ++inMemoryOnly;

            const QString next = g.grow(formula);
            try {
                Formula::parse(g.finish(next));
            } catch (const FormulaError& e) {
                EXPECT_TRUE(e.description().contains("nested more than")) << e.description().toStdString();
                EXPECT_GE(f.tree()->nesting, kFormulaMaxNesting - 2); // a step may add up to three levels
                EXPECT_EQ(rows, steps % 2 == 0 ? g.rows : g.oddRows) << steps << " steps";
                break;
            }
            formula = next;
            ASSERT_LT(steps, 100);
        }
    }
    // the clause stays in SQL as deep as SQLite takes it, and no deeper
    EXPECT_GT(deepInSql, 0);
    EXPECT_GT(inMemoryOnly, 0);

    // chains as long as allowed, and as many values
    auto chain = [](const QString& first, const QString& link, const QString& last) {
        auto make = [&](int links) { return first + link.repeated(links) + last; };
        auto parses = [&](int links) {
            try {
                Formula::parse(make(links));
                return true;
            } catch (const FormulaError& e) {
                EXPECT_TRUE(e.description().contains("too long") || e.description().contains("values"))
                    << e.description().toStdString();
                return false;
            }
        };
        int most = 0, tooMany = 1;
        while (parses(tooMany)) {
            most = tooMany;
            tooMany *= 2;
        }
        while (tooMany - most > 1) {
            const int links = (most + tooMany) / 2;
            (parses(links) ? most : tooMany) = links;
        }
        return make(most);
    };
    const Case longCases[] = {
        {"or", {1}},
        {"text join", {1, 2}},
        {"sum", {1}},
        {"join of text fields", {5}},
    };
    const QString longFormulas[] = {
        chain("{Materials.Rate} = {Materials.MaterialID}", " or {Materials.Rate} = {Materials.MaterialID}",
              " or {Materials.Rate} = 5"),
        chain("''", " + ''", " + {Materials.Unit} = 'ab'"),
        chain("{Materials.Rate}", " + 1 - 1", " = 5"),
        chain("{Materials.Unit}", " + {Materials.Desc}", " = {Materials.Unit}"),
    };
    for (size_t i = 0; i < std::size(longCases); ++i) {
        SCOPED_TRACE(longCases[i].formula);
        const Formula f = Formula::parse(longFormulas[i]);
        EXPECT_TRUE(f.tree()->depth >= kFormulaMaxDepth - 2 || f.tree()->values > kFormulaMaxValues - 2);
        EXPECT_EQ(bySql(f), longCases[i].rows);
        EXPECT_EQ(inMemory(f), longCases[i].rows);
        EXPECT_EQ(bySqlWithoutKinds(f), longCases[i].rows);
    }

    QString many;
    for (int group = 0; group < kFormulaMaxValues / 40; ++group) {
        QString terms;
        for (int k = 0; k < 40; ++k) terms += QString(k ? " or " : "") + "{Materials.Rate} = " + QString::number(1000 + k);
        many += QString(group ? " or " : "") + "(" + terms + ")";
    }
    many.replace("= 1039)", "= 5)"); // the last value of the first group
    const Formula most = Formula::parse(many);
    EXPECT_EQ(most.tree()->values, kFormulaMaxValues);
    EXPECT_EQ(bySql(most), std::vector<int>{1});
    EXPECT_EQ(inMemory(most), std::vector<int>{1});
    try {
        Formula::parse(many + " or {Materials.Rate} = 7");
        ADD_FAILURE() << "parsed";
    } catch (const FormulaError& e) {
        EXPECT_EQ(e.position(), many.size() + int(QString(" or {Materials.Rate} = ").size()));
        EXPECT_TRUE(e.description().contains("more than 1000 values")) << e.description().toStdString();
    }
}

namespace {

// Random formulas over the fixture's columns, from a fixed seed, so a failure repeats.
class FormulaMaker {
public:
    explicit FormulaMaker(unsigned seed) : state(seed) {}

    QString condition(int depth)
    {
        switch (depth <= 0 ? pick(2) : pick(7)) {
        case 0: return value(depth - 1) + pick({" = ", " <> ", " < ", " <= ", " > ", " >= "}) + value(depth - 1);
        case 1: return field();
        case 2: return value(depth - 1) + " in " + value(depth - 1) + " to " + value(depth - 1);
        case 3: return "not " + condition(depth - 1);
        case 4: return "(" + condition(depth - 1) + pick({" and ", " or "}) + condition(depth - 1) + ")";
        case 5: return condition(depth - 1) + pick({" and ", " or "}) + condition(depth - 1);
        default: return value(depth - 1) + " = " + value(depth - 1);
        }
    }

private:
    QString value(int depth)
    {
        switch (depth <= 0 ? pick(2) : pick(6)) {
        case 0: return field();
        case 1: return literal();
        case 2: return "(" + value(depth - 1) + pick({" + ", " - ", " * ", " / "}) + value(depth - 1) + ")";
        case 3: return "(" + value(depth - 1) + " + " + literal() + ")";
        case 4: return "-" + value(depth - 1);
        default: return "(" + condition(depth - 1) + ")";
        }
    }

    QString field()
    {
        return "{Materials." + pick({"Desc", "Unit", "Rate", "Category", "dt", "Discontinued", "Weight"}) + "}";
    }

    QString literal()
    {
        return pick({"0", "5", "5.5", "-2.5", "0.3", "1E-05", "10", "1E+15", "0.30000000000000004", "2009", "'5'", "'5.0'",
                     "' 5 '", "'5.'", "'.5'", "'+5'", "' -2.5'", "'ab'", "'AB'", "'x'", "''", "'True'",
                     "'01-03-2009'", "'2009-03-01'", "'08-03-2009 10:30:00'", "'2009-03-01 00:00:00'", "'Cd'", "'10'",
                     "'1e3'", "'1e999'", "'-1E+400'", "'abc'", "'CEMENT'", "DateTime(2009,3,1,0,0,0)", "Date(2009,3,8)",
                     "DateTime(2009,3,8,10,30,0)", "true", "false"});
    }

    int pick(int n)
    {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % unsigned(n));
    }
    QString pick(std::initializer_list<const char*> options) { return *(options.begin() + pick(int(options.size()))); }

    unsigned state;
};

} // namespace

// Formulas made at random from every kind of value and operator, as a fuzzer makes
// them: the two back ends select the same rows for each.
TEST_F(BackEndsTest, RandomFormulasSelectTheSameRowsBothWays)
{
    FormulaMaker maker(20240601u);
    for (int i = 0; i < 1000; ++i) {
        const QString text = maker.condition(5);
        SCOPED_TRACE(text.toStdString());
        const Formula f = Formula::parse(text);
        EXPECT_EQ(bySql(f), inMemory(f));
    }
}
