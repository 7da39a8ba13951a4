// Totals that read other totals, totals that take a work's amount once however many
// measurement lines repeat it, rounding inside formulas and empty amounts.
#include "EngineTest.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

// Floors of works, each work with its measurement lines: the work's amount stands on
// every one of its lines, as the join of works to lines gives it.
struct Line {
    const char* floor;
    int work;
    db::Value amount;
    const char* desc;
};

RowSet worksWithLines(std::initializer_list<Line> lines)
{
    RowSet rows;
    rows.addColumns({"Works.Floor", "Works.WorkID", "Works.Amount", "Lines.Desc"});
    for (const Line& l : lines)
        rows.addRow({db::Value(QString(l.floor)), db::Value(l.work), l.amount, db::Value(QString(l.desc))});
    return rows;
}

ReportDefinition estimate()
{
    ReportDefinition d;
    d.name = "TestEstimate";
    d.table("Works");
    d.table("Lines");
    d.groupBy("{Works.Floor}");
    d.groupBy("{Works.WorkID}");
    // read before the total it reads is defined: computed after it all the same
    d.total("ShareCheck", "{@Share} * {#GrandAmount} / 100", TotalOp::Sum, Scope::Report, 0, false).onChangeOf = 2;
    d.total("FloorAmount", "{Works.Amount}", TotalOp::Sum, Scope::Group, 1).onChangeOf = 2;
    d.total("FloorPerLine", "{Works.Amount}", TotalOp::Sum, Scope::Group, 1);
    d.total("GrandAmount", "{Works.Amount}", TotalOp::Sum, Scope::Report, 0, false).onChangeOf = 2;
    d.total("RunningGrand", "{Works.Amount}", TotalOp::Sum, Scope::Report).onChangeOf = 2;
    d.formula("Share", "{Works.Amount} / {#GrandAmount} * 100");
    auto& wh = d.section("WorkHeader", Area::GroupHeader, 300, 2);
    wh.field("work", QRectF(0, 0, 1000, 300), "{Works.WorkID}", arial());
    wh.field("amount", QRectF(5000, 0, 1500, 300), "{Works.Amount}", arial(), Align::Right, "#,##0.00");
    wh.field("share", QRectF(7000, 0, 1500, 300), "{@Share}", arial(), Align::Right, "0.00");
    auto& det = d.section("Line", Area::Details, 300);
    det.field("line", QRectF(500, 0, 4000, 300), "{Lines.Desc}", arial());
    auto& ff = d.section("FloorFooter", Area::GroupFooter, 300, 1);
    ff.field("floorTotal", QRectF(5000, 0, 1500, 300), "{#FloorAmount}", arial(), Align::Right, "#,##0.00");
    ff.field("floorPerLine", QRectF(7000, 0, 1500, 300), "{#FloorPerLine}", arial(), Align::Right, "#,##0.00");
    auto& rf = d.section("Footer", Area::ReportFooter, 300);
    rf.field("grand", QRectF(5000, 0, 1500, 300), "{#GrandAmount}", arial(), Align::Right, "#,##0.00");
    rf.field("running", QRectF(3000, 0, 1500, 300), "{#RunningGrand}", arial(), Align::Right, "#,##0.00");
    rf.field("shareCheck", QRectF(7000, 0, 1500, 300), "{#ShareCheck}", arial(), Align::Right, "#,##0.00");
    return d;
}

std::vector<QString> texts(const RenderedReport& r, const QString& role)
{
    std::vector<QString> out;
    for (auto& p : r.pages)
        for (auto& t : p.textsOf(role)) out.push_back(t);
    return out;
}

} // namespace

TEST(Totals, TotalsOnTotalsAndOncePerWork)
{
    Report r(estimate());
    r.setRows(worksWithLines({{"GF", 1, 100.05, "wall A"},
                              {"GF", 1, 100.05, "wall B"},
                              {"GF", 2, 50.05, "floor"},
                              {"GF", 2, 50.05, "----"},
                              {"GF", 2, 50.05, "Total"},
                              {"FF", 3, 20.0, "roof"},
                              {"FF", 3, 20.0, "parapet"}}));
    const RenderedReport& out = r.render();
    // each floor adds each of its works once; adding per line gives another figure
    EXPECT_EQ(texts(out, "floorTotal"), (std::vector<QString>{"20.00", "150.10"}));
    EXPECT_EQ(texts(out, "floorPerLine"), (std::vector<QString>{"40.00", "350.25"}));
    EXPECT_EQ(texts(out, "grand"), std::vector<QString>{"170.10"});
    EXPECT_EQ(texts(out, "running"), std::vector<QString>{"170.10"});
    // the share of the whole printed on each work, and a total built on it
    EXPECT_EQ(texts(out, "share"), (std::vector<QString>{"11.76", "58.82", "29.42"}));
    EXPECT_EQ(texts(out, "shareCheck"), std::vector<QString>{"170.10"});
}

