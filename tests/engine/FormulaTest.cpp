// Record selections and formula fields: parsing every form the report windows write,
// the canonical text, refusals, and the two back ends (SQL with bound values, and the
// evaluator over rows in memory).
#include "engine/Formula.h"
#include "EngineTest.h"

#include <gtest/gtest.h>

#include <QThread>

#include <cmath>
#include <limits>
#include <memory>

using report::CompiledFormula;
using report::Formula;
using report::FormulaError;

namespace {

// One row of named values for the evaluator.
struct Row : report::EvalContext {
    std::vector<std::pair<QString, db::Value>> values;
    const db::Value& field(int slot) const override { return values[slot].second; }
    db::Value formulaField(int) const override { return {}; }
    db::Value total(int) const override { return {}; }
    int slotOf(const QString& t, const QString& c) const
    {
        for (int i = 0; i < int(values.size()); ++i)
            if (report::compareNoCase(values[i].first, t + "." + c) == 0) return i;
        throw FormulaError("unknown field " + t + "." + c);
    }
};

std::optional<bool> truth(const QString& formula, const Row& row)
{
    CompiledFormula f(Formula::parse(formula), [&](const QString& t, const QString& c) { return row.slotOf(t, c); });
    return f.truth(row);
}

QString sqlColumn(const QString& t, const QString& c) { return "[" + t + "].[" + c + "]"; }

} // namespace

// Every kind of selection the windows build parses, and its canonical text reads back
// to the same tree.
TEST(Formula, EveryFormOfSelectionParsesAndReadsBack)
{
    const struct {
        const char* text;
        const char* canonical;
    } cases[] = {
        {"{Projects.ProjectID} = 'P1'", "{Projects.ProjectID} = 'P1'"},
        {"{projects.projectid}='P1'", "{projects.projectid} = 'P1'"},
        {"{Projects.ProjectID} = 'P1' and {PTenders.TenderID} = 'T2'",
         "{Projects.ProjectID} = 'P1' and {PTenders.TenderID} = 'T2'"},
        {"{Projects.ProjectID} = 'P' and {PTenders.TenderID} = 'T' and {PTRates.chk} = true",
         "{Projects.ProjectID} = 'P' and {PTenders.TenderID} = 'T' and {PTRates.chk} = true"},
        {"{Payments.VoucherNo} = 12", "{Payments.VoucherNo} = 12"},
        {"{CRates.ItemRate} <> 0 or {CRates.LRate} <> 0", "{CRates.ItemRate} <> 0 or {CRates.LRate} <> 0"},
        {"{SRates.Rate} <> 0", "{SRates.Rate} <> 0"},
        {"{Projects.ProjectID} = 'PRJ1' and {PTenders.TenderID} = 'T2' and {CB.CBDate} in DateTime(2009,3,1, 0, 0, 0) "
         "to datetime(2009,3,8,0,0,0)",
         "{Projects.ProjectID} = 'PRJ1' and {PTenders.TenderID} = 'T2' and {CB.CBDate} in DateTime(2009, 3, 1, 0, 0, 0) "
         "to DateTime(2009, 3, 8, 0, 0, 0)"},
        {"{de1_cmdML1esc.ProjectId} = 'P1' ", "{de1_cmdML1esc.ProjectId} = 'P1'"},
        {"{de1_cmdML1esc.ProjectId} = 'P1' and {de1_cmdML1esc.cmdML2esc-cmdML3esc-cmdML4esc-SectionId}=3",
         "{de1_cmdML1esc.ProjectId} = 'P1' and {de1_cmdML1esc.cmdML2esc-cmdML3esc-cmdML4esc-SectionId} = 3"},
        {"{Projects.ProjectID} = 'P1' and {project_works.workid}=35002",
         "{Projects.ProjectID} = 'P1' and {project_works.workid} = 35002"},
        {"{Suppliers.SupplierID}='S1'", "{Suppliers.SupplierID} = 'S1'"},
        {"not ({A.x} > 1.5 or {A.y} <= -2)", "not ({A.x} > 1.5 or {A.y} <= -2)"},
        {"{Project_Works.MRate}+{Project_Works.LRate}*2", "{Project_Works.MRate} + {Project_Works.LRate} * 2"},
        {"({A.x} + {A.y}) * {A.z}", "({A.x} + {A.y}) * {A.z}"},
        {"{A.x} - ({A.y} - {A.z})", "{A.x} - ({A.y} - {A.z})"},
        {"{A.when} >= Date(2009,3,1)", "{A.when} >= DateTime(2009, 3, 1, 0, 0, 0)"},
        {"{A.flag} = FALSE AND NOT {A.x} = \"a\"", "{A.flag} = false and not {A.x} = 'a'"},
        {"'b' in 'a' to 'c' and {A.x} = 'it''s' or {A.y} = ''''", "'b' in 'a' to 'c' and {A.x} = 'it''s' or {A.y} = ''''"},
        {"{A.x} = 'X'' or ''1''=''1'", "{A.x} = 'X'' or ''1''=''1'"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Formula f = Formula::parse(c.text);
        EXPECT_EQ(f.canonicalText(), c.canonical);
        EXPECT_EQ(Formula::parse(f.canonicalText()).canonicalText(), f.canonicalText());
    }
}

// A viewer reads the selection back and appends a clause: the result parses.
TEST(Formula, CanonicalTextCanBeExtended)
{
    const Formula f = Formula::parse("{Projects.ProjectID} = 'O''Hara'");
    const Formula g = Formula::parse(f.canonicalText() + " and {project_works.workid}=" + QString::number(35002));
    EXPECT_EQ(g.canonicalText(), "{Projects.ProjectID} = 'O''Hara' and {project_works.workid} = 35002");
    ASSERT_EQ(g.fields().size(), 2u);
    EXPECT_EQ(g.fields()[1].table, "project_works");
    EXPECT_EQ(g.fields()[1].column, "workid");
}

// The windows paste IDs between quotes unescaped: a quote inside a value stays part of
// it when the rest would not read as a formula. (A value that ends in a quote, or
// holds a quote followed by formula words, cannot be told from formula text: windows
// that hold such values build the selection from the value, Formula::equals.)
TEST(Formula, QuoteInsideAPastedValueStaysInTheValue)
{
    const struct {
        QString pasted;
        QString value;
    } cases[] = {
        {"O'Brien", "O'Brien"},
        {"Rock 'n' Roll", "Rock 'n' Roll"},
        {"D'SOUZA & SONS", "D'SOUZA & SONS"},
        {"'P1", "'P1"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        const Formula f = Formula::parse("{Projects.ProjectID} = '" + c.pasted + "' and {PTenders.TenderID} = 'T1'");
        const auto* root = f.tree();
        ASSERT_EQ(root->op, report::FormulaNode::Op::And);
        EXPECT_EQ(root->args[0]->args[1]->value.text, c.value);
        EXPECT_EQ(root->args[1]->args[1]->value.text, "T1");
        // and the value reaches SQL only as a bound parameter
        const auto sql = f.toSql(sqlColumn);
        EXPECT_FALSE(sql.sql.contains(c.value));
        ASSERT_EQ(sql.params.size(), 2u);
        EXPECT_EQ(sql.params[0], db::Value(c.value));
    }
}

TEST(Formula, WhatDoesNotParseIsRefusedWithWhereAndWhat)
{
    const struct {
        const char* text;
        int position; // 1-based character in the message
        const char* says;
    } cases[] = {
        {"{Projects.ProjectID = 'P1'", 1, "closing '}'"},
        {"{Projects.ProjectID} = 'P1", 24, "closing '"},
        {"{ProjectID} = 'P1'", 1, "{Table.Column}"},
        {"{Projects.ProjectID} = ", 24, "ends where a value"},
        {"{Projects.ProjectID} == 'P1'", 23, "'=' is not expected"},
        {"{Projects.ProjectID} = P1", 24, "'P1' is not a value"},
        {"{CB.CBDate} in DateTime(2009,3,1,0,0,0)", 40, "'to' is expected"},
        {"{CB.CBDate} in DateTime(2009,2,30,0,0,0) to DateTime(2009,3,1,0,0,0)", 16, "not a valid date"},
        {"{A.x} = 1 and", 14, "ends where a value"},
        {"({A.x} = 1", 11, "')' is expected"},
        {"{A.x} = 1 {A.y}", 11, "is not expected"},
        {"{A.x} = 1 ; drop table Materials", 11, "';' is not allowed"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Formula::parse(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const FormulaError& e) {
            const QString msg = e.description();
            EXPECT_TRUE(msg.startsWith(QString("Formula error at character %1:").arg(c.position))) << msg.toStdString();
            EXPECT_TRUE(msg.contains(c.says)) << msg.toStdString();
        }
    }
}

TEST(Formula, EmptyTextIsNoCondition)
{
    EXPECT_TRUE(Formula::parse("").isEmpty());
    EXPECT_TRUE(Formula::parse("   ").isEmpty());
    Row row;
    EXPECT_EQ(truth("", row), true);
    EXPECT_TRUE(Formula().toSql(sqlColumn).sql.isEmpty());
}

// The SQL back end: the clause names columns, every value is a '?' bound in order; a
// chain of and/or stays flat, in one pair of brackets.
TEST(Formula, SqlHasBoundValuesOnly)
{
    const Formula f = Formula::parse("{Projects.ProjectID} = 'P1' and {CB.CBDate} in DateTime(2009,3,1,0,0,0) to "
                                     "DateTime(2009,3,8,0,0,0) and {PTRates.chk} = true or not {Payments.VoucherNo} < 12");
    const auto sql = f.toSql([](const QString& t, const QString& c) {
        const report::FieldKind kind = c == "CBDate" ? report::FieldKind::Date
                                     : c == "chk"    ? report::FieldKind::YesNo
                                     : c == "VoucherNo" ? report::FieldKind::Number
                                                        : report::FieldKind::Text;
        return report::SqlField{sqlColumn(t, c), kind};
    });
    EXPECT_EQ(sql.sql, "([Projects].[ProjectID] = ? AND [CB].[CBDate] BETWEEN ? AND ? AND [PTRates].[chk] = ?"
                       " OR NOT [Payments].[VoucherNo] < ?)");
    ASSERT_EQ(sql.params.size(), 5u);
    EXPECT_EQ(sql.params[0], db::Value("P1"));
    EXPECT_EQ(sql.params[1], db::Value(QDateTime(QDate(2009, 3, 1), QTime(0, 0))));
    EXPECT_EQ(sql.params[2], db::Value(QDateTime(QDate(2009, 3, 8), QTime(0, 0))));
    EXPECT_EQ(sql.params[3], db::Value(true));
    EXPECT_EQ(sql.params[4], db::Value(12.0));
}

// The clause puts brackets only where SQLite's precedence needs them, so that a deep
// selection takes as little of its parser's stack as it can.
TEST(Formula, SqlHasBracketsOnlyWherePrecedenceNeedsThem)
{
    auto numbers = [](const QString& t, const QString& c) { return report::SqlField{sqlColumn(t, c), report::FieldKind::Number}; };
    const struct {
        const char* formula;
        const char* sql;
    } cases[] = {
        {"(({A.x} > 1))", "[A].[x] > ?"},
        {"{A.x} = 1 and ({A.x} = 2 and {A.x} = 3)", "[A].[x] = ? AND [A].[x] = ? AND [A].[x] = ?"},
        {"({A.x} = 1 or {A.x} = 2) or {A.x} = 3", "([A].[x] = ? OR [A].[x] = ? OR [A].[x] = ?)"},
        {"{A.x} = 1 or ({A.x} = 2 and {A.x} = 3)", "([A].[x] = ? OR [A].[x] = ? AND [A].[x] = ?)"},
        {"({A.x} = 1 or {A.x} = 2) and {A.x} = 3", "([A].[x] = ? OR [A].[x] = ?) AND [A].[x] = ?"},
        {"not ({A.x} > 1)", "NOT [A].[x] > ?"},
        {"not ({A.x} > 1 or {A.x} < 0)", "NOT ([A].[x] > ? OR [A].[x] < ?)"},
        {"(({A.x} > 1) = true) = ({A.x} < 5)", "[A].[x] > ? = ? = [A].[x] < ?"},
        {"({A.x} = 1) in false to true", "[A].[x] = ? BETWEEN ? AND ?"},
        {"-(-{A.x}) = 1", "- -coalesce([A].[x], 0) = ?"},
        {"{A.x} * ({A.x} + 1) = 1", "coalesce([A].[x], 0) * (coalesce([A].[x], 0) + ?) = ?"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(Formula::parse(c.formula).toSql(numbers).sql, c.sql);
    }
}

TEST(Formula, SqlRefusesFormulaFieldsAndUnknownTables)
{
    EXPECT_THROW(Formula::parse("{@Rate} > 0").toSql(sqlColumn), FormulaError);
    auto strict = [](const QString& t, const QString& c) -> QString {
        if (t != "Projects") throw FormulaError("no table " + t);
        return sqlColumn(t, c);
    };
    EXPECT_THROW(Formula::parse("{Nowhere.X} = 1").toSql(strict), FormulaError);
}

// The evaluator: text without regard to case, dates by time, nulls unknown, and
// three-valued logic as in SQL.
TEST(Formula, EvaluatorFollowsSqlRules)
{
    Row row;
    row.values = {{"P.ID", db::Value("abc")},
                  {"P.N", db::Value(5)},
                  {"P.D", db::Value(QDateTime(QDate(2009, 3, 8), QTime(0, 0)))},
                  {"P.Chk", db::Value(true)},
                  {"P.Nothing", db::Value()},
                  {"P.Text5", db::Value("5")}};
    const struct {
        const char* formula;
        std::optional<bool> expected;
    } cases[] = {
        {"{P.ID} = 'ABC'", true},
        {"{p.id} = 'abd'", false},
        {"{P.ID} < 'abd'", true},
        {"{P.N} = 5", true},
        {"{P.N} >= 5.5", false},
        {"{P.Text5} = 5", true},
        {"{P.D} in DateTime(2009,3,1,0,0,0) to DateTime(2009,3,8,0,0,0)", true},
        {"{P.D} in DateTime(2009,3,1,0,0,0) to DateTime(2009,3,7,23,59,59)", false},
        {"{P.Chk} = true", true},
        {"{P.Chk} = false", false},
        {"{P.Nothing} = 1", std::nullopt},
        {"not {P.Nothing} = 1", std::nullopt},
        {"{P.Nothing} = 1 or {P.N} = 5", true},
        {"{P.Nothing} = 1 and {P.N} = 5", std::nullopt},
        {"{P.Nothing} = 1 and {P.N} = 6", false},
        {"{P.N} + {P.Nothing} = 5", true},
        {"{P.N} * 2 - 1 = 9", true},
        {"{P.N} / 0 = 1", std::nullopt},
        {"{P.N} / 2 = 2.5", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(truth(c.formula, row), c.expected);
    }
}

// The rate formulas: sums of columns, a null counting as 0.
TEST(Formula, FormulaFieldSumsAndMultipliesFields)
{
    Row row;
    row.values = {{"Project_Works.MRate", db::Value(100.5)}, {"Project_Works.LRate", db::Value(20)},
                  {"Project_Works.ERate", db::Value()}, {"Project_Works.Quantity", db::Value(3)}};
    auto value = [&](const QString& text) {
        CompiledFormula f(Formula::parse(text), [&](const QString& t, const QString& c) { return row.slotOf(t, c); });
        return f.value(row);
    };
    EXPECT_DOUBLE_EQ(value("{Project_Works.MRate}+{Project_Works.LRate}+{Project_Works.ERate}").toDouble(), 120.5);
    EXPECT_DOUBLE_EQ(value("({Project_Works.MRate}+{Project_Works.LRate})*{Project_Works.Quantity}").toDouble(), 361.5);
    EXPECT_TRUE(value("").isNull());
    EXPECT_EQ(value("'No. ' + 'x'"), db::Value("No. x"));
}

TEST(Formula, BuildersMakeTheSameTreeAsText)
{
    using Op = report::FormulaNode::Op;
    const Formula built = Formula::both(
        Formula::compare(Op::Eq, Formula::field("Projects", "ProjectID"), Formula::literal(report::Literal::ofText("it's"))),
        Formula::compare(Op::Eq, Formula::field("PTRates", "chk"), Formula::literal(report::Literal::ofBool(true))));
    EXPECT_EQ(built.canonicalText(), "{Projects.ProjectID} = 'it''s' and {PTRates.chk} = true");
    EXPECT_EQ(Formula::parse(built.canonicalText()).canonicalText(), built.canonicalText());
}

// The canonical text writes every number so that it reads back to the same double, and
// the parser reads the exponent form it uses for tiny and huge numbers.
TEST(Formula, NumbersReadBackExactlyFromTheCanonicalText)
{
    const double values[] = {0.00001,
                             1e15,
                             -1e15,
                             0.1 + 0.2,
                             1.0 / 3,
                             123456789012345678.0,
                             1e-300,
                             2.5e-7,
                             12.5,
                             -0.0001,
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min()};
    for (const double x : values) {
        SCOPED_TRACE(x);
        const Formula f = Formula::compare(report::FormulaNode::Op::Eq, Formula::field("A", "x"),
                                           Formula::literal(report::Literal::ofNumber(x)));
        const Formula back = Formula::parse(f.canonicalText());
        EXPECT_EQ(back.tree()->args[1]->value.number, x) << f.canonicalText().toStdString();
        EXPECT_EQ(back.canonicalText(), f.canonicalText());
    }
    const struct {
        const char* text;
        double value;
    } written[] = {
        {"1E-05", 0.00001}, {"2.5e+3", 2500}, {"1e3", 1000}, {".5E1", 5}, {"1E+15", 1e15}, {"-7.5E-10", -7.5e-10},
        {"0.30000000000000004", 0.1 + 0.2}, {"4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
    };
    for (auto& w : written) {
        SCOPED_TRACE(w.text);
        EXPECT_EQ(Formula::parse(QString("{A.x} = ") + w.text).tree()->args[1]->value.number, w.value);
    }
    EXPECT_EQ(Formula::parse("{A.x} = 0.00001").canonicalText(), "{A.x} = 1E-05");
    EXPECT_EQ(Formula::parse("{A.x} = 1000000000000000").canonicalText(), "{A.x} = 1E+15");
    EXPECT_EQ(Formula::parse("{A.x} = 0.5").canonicalText(), "{A.x} = 0.5");
    // a number no double holds, or one a formula cannot write, is refused
    EXPECT_THROW(Formula::parse("{A.x} = 1e999"), FormulaError);
    EXPECT_THROW(Formula::parse("{A.x} = 1e"), FormulaError);
    EXPECT_THROW(Formula::literal(report::Literal::ofNumber(std::numeric_limits<double>::infinity())), FormulaError);
    EXPECT_THROW(Formula::literal(report::Literal::ofNumber(std::nan(""))), FormulaError);
}

// Formulas too deep, too long or too large are refused with the place where they grow
// too big, never by running out of stack; so are dates whose parts are out of range.
TEST(Formula, ExtremeFormulasAreRefusedWithTheirPosition)
{
    auto repeated = [](const QString& part, int times) {
        QString out;
        for (int i = 0; i < times; ++i) out += part;
        return out;
    };
    auto joined = [](const QString& term, const QString& link, int times) {
        QStringList terms;
        for (int i = 0; i < times; ++i) terms << term;
        return terms.join(link);
    };
    // where the n-th (1-based) occurrence of `what` stands, as a 1-based character
    auto nth = [](const QString& text, const QString& what, int n, int offset = 0) {
        int at = -1;
        for (int i = 0; i < n; ++i) at = text.indexOf(what, at + 1);
        return at + offset + 1;
    };
    const QString brackets = repeated("(", 20000) + "{A.x} = 1" + repeated(")", 20000);
    const QString nots = repeated("not ", 20000) + "{A.x} = 1";
    const QString minuses = repeated("-", 20000) + "{A.x} = 1";
    const QString ors = joined("{A.x}", " or ", 50000);
    const QString sums = joined("{A.x}", " + ", 50000) + " = 1";
    // values gathered in groups, so that no chain grows too long before they are too many
    const QString equalities = joined("(" + joined("{A.x} = 1", " or ", 40) + ")", " or ", 50);
    const int levels = report::kFormulaMaxNesting;
    const QString nestedNots = repeated("not ", levels + 1) + "{A.x} = 1";
    const QString nested = QString("nested more than %1").arg(levels);
    const struct {
        QString text;
        int position; // 1-based character in the message
        QString says;
    } cases[] = {
        // brackets, `not` and `-` that make no node of their own get twice the room
        {brackets, 2 * levels + 1, nested},
        {nots, nth(nots, "not", 2 * levels + 1), nested},
        {minuses, 2 * levels + 1, nested},
        {nestedNots, nth(nestedNots, "not", 2), nested}, // the comparison is a level too
        {ors, nth(ors, " or ", report::kFormulaMaxDepth, 1), "too long"},
        {sums, nth(sums, " + ", report::kFormulaMaxDepth, 1), "too long"},
        {equalities, nth(equalities, "1", report::kFormulaMaxValues + 1), "more than 1000 values"},
        {"{A.d} = Date(99999999999, 1, 1)", 14, "the year 99999999999 is out of range (1 to 9999)"},
        {"{A.d} = Date(0, 1, 1)", 14, "the year 0 is out of range"},
        {"{A.d} = Date(2009, -1, 1)", 20, "the month -1 is out of range (1 to 12)"},
        {"{A.d} = Date(2009, 1, 4294967297)", 23, "the day 4294967297 is out of range (1 to 31)"},
        {"{A.d} = DateTime(2009, 1, 1, 24, 0, 0)", 30, "the hour 24 is out of range (0 to 23)"},
        {"{A.d} = DateTime(2009, 1, 1, 0, 99999999999999999999, 0)", 33, "the minute"},
        {"{A.d} = DateTime(2009, 1, 1, 0, 0, 1e300)", 36, "the second"},
        {"{A.d} = Date(2009, 2, 29)", 9, "not a valid date"},
        {"{A.x} = 1e999", 9, "too large"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text.left(60).toStdString());
        try {
            Formula::parse(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const FormulaError& e) {
            const QString msg = e.description();
            EXPECT_TRUE(msg.startsWith(QString("Formula error at character %1:").arg(c.position))) << msg.toStdString();
            EXPECT_TRUE(msg.contains(c.says)) << msg.toStdString();
        }
    }

    // built from values rather than text, the same limits hold
    Formula chain = Formula::field("A", "x");
    int terms = 1;
    try {
        for (; terms < 50000; ++terms) chain = Formula::both(chain, Formula::field("A", "x"));
        ADD_FAILURE() << "built";
    } catch (const FormulaError& e) {
        EXPECT_TRUE(e.description().contains("too long")) << e.description().toStdString();
    }
    EXPECT_EQ(terms, report::kFormulaMaxDepth);
    EXPECT_EQ(Formula::parse(chain.canonicalText()).canonicalText(), chain.canonicalText());
    EXPECT_THROW(Formula::literal(report::Literal::ofDateTime(QDateTime(QDate(12000, 1, 1), QTime(0, 0)))), FormulaError);
}

// A formula at the limits is parsed, written out and read back, cut for SQL, bound,
// evaluated and let go within a thread's 256 KB of stack. The address sanitizer's frames
// carry red zones, so there the thread gets eight times as much.
TEST(Formula, FormulasAtTheLimitsFitInASmallStack)
{
#if defined(__SANITIZE_ADDRESS__)
    constexpr uint kStack = 8 * 256 * 1024;
#else
    constexpr uint kStack = 256 * 1024;
#endif
    auto joined = [](const QString& term, const QString& link, int times) {
        QStringList terms;
        for (int i = 0; i < times; ++i) terms << term;
        return terms.join(link);
    };
    const int n = report::kFormulaMaxDepth;
    const QString texts[] = {
        joined("{A.x}", " or ", n),
        joined("{A.x}", " and ", n),
        joined("{A.x}", " + ", n - 1) + QString(" = %1").arg(n - 1),
        joined("{A.x}", " - ", n - 1) + QString(" = %1").arg(3 - n),
        joined("{A.x}", " * ", n - 1) + " = 1",
        QString(2 * report::kFormulaMaxNesting, '(') + "{A.x} = 1" + QString(2 * report::kFormulaMaxNesting, ')'),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(30).toStdString());
        int depth = 0;
        bool readBack = false, cut = false;
        std::optional<bool> selects;
        QString failure;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            try {
                const Formula f = Formula::parse(text);
                depth = f.tree()->depth;
                readBack = Formula::parse(f.canonicalText()).canonicalText() == f.canonicalText();
                // written as SQL, or left whole to the evaluator where SQLite would refuse it
                const Formula::SqlSplit split = f.splitForSql(sqlColumn);
                cut = split.sql.isEmpty() != split.memory.isEmpty();
                if (!split.sql.isEmpty()) cut = cut && !split.sql.toSql(sqlColumn).sql.isEmpty();
                Row row;
                row.values = {{"A.x", db::Value(1.0)}};
                CompiledFormula c(f, [&](const QString& t, const QString& col) { return row.slotOf(t, col); });
                selects = c.truth(row);
            } catch (const report::Error& e) {
                failure = e.description();
            }
        }));
        thread->setStackSize(kStack);
        thread->start();
        thread->wait();
        EXPECT_EQ(failure, QString());
        EXPECT_GE(depth, text.startsWith('(') ? 2 : n - 1);
        EXPECT_TRUE(readBack);
        EXPECT_TRUE(cut);
        EXPECT_EQ(selects, std::optional<bool>(true));
    }
}