TEST(Totals, ShareOfTheProjectsCostOnOneFloor)
{
    Report r(estimate());
    r.setRows(worksWithLines({{"GF", 1, 100.05, "wall A"}, {"GF", 1, 100.05, "wall B"}, {"GF", 2, 50.05, "floor"}}));
    const RenderedReport& out = r.render();
    EXPECT_EQ(texts(out, "floorTotal"), std::vector<QString>{"150.10"});
    EXPECT_EQ(texts(out, "shareCheck"), std::vector<QString>{"150.10"});
    EXPECT_EQ(texts(out, "share"), (std::vector<QString>{"66.66", "33.34"}));
}

TEST(Totals, CycleOfTotalsIsRefused)
{
    const struct {
        const char* a;
        const char* b;
        const char* says;
    } cases[] = {
        {"{#B}", "{@F}", "the totals {#A}, {#B} are computed from each other"},
        {"{#A} + 1", "1", "the total {#A} is computed from itself"},
        {"{@F}", "1", "the total {#A} is computed from itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        ReportDefinition d = materialList();
        d.total("A", c.a, TotalOp::Sum, Scope::Report, 0, false);
        d.total("B", c.b, TotalOp::Sum, Scope::Report, 0, false);
        d.formula("F", "{#A} * 2");
        Report r(d);
        r.setRows(materialRows(3, 1));
        try {
            r.render();
            ADD_FAILURE() << "rendered";
        } catch (const FormulaError& e) {
            EXPECT_TRUE(e.description().contains(c.says)) << e.description().toStdString();
        }
    }
    // a formula field set to close a cycle is refused and keeps its text
    ReportDefinition d = materialList();
    d.total("A", "{@Amount}", TotalOp::Sum, Scope::Report, 0, false);
    Report r(d);
    r.setRows(materialRows(3, 1));
    EXPECT_THROW(r.setFormulaText("Amount", "{#A} / 2"), FormulaError);
    EXPECT_EQ(r.formulaText(1), "{Materials.Rate} * 2");
    EXPECT_EQ(r.render().pages[0].textsOf("amount").size(), 3u);
}

// Amounts rounded to two decimals before they are summed: the sum of the rounded
// amounts is not the rounded sum.
TEST(Totals, RoundedAmountsAreSummedAsRounded)
{
    ReportDefinition d;
    d.name = "TestRounding";
    d.table("Works");
    d.sortBy("{Works.WorkID}");
    d.formula("Rounded", "Round({Works.Amount}, 2)");
    d.formula("RoundedSum", "Round({#Raw}, 2)");
    d.total("OfRounded", "{@Rounded}", TotalOp::Sum, Scope::Report);
    d.total("Raw", "{Works.Amount}", TotalOp::Sum, Scope::Report);
    auto& det = d.section("Line", Area::Details, 300);
    det.field("rounded", QRectF(0, 0, 1500, 300), "{@Rounded}", arial(), Align::Right, "0.00");
    auto& rf = d.section("Footer", Area::ReportFooter, 300);
    rf.field("ofRounded", QRectF(0, 0, 1500, 300), "{#OfRounded}", arial(), Align::Right, "0.00");
    rf.field("roundedSum", QRectF(2000, 0, 1500, 300), "{@RoundedSum}", arial(), Align::Right, "0.00");
    Report r(d);
    RowSet rows;
    rows.addColumns({"Works.WorkID", "Works.Amount"});
    const double amounts[] = {0.125, 0.375, 0.125, 0.125};
    for (int i = 0; i < 4; ++i) rows.addRow({db::Value(i + 1), db::Value(amounts[i])});
    r.setRows(rows);
    const Page& p = r.render().pages[0];
    EXPECT_EQ(p.textsOf("rounded"), (std::vector<QString>{"0.12", "0.38", "0.12", "0.12"}));
    EXPECT_EQ(p.textsOf("ofRounded"), std::vector<QString>{"0.74"});
    EXPECT_EQ(p.textsOf("roundedSum"), std::vector<QString>{"0.75"});
}

// A bill of quantities: works without a rate print empty rate and amount cells, and the
// total adds the amounts there are.
TEST(Totals, EmptyRateMakesEmptyAmount)
{
    ReportDefinition d;
    d.name = "TestBoq";
    d.table("Works");
    d.sortBy("{Works.WorkID}");
    d.formula("Amount", "Round({Works.Quantity} * {Works.Rate}, 2)");
    d.total("Total", "{@Amount}", TotalOp::Sum, Scope::Report);
    auto& det = d.section("Line", Area::Details, 300);
    det.field("id", QRectF(0, 0, 800, 300), "{Works.WorkID}", arial());
    det.field("qty", QRectF(1000, 0, 1500, 300), "{Works.Quantity}", arial(), Align::Right, "0.000");
    det.field("rate", QRectF(3000, 0, 1500, 300), "{Works.Rate}", arial(), Align::Right, "#,##0.00");
    det.field("amount", QRectF(5000, 0, 1500, 300), "{@Amount}", arial(), Align::Right, "#,##0.00");
    auto& rf = d.section("Footer", Area::ReportFooter, 300);
    rf.field("total", QRectF(5000, 0, 1500, 300), "{#Total}", arial(), Align::Right, "#,##0.00");
    Report r(d);
    RowSet rows;
    rows.addColumns({"Works.WorkID", "Works.Quantity", "Works.Rate"});
    rows.addRow({db::Value(1), db::Value(10.0), db::Value()});
    rows.addRow({db::Value(2), db::Value(2.5), db::Value(100.0)});
    rows.addRow({db::Value(3), db::Value(4.0), db::Value()});
    r.setRows(rows);
    const Page& p = r.render().pages[0];
    EXPECT_EQ(p.textsOf("qty"), (std::vector<QString>{"10.000", "2.500", "4.000"}));
    EXPECT_EQ(p.textsOf("rate"), std::vector<QString>{"100.00"}); // the empty ones print nothing
    EXPECT_EQ(p.textsOf("amount"), std::vector<QString>{"250.00"});
    EXPECT_EQ(p.textsOf("total"), std::vector<QString>{"250.00"});
    // the cells stand, empty, on the lines of the works without a rate
    int emptyAmounts = 0;
    for (auto* it : p.itemsOf("amount")) emptyAmounts += it->text.isEmpty();
    EXPECT_EQ(emptyAmounts, 2);
}

// A division by zero in a report's formula stops the report with the engine's error.
TEST(Totals, DivisionByZeroStopsTheReport)
{
    Report r(materialList());
    r.setRows(materialRows(3, 1));
    r.setFormulaText("Amount", "{Materials.Rate} / ({Materials.MaterialID} - 2)");
    try {
        r.render();
        ADD_FAILURE() << "rendered";
    } catch (const Error& e) {
        EXPECT_EQ(e.description(), "Division by zero.");
    }
}

// Lines printed by a group's footer, with the details hidden: the amount carried over at
// a page's foot is the sum of the lines printed so far, never one that moved on.
TEST(Totals, TakenAtTheGroupFooterCarriesOnlyWhatIsPrinted)
{
    ReportDefinition d;
    d.name = "TestCarried";
    d.table("Works");
    d.table("Lines");
    d.groupBy("{Works.WorkID}");
    auto& carried = d.total("Carried", "{Works.Amount}", TotalOp::Sum, Scope::Report);
    carried.onChangeOf = 1;
    carried.atGroupFooter = true;
    auto& first = d.total("AtFirstRow", "{Works.Amount}", TotalOp::Sum, Scope::Report);
    first.onChangeOf = 1;
    auto& ph = d.section("Head", Area::PageHeader, 300);
    ph.field("brought", QRectF(5000, 0, 1500, 300), "{#Carried}", arial(), Align::Right, "0.00").notOnFirstPage = true;
    d.section("Line", Area::Details, 300).visible = false;
    auto& wf = d.section("WorkLine", Area::GroupFooter, 2000, 1);
    wf.field("amount", QRectF(5000, 0, 1500, 300), "{Works.Amount}", arial(), Align::Right, "0.00");
    wf.field("soFar", QRectF(7000, 0, 1500, 300), "{#AtFirstRow}", arial(), Align::Right, "0.00");
    auto& pf = d.section("Foot", Area::PageFooter, 300);
    pf.field("carried", QRectF(5000, 0, 1500, 300), "{#Carried}", arial(), Align::Right, "0.00").notOnLastPage = true;
    auto& rf = d.section("End", Area::ReportFooter, 300);
    rf.field("total", QRectF(5000, 0, 1500, 300), "{#Carried}", arial(), Align::Right, "0.00");

    RowSet rows;
    rows.addColumns({"Works.Floor", "Works.WorkID", "Works.Amount", "Lines.Desc"});
    for (int w = 1; w <= 20; ++w)
        for (const char* line : {"a", "b"})
            rows.addRow({db::Value(QString("GF")), db::Value(w), db::Value(double(w)), db::Value(QString(line))});
    Report r(d);
    r.setRows(rows);
    const RenderedReport& out = r.render();
    ASSERT_GE(out.pageCount(), 3);
    double sum = 0;
    for (int p = 0; p < out.pageCount(); ++p) {
        const auto& page = out.pages[p];
        if (p > 0) {
            EXPECT_EQ(page.textsOf("brought"), out.pages[p - 1].textsOf("carried"));
        }
        for (auto& a : page.textsOf("amount")) sum += a.toDouble();
        if (p + 1 < out.pageCount()) {
            EXPECT_EQ(page.textsOf("carried"), std::vector<QString>{QString::number(sum, 'f', 2)});
        }
    }
    EXPECT_EQ(sum, 210);
    EXPECT_EQ(texts(out, "total"), std::vector<QString>{"210.00"});
    // the same total taken at each group's first row counts that group from its start
    EXPECT_EQ(texts(out, "soFar").front(), "1.00");
    EXPECT_EQ(texts(out, "soFar").back(), "210.00");
}
