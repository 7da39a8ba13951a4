// The cost graph windows: what each kind charts for a project, the filler columns, the
// labels with their sums, the value of a selected bar or slice, and the comparison of
// the estimate with the measured works.
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "engine/Chart.h"
#include "reports/GraphReports.h"
#include "reports/PageParts.h"
#include "reports/frmActGraphs.h"
#include "reports/frmActGraphsCr.h"
#include "reports/frmCmpGraphsCr.h"
#include "reports/frmEstGraphsCr.h"
#include "reports/frmCmpGraphs.h"
#include "reports/frmEstGraphs.h"

#include "ViewerFromOpener.h"
#include "support/app/WindowTest.h"
#include "support/db/TestDataFile.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>

using namespace ui;

namespace {

const QString kCategoryCost = QStringLiteral("Cost Distribution-Category Wise-Cost");

} // namespace

class Graphs : public WindowTest {
protected:
    // Every test starts with two projects. The quote in "P'1" makes each query that filters or
    // looks up by project bind the ID as a value; pasting it into the SQL text would break the
    // statement.
    void SetUp() override
    {
        WindowTest::SetUp();
        TestData::insert("Projects", {{"ProjectID", "P'1"}, {"ProjectName", "TOWER"}});
        TestData::insert("Projects", {{"ProjectID", "P2"}, {"ProjectName", "HALL"}});
    }

    // Adds n work types with one work each, so work 1000+i belongs to type i. For example,
    // addTypes(3) gives works 1001 to 1003 under "TYPE 1" to "TYPE 3", and a test picks which of
    // them get rows.
    void addTypes(int n)
    {
        for (int i = 1; i <= n; ++i) {
            TestData::insert("Work Types", {{"TypeID", i}, {"TypeName", QStringLiteral("TYPE %1").arg(i)}});
            TestData::insert("Works", {{"WorkID", 1000 + i}, {"WorkName", QStringLiteral("W%1").arg(i)}, {"TypeID", i}});
        }
    }
    // A work of the estimate (or of the measured works) with its quantity and rates.
    static void addWork(const QString& table, const QString& p, int floor, int work, double qty,
                        std::vector<std::pair<QString, db::Value>> rates)
    {
        // The key columns go in front of the caller's rates, so one call writes a full row. The
        // vector is taken by value, so the shared rate lists in later tests are not changed by
        // this insert.
        rates.insert(rates.begin(), {{"ProjectID", p}, {"SectionID", floor}, {"WorkID", work}, {"Quantity", qty}});
        TestData::insert(table, rates);
    }

    // Registers the handler for form F before showModal, so it is in place when the form opens.
    // The test body then runs inside the handler. The EXPECT fails the test if F never came up
    // modally, in which case fn's checks would silently not run.
    template <class F>
    void open(const std::function<void(F&)>& fn)
    {
        bool shown = false;
        runtime.onModal<F>([&](F& f) {
            shown = true;
            fn(f);
        });
        form<F>().showModal();
        EXPECT_TRUE(shown);
    }
};

// Worked sums: work 1001 has quantity 2 at MLRate 10.25, giving 20.5 for TYPE 1. Work 1003 has 1
// at 7, giving 7 for TYPE 3. TYPE 2 has no row, so it gets no column, and 28 filler columns pad
// the bar to 30.
TEST_F(Graphs, TypingCIntoTheEmptyListDrawsTheCategoryCostAtOnce)
{
    addTypes(3);
    addWork("Project Works", "P'1", 1, 1001, 2, {{"MLRate", 10.25}});
    addWork("Project Works", "P'1", 1, 1003, 1, {{"MLRate", 7}});
    open<frmEstGraphs>([](frmEstGraphs& f) {
        // The design state: no kind chosen, the value label a single space, and the bar option on.
        EXPECT_EQ(f.Caption(), "Graphs-Estimated Cost");
        EXPECT_EQ(f.cmbChrtType.Text(), "");
        EXPECT_EQ(f.lblValue.Caption(), " ");
        EXPECT_TRUE(f.optBar.Value());
        EXPECT_EQ(f.cmbChrtType.ListCount(), 13);
        choose(f.cmbProjectID, "P'1"); // a quote in the project is bound, not pasted
        // One typed letter completes to the first kind that begins with it and draws the chart at
        // once, with no separate draw step.
        type(f.cmbChrtType, "C");
        EXPECT_EQ(f.cmbChrtType.Text(), kCategoryCost);
        const report::ChartTable& t = f.crtCmp.Table();
        EXPECT_EQ(f.crtCmp.chartType(), ChartBox::Bar2d);
        EXPECT_EQ(t.labels, QStringList{"Cost"});
        // 2 real groups plus 28 fillers. A filler's name is two spaces and its value 0, so it
        // takes space on the axis but charts nothing.
        ASSERT_EQ(t.columns.size(), 30);
        EXPECT_EQ(t.columns.mid(0, 2), QStringList({"TYPE 1", "TYPE 3"}));
        EXPECT_EQ(t.values[0][0], 20.5);
        EXPECT_EQ(t.values[0][1], 7);
        for (int c = 2; c < 30; ++c) {
            EXPECT_EQ(t.columns[c], "  ");
            EXPECT_EQ(t.values[0][c], 0);
        }
    });
}

// For n of 3, 30 and 31 the columns number max(30, n) and the fillers 30 - n when n is below 30.
// For example, n = 3 gives 27 fillers, and n = 31 gives 31 columns with none. Each work has
// quantity 1 at MLRate i, so the last real column holds n.
TEST_F(Graphs, GroupsFillThirtyColumnsAndMoreWidenTheChart)
{
    addTypes(31);
    for (int n : {3, 30, 31}) {
        SCOPED_TRACE(n);
        // Clears the previous pass's works so each pass sums only its own n rows.
        gConn.execute("delete from [Project Works]");
        for (int i = 1; i <= n; ++i) addWork("Project Works", "P2", 1, 1000 + i, 1, {{"MLRate", i}});
        open<frmEstGraphs>([&](frmEstGraphs& f) {
            choose(f.cmbChrtType, kCategoryCost);
            choose(f.cmbProjectID, "P2");
            const report::ChartTable& t = f.crtCmp.Table();
            ASSERT_EQ(t.columns.size(), std::max(30, n));
            EXPECT_EQ(t.columns.count("  "), std::max(0, 30 - n));
            EXPECT_EQ(t.columns[n - 1], QStringLiteral("TYPE %1").arg(n));
            EXPECT_EQ(t.values[0][n - 1], n);
            // Closes the window so the next pass opens it fresh.
            click(f.cmdCancel);
        });
    }
}

// Labels are "name: sum" with the sum unrounded. GROUND FLOOR is 1000 × 1.25 + 0.5 × 1 = 1250.5,
// and FIRST FLOOR is 0.1 + 0.2, printed as 0.3.
TEST_F(Graphs, AFloorIsLabelledWithItsUnroundedSum)
{
    addTypes(4);
    TestData::insert("Sections", {{"SectionID", 1}, {"SectionName", "GROUND FLOOR"}});
    TestData::insert("Sections", {{"SectionID", 2}, {"SectionName", "FIRST FLOOR"}});
    addWork("Project Works", "P2", 1, 1001, 1000, {{"MRate", 1.25}});
    addWork("Project Works", "P2", 1, 1002, 0.5, {{"MRate", 1}});
    addWork("Project Works", "P2", 2, 1003, 1, {{"MRate", 0.1}});
    addWork("Project Works", "P2", 2, 1004, 1, {{"MRate", 0.2}});
    open<frmEstGraphs>([](frmEstGraphs& f) {
        choose(f.cmbProjectID, "P2");
        choose(f.cmbChrtType, "Cost Distribution-Level Wise-Material Rate");
        const report::ChartTable& t = f.crtCmp.Table();
        EXPECT_EQ(t.columns.mid(0, 2), QStringList({"GROUND FLOOR: 1250.5", "FIRST FLOOR: 0.3"}));
        EXPECT_EQ(t.labels, QStringList{"Material Rate"});
    });
}

TEST_F(Graphs, TheSingleRowKindsLabelEachSumAfterItsPrefix)
{
    // Quantity 2 times distinct rates, so each column's sum shows which rate it reads. Market Rate
    // reads ConfRate (1.5 × 2 = 3), Machines reads ERate (5 × 2 = 10) and Rate 3 reads PWDRate (13
    // × 2 = 26).
    addWork("Project Works", "P2", 1, 1001, 2,
            {{"ConfRate", 1.5}, {"MLRate", 2}, {"MRate", 3}, {"LRate", 4}, {"ERate", 5}, {"OERate", 6}, {"Mac", 7},
             {"Cont", 8}, {"Wat", 9}, {"OH", 10}, {"MarketRate", 11}, {"CustomerRate", 12}, {"PWDRate", 13}});
    open<frmEstGraphs>([](frmEstGraphs& f) {
        choose(f.cmbChrtType, "Rate Comparison");
        // no project: empty values, labels ending after the prefix
        const QStringList prefixes{"Market Rate: ", "Cost: ", "Material: ", "Labour: ", "Machines: ",
                                   "Other Expense: ", "Machines %: ", "Contingencies: ", "Water: ", "OH: ",
                                   "Rate 1: ", "Rate 2: ", "Rate 3: "};
        EXPECT_EQ(f.crtCmp.Table().columns, prefixes);
        // Without a project every sum is NaN, the empty value, and no text follows the prefix.
        for (double v : f.crtCmp.Table().values[0]) EXPECT_TRUE(std::isnan(v));
        choose(f.cmbProjectID, "P2");
        const report::ChartTable& t = f.crtCmp.Table();
        ASSERT_EQ(t.columns.size(), 13);
        EXPECT_EQ(t.columns[0], "Market Rate: 3");
        EXPECT_EQ(t.columns[12], "Rate 3: 26");
        EXPECT_EQ(t.labels, QStringList{"Rate Comparison"});
        // selecting column 5 shows its value; an empty value shows no text
        f.crtCmp_PointSelected(5, 1);
        // Point 5 is the fifth column, "Machines: 10", so the selection index counts from 1.
        EXPECT_EQ(f.lblValue.Caption(), "10");
        choose(f.cmbChrtType, "Cost Distribution-Component Wise");
        EXPECT_EQ(f.crtCmp.Table().columns.size(), 8);
        EXPECT_EQ(f.crtCmp.Table().columns[0], "Material: 6");
        // Changing the kind redraws the table but does not clear the shown value.
        EXPECT_EQ(f.lblValue.Caption(), "10"); // a redraw leaves it standing
    });
}

TEST_F(Graphs, BarAndPieSwitchWithoutAQueryAndReopeningGivesTheDesignState)
{
    addTypes(2);
    addWork("Project Works", "P2", 1, 1001, 1, {{"MLRate", 100}});
    open<frmEstGraphs>([](frmEstGraphs& f) {
        choose(f.cmbProjectID, "P2");
        choose(f.cmbChrtType, kCategoryCost);
        const report::ChartTable before = f.crtCmp.Table();
        // With the rows gone, any re-query would change the values. Equal values after the switch
        // prove the chart type changed without reading the table again.
        gConn.execute("delete from [Project Works]");
        click(f.optPie);
        EXPECT_EQ(f.crtCmp.chartType(), ChartBox::Pie2d);
        EXPECT_EQ(f.crtCmp.Table().values, before.values);
        // a filler's value is 0
        f.crtCmp_PointSelected(7, 1);
        // With two types, column 7 is a filler, so its value reads 0, not an empty text.
        EXPECT_EQ(f.lblValue.Caption(), "0");
        // a text that is no kind changes the type alone
        type(f.cmbChrtType, "\b");
        // Backspace empties the kind text. An empty text names no kind, so the table stays as it
        // was and only the chart type can change afterwards.
        EXPECT_EQ(f.cmbChrtType.Text(), "");
        click(f.optBar);
        EXPECT_EQ(f.crtCmp.chartType(), ChartBox::Bar2d);
        EXPECT_EQ(f.crtCmp.Table().values, before.values);
        click(f.cmdCancel);
    });
    // A second open starts from the design state again: the empty kind, bar, the single-space
    // label and an empty table. Nothing is carried over from the window closed above.
    open<frmEstGraphs>([](frmEstGraphs& f) {
        EXPECT_EQ(f.cmbChrtType.Text(), "");
        EXPECT_TRUE(f.optBar.Value());
        EXPECT_EQ(f.lblValue.Caption(), " ");
        EXPECT_TRUE(f.crtCmp.Table().values.empty());
    });
}

// The actual graphs read the measured table, "Project Works1". The Item Rate kind sums ConfRate ×
// quantity there: 4 × 2.5 = 10. The estimate row's rate of 100 must not enter the sum.
TEST_F(Graphs, TheActualGraphsListTwelveKindsAndUseItemRate)
{
    addTypes(1);
    addWork("Project Works1", "P2", 1, 1001, 4, {{"ConfRate", 2.5}});
    addWork("Project Works", "P2", 1, 1001, 4, {{"ConfRate", 100}});
    open<frmActGraphs>([](frmActGraphs& f) {
        EXPECT_EQ(f.Caption(), "Graphs-Actual Cost");
        ASSERT_EQ(f.cmbChrtType.ListCount(), 12);
        EXPECT_EQ(f.cmbChrtType.List(1), "Cost Distribution-Category Wise-Item Rate");
        EXPECT_EQ(f.cmbChrtType.List(7), "Cost Distribution-Level Wise-Item Rate");
        EXPECT_EQ(f.cmbChrtType.List(11), "Rate Comparison");
        choose(f.cmbProjectID, "P2");
        choose(f.cmbChrtType, "Cost Distribution-Category Wise-Item Rate");
        EXPECT_EQ(f.crtCmp.Table().labels, QStringList{"Item Rate"});
        EXPECT_EQ(f.crtCmp.Table().values[0][0], 10);
    });
}

TEST_F(Graphs, TheComparisonSetsTheEstimateBesideTheWorksMeasured)
{
    // works 1 and 2 in both tables; work 3 estimated only, work 4 measured only
    for (int w : {1, 2, 3})
        addWork("Project Works", "P2", 1, w, 2, {{"ConfRate", 10}, {"MLRate", 8}, {"MRate", 5}, {"LRate", 2}, {"ERate", 1}});
    // Works 3 and 4 each sit in only one table. The sums below count works 1 and 2 alone, the
    // works measured and estimated both.
    for (int w : {1, 2, 4})
        addWork("Project Works1", "P2", 1, w, 3, {{"ConfRate", 11}, {"MLRate", 9}, {"MRate", 6}, {"LRate", 1.5}, {"ERate", 1}});
    open<frmCmpGraphs>([](frmCmpGraphs& f) {
        EXPECT_EQ(f.Caption(), "Graphs-Comparisons");
        EXPECT_EQ(f.cmbChrtType.Text(), "Rates");
        EXPECT_EQ(f.cmbChrtType.ListCount(), 4);
        choose(f.cmbProjectID, "P2");
        const report::ChartTable& t = f.crtCmp.Table();
        EXPECT_EQ(t.columns, QStringList({"Estimates", "Actuals"}));
        EXPECT_EQ(t.labels, QStringList({"Item Rate", "Cost", "Material Rate", "Labour Rate", "Machinery"}));
        // Rows are rates and columns are estimate then actual. Item Rate is 2 works × qty 2 × 10 =
        // 40 against 2 × 3 × 11 = 66, and Labour Rate is 2 × 2 × 2 = 8 against 2 × 3 × 1.5 = 9.
        const std::vector<std::vector<double>> sums{{40, 66}, {32, 54}, {20, 36}, {8, 9}, {4, 6}};
        EXPECT_EQ(t.values, sums);
        // the actual bar of "Labour Rate", clicked where it is drawn
        QWidget* w = f.crtCmp.widget();
        ASSERT_TRUE(w);
        // a pixel of a cell as the control draws it
        auto pixelOf = [&](report::ChartCell cell) -> std::optional<QPoint> {
            // The hit map is rebuilt on each call from the widget's current rect and table, so it
            // follows the drawing after the switch to pie.
            const report::ChartHits hits(QRectF(w->rect()), f.crtCmp.Table(), QSizeF(w->size()));
            // Scans every third pixel and tests its centre. A point is taken only where the
            // computed hit map and the control's own cellAt agree, so the click lands on the cell
            // as actually drawn. If no point qualifies, the lambda returns nullopt and the ASSERT
            // stops the test.
            for (int y = 0; y < w->height(); y += 3)
                for (int x = 0; x < w->width(); x += 3)
                    if (hits.at(QPointF(x + 0.5, y + 0.5)) == cell && f.crtCmp.cellAt(QPoint(x, y)) == cell)
                        return QPoint(x, y);
            return std::nullopt;
        };
        // Cell {1, 3} is column 1 (Actuals) in row 3 (Labour Rate), whose value is 9.
        std::optional<QPoint> at = pixelOf({1, 3});
        ASSERT_TRUE(at);
        // A real mouse event, so the value label is set through the control's own hit test and
        // point-selected path.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, *at);
        EXPECT_EQ(f.lblValue.Caption(), "9");
        // the other kinds draw nothing new; the pie draws a pie per rate
        choose(f.cmbChrtType, "Labour");
        // "Labour" leaves the same table; only the drawing turns into pies, one per rate.
        click(f.optPie);
        EXPECT_EQ(f.crtCmp.Table().values, sums);
        // Cell {0, 1} is the estimate of Cost, 2 works × qty 2 × 8 = 32.
        at = pixelOf({0, 1});
        ASSERT_TRUE(at);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, *at);
        EXPECT_EQ(f.lblValue.Caption(), "32");
    });
}

// ---- the graph report criteria ------------------------------------------------------

TEST_F(Graphs, TheCriteriaFormsListSortedKindsAndAskForAProjectAndAKind)
{
    // The expected caption, kind count and preselected kind of one criteria form. The shared rows,
    // first-kind names and project order are checked identically for each form.
    struct Case {
        const char* window;
        const char* caption;
        int kinds;
        const char* firstKind;
    };
    // A generic lambda, so the same checks run against each of the three criteria form types.
    auto check = [&]<class F>(F& f, const Case& c) {
        EXPECT_EQ(f.Caption(), c.caption);
        EXPECT_EQ(f.cmbChrtType.ListCount(), c.kinds);
        EXPECT_EQ(f.cmbChrtType.List(0), "Cost Distribution-Category Wise");
        EXPECT_EQ(f.cmbChrtType.List(3), "Rate Comparison");
        EXPECT_EQ(f.cmbChrtType.Text(), c.firstKind);
        // the projects sorted, whatever their stored order
        EXPECT_EQ(f.cmbProjectID.List(0), "P'1");
        // P'1 is listed before P2, and no project is preselected.
        EXPECT_EQ(f.cmbProjectID.List(1), "P2");
        EXPECT_EQ(f.cmbProjectID.Text(), "");
        EXPECT_EQ(f.defaultButton(), &f.cmdGraph);
        EXPECT_EQ(f.cancelButton(), &f.cmdCancel);
    };
    open<frmEstGraphsCr>([&](frmEstGraphsCr& f) {
        check(f, {"frmEstGraphsCr", "Graphs-Estimated Cost", 5, ""});
        EXPECT_EQ(f.cmbChrtType.List(4), "Schedule of Bars");
        // The project is checked before the kind. Each failed check shows its message and moves
        // focus to the combo that needs filling.
        runtime.expectMessage("Please select a Project.");
        click(f.cmdGraph);
        EXPECT_EQ(runtime.focused(), &f.cmbProjectID);
        choose(f.cmbProjectID, "P2");
        runtime.expectMessage("Please select a chart type.");
        click(f.cmdGraph);
        EXPECT_EQ(runtime.focused(), &f.cmbChrtType);
        // a typed prefix completes to the first kind it begins
        type(f.cmbChrtType, "S");
        // "S" is the first letter of only "Schedule of Bars" here, so the completion is
        // unambiguous.
        EXPECT_EQ(f.cmbChrtType.Text(), "Schedule of Bars");
        click(f.cmdCancel);
    });
    open<frmActGraphsCr>([&](frmActGraphsCr& f) { check(f, {"frmActGraphsCr", "Graphs-Actual Cost", 4, ""}); });
    open<frmCmpGraphsCr>([&](frmCmpGraphsCr& f) {
        check(f, {"frmCmpGraphsCr", "Graphs-Cost Comparisons", 4, "Rate Comparison"});
        // no check: a cost-distribution kind opens nothing and says nothing
        const size_t shown = runtime.messages().size();
        // The comparison form skips both checks. A cost-distribution kind shows no message, and
        // the form is still set as the global caller.
        choose(f.cmbChrtType, "Cost Distribution-Level Wise");
        click(f.cmdGraph);
        EXPECT_EQ(runtime.messages().size(), shown);
        EXPECT_EQ(gCaller, &f);
    });
}

TEST_F(Graphs, AnEmptyDatabaseGivesEmptyListsAndGraphOnlyAsksForAProject)
{
    // With no projects the lists are empty, and Graph still stops at the project check even with a
    // kind chosen.
    gConn.execute("delete from [Projects]");
    open<frmEstGraphsCr>([&](frmEstGraphsCr& f) {
        EXPECT_EQ(f.cmbProjectID.ListCount(), 0);
        choose(f.cmbChrtType, "Rate Comparison");
        runtime.expectMessage("Please select a Project.");
        click(f.cmdGraph);
    });
    open<frmEstGraphs>([&](frmEstGraphs& f) { EXPECT_EQ(f.cmbProjectID.ListCount(), 0); });
}

// ---- the graph reports ---------------------------------------------------------------

namespace {

// Returns the first object whose role is "chart", or nullptr if the report has none. The pointer
// belongs to the report, so callers copy the table while the viewer is still open.
const report::ChartTable* chartOf(const report::Report& r)
{
    for (const auto& sec : r.definition().sections)
        for (const auto& o : sec.objects)
            if (o.role == "chart") return o.chart.get();
    return nullptr;
}

// What the viewer showed, copied out while the modal viewer is up, so the checks can run after it
// has closed.
struct ReportShown {
    QString caption, title, projectName, footer1, footer2, sums;
    bool groupTree = true, exportOn = true;
    report::ChartTable chart;
    double chartWidth = 0;
    QStringList chartTexts; // as the printed chart shows them
};

} // namespace

class GraphReports : public Graphs {
protected:
    // Presses "&Graph" on a criteria form for a project and a kind, reading the viewer.
    template <class Cr>
    ReportShown graph(const QString& project, const QString& kind, const QString& viewer, bool pages = false)
    {
        // The criteria form is opened first, and the viewer's handler is registered by name before
        // Graph is pressed. The report is read inside that nested modal, the only time it exists.
        // An empty project leaves the combo unselected.
        ReportShown s;
        bool shown = false;
        open<Cr>([&](Cr& f) {
            if (!project.isEmpty()) choose(f.cmbProjectID, project);
            f.cmbChrtType.setText(kind);
            runtime.onModal(viewer, [&](FormBase& w) {
                shown = true;
                auto& v = dynamic_cast<GraphReportForm&>(w);
                report::Report& r = *v.reportObject();
                s = {v.Caption(), r.text("title"), r.text("projectName"), r.text("footer1"), r.text("footer2"),
                     r.text("sums"), v.CRViewer1.groupTreeVisible(), v.CRViewer1.exportEnabled(), {}, 0, {}};
                if (const report::ChartTable* t = chartOf(r)) s.chart = *t;
                // Reads the chart items of the first rendered page. With several items, the last
                // one's width and texts remain.
                for (const report::PlacedItem* c : v.CRViewer1.rendered()->pages.front().itemsOf("chart")) {
                    s.chartWidth = c->rect.width();
                    s.chartTexts = report::chartTexts(c->rect, *c->chart);
                }
                EXPECT_GE(v.CRViewer1.PageCount(), 1);
                if (pages) viewer_test::pdfPages(v, viewer);
            });
            click(f.cmdGraph);
        });
        // Fails with the viewer's name if Graph did not open that viewer.
        EXPECT_TRUE(shown) << viewer.toStdString();
        return s;
    }

    // The chart the graph window draws for a project and a kind.
    template <class G>
    report::ChartTable onScreen(const QString& project, const QString& kind)
    {
        // The table is copied out inside the handler, before the window closes.
        report::ChartTable t;
        open<G>([&](G& f) {
            choose(f.cmbProjectID, project);
            choose(f.cmbChrtType, kind);
            t = f.crtCmp.Table();
        });
        return t;
    }
};

TEST_F(GraphReports, EachKindOpensItsViewerWithCaptionTitleProjectAndFooters)
{
    gFooter1 = "Hillside Builders";
    gFooter2 = "12 Hill Road";
    struct Case {
        int form; // 0 estimate, 1 actual, 2 comparison
        const char* kind;
        const char* viewer;
        const char* caption;
        const char* title;
    };
    // Each criteria form and kind maps to its own viewer. The actual Rate Comparison and the
    // comparison form both caption "Cost Comparison Graph" but have different titles.
    const Case cases[] = {
        {0, "Rate Comparison", "frmCrEstRateCmp", "Rate Comparison Graph", "Rate Comparison"},
        {0, "Cost Distribution-Component Wise", "frmCrEstCstCmp", "Cost Distribution-Component Wise", "Cost Distribution-Component Wise"},
        {0, "Cost Distribution-Level Wise", "frmCrEstCstLvl", "Cost Distribution-Level Wise", "Cost Distribution-Level Wise"},
        {0, "Cost Distribution-Category Wise", "frmCrEstCstCat", "Cost Distribution-Category Wise", "Cost Distribution-Category Wise"},
        {0, "Schedule of Bars", "frmCrEstBars", "Schedule of Bars", "Schedule of Bars"},
        {1, "Rate Comparison", "frmCrActRateCmp", "Cost Comparison Graph", "Cost Comparison"},
        {1, "Cost Distribution-Component Wise", "frmCrActCstCmp", "Cost Distribution-Component Wise", "Cost Distribution-Component Wise"},
        {1, "Cost Distribution-Level Wise", "frmCrActLvl", "Cost Distribution-Level Wise", "Cost Distribution-Level Wise"},
        {1, "Cost Distribution-Category Wise", "frmCrActCat", "Cost Distribution-Category Wise", "Cost Distribution-Category Wise"},
        {2, "Rate Comparison", "frmCrRateCmpGraph", "Cost Comparison Graph", "Estimate Vs Actual"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewer);
        // a quote in the project is bound into the name's look-up and the selection
        const ReportShown s = c.form == 0   ? graph<frmEstGraphsCr>("P'1", c.kind, c.viewer)
                              : c.form == 1 ? graph<frmActGraphsCr>("P'1", c.kind, c.viewer)
                                            : graph<frmCmpGraphsCr>("P'1", c.kind, c.viewer);
        // Each viewer gets the project's name by its ID, the two footers from the globals, and no
        // group tree.
        EXPECT_EQ(s.caption, c.caption);
        EXPECT_EQ(s.title, c.title);
        EXPECT_EQ(s.projectName, "TOWER");
        EXPECT_EQ(s.footer1, "Hillside Builders");
        EXPECT_EQ(s.footer2, "12 Hill Road");
        EXPECT_FALSE(s.groupTree);
        // Export is on in every viewer except the estimate's component-wise one.
        EXPECT_EQ(s.exportOn, QString(c.viewer) != "frmCrEstCstCmp");
    }
    // opened again for another project, nothing of the first remains
    EXPECT_EQ(graph<frmEstGraphsCr>("P2", "Rate Comparison", "frmCrEstRateCmp").projectName, "HALL");
    // the comparison form checks nothing: without a project no name and no sums
    const ReportShown none = graph<frmCmpGraphsCr>({}, "Rate Comparison", "frmCrRateCmpGraph");
    // Opened without a project, the comparison viewer finds no name, keeps its title, and charts
    // only NaN sums.
    EXPECT_EQ(none.projectName, "");
    EXPECT_EQ(none.title, "Estimate Vs Actual");
    for (const auto& row : none.chart.values)
        for (double v : row) EXPECT_TRUE(std::isnan(v));
}

TEST_F(GraphReports, AReportChartsTheSameSumsAsTheWindowForItsProjectAndKind)
{
    addTypes(3);
    TestData::insert("Sections", {{"SectionID", 1}, {"SectionName", "GROUND FLOOR"}});
    TestData::insert("Sections", {{"SectionID", 2}, {"SectionName", "FIRST FLOOR"}});
    const std::vector<std::pair<QString, db::Value>> rates{
        {"ConfRate", 1.5}, {"MLRate", 2.25}, {"MRate", 3}, {"LRate", 4}, {"ERate", 5}, {"OERate", 6}, {"Mac", 7},
        {"Cont", 8}, {"Wat", 9}, {"OH", 10}, {"MarketRate", 11}, {"CustomerRate", 12}, {"PWDRate", 13}};
    for (const char* table : {"Project Works", "Project Works1"}) {
        addWork(table, "P2", 1, 1001, 2, rates);
        addWork(table, "P2", 2, 1003, 0.5, rates);
        addWork(table, "P'1", 1, 1002, 9, rates); // another project counts nowhere
    }
    // A metal and a project quantity, so "Schedule of Bars" has something to chart for P2.
    TestData::insert("Metals", {{"MaterialID", 7}, {"Desc", "8 MM"}, {"Weight", 0.395}});
    TestData::insert("PSA", {{"ProjectID", "P2"}, {"MaterialID", 7}, {"Qty", 40}});
    struct Case {
        int form;
        const char* kind;     // the report's kind
        const char* viewer;
        const char* onScreen; // the window's kind it charts
    };
    // Each report kind is paired with the window kind that charts the same sums. Level and
    // category wise map to their "-Cost" kinds, and the comparison report maps to "Rates".
    const Case cases[] = {
        {0, "Rate Comparison", "frmCrEstRateCmp", "Rate Comparison"},
        {0, "Cost Distribution-Component Wise", "frmCrEstCstCmp", "Cost Distribution-Component Wise"},
        {0, "Cost Distribution-Level Wise", "frmCrEstCstLvl", "Cost Distribution-Level Wise-Cost"},
        {0, "Cost Distribution-Category Wise", "frmCrEstCstCat", "Cost Distribution-Category Wise-Cost"},
        {0, "Schedule of Bars", "frmCrEstBars", "Schedule of Bars"},
        {1, "Rate Comparison", "frmCrActRateCmp", "Rate Comparison"},
        {1, "Cost Distribution-Component Wise", "frmCrActCstCmp", "Cost Distribution-Component Wise"},
        {1, "Cost Distribution-Level Wise", "frmCrActLvl", "Cost Distribution-Level Wise-Cost"},
        {1, "Cost Distribution-Category Wise", "frmCrActCat", "Cost Distribution-Category Wise-Cost"},
        {2, "Rate Comparison", "frmCrRateCmpGraph", "Rates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewer);
        // The window's table is read first and then the report's, both for P2. The P'1 rows of
        // quantity 9 must count in neither.
        const report::ChartTable window = c.form == 0   ? onScreen<frmEstGraphs>("P2", c.onScreen)
                                          : c.form == 1 ? onScreen<frmActGraphs>("P2", c.onScreen)
                                                        : onScreen<frmCmpGraphs>("P2", c.onScreen);
        // each report's page, written to PDF, has the pages the viewer counts
        const ReportShown s = c.form == 0   ? graph<frmEstGraphsCr>("P2", c.kind, c.viewer, true)
                              : c.form == 1 ? graph<frmActGraphsCr>("P2", c.kind, c.viewer, true)
                                            : graph<frmCmpGraphsCr>("P2", c.kind, c.viewer, true);
        // Rules out a match between two empty or zero tables, which would pass the equality below
        // without testing anything.
        ASSERT_FALSE(window.values.empty());
        EXPECT_NE(window.values[0][0], 0);
        EXPECT_EQ(s.chart, window);
    }
}

namespace {

// A table's values as text, an empty sum as "-".
QStringList sumsOf(const report::ChartTable& t)
{
    // NaN compares unequal to itself, so an empty sum is written as "-". Two empty sums then
    // compare equal, and a number is printed through QString::number.
    QStringList out;
    for (const auto& row : t.values)
        for (double v : row) out << (std::isnan(v) ? QStringLiteral("-") : QString::number(v));
    return out;
}

} // namespace

// The sums a report reads for several kinds in one query are, kind by kind, the tables
// the window draws: each kind its own rate, each floor labelled with its own sum, an
// empty sum left empty.
TEST_F(GraphReports, KindsReadTogetherGiveTheWindowsTableOfEachKind)
{
    addTypes(2);
    TestData::insert("Sections", {{"SectionID", 1}, {"SectionName", "GROUND FLOOR"}});
    TestData::insert("Sections", {{"SectionID", 2}, {"SectionName", "FIRST FLOOR"}});
    for (const char* table : {"Project Works", "Project Works1"}) {
        addWork(table, "P2", 1, 1001, 2,
                {{"MLRate", 1.25}, {"ConfRate", 2}, {"MRate", 3}, {"LRate", 4}, {"OERate", 6}, {"Mac", 7}, {"OH", 8}});
        addWork(table, "P2", 2, 1002, 0.5, {{"MLRate", 7}, {"ConfRate", 8}, {"MRate", 9}, {"LRate", 10}, {"MarketRate", 11}});
    }
    using G = GraphKind::Grouping;
    // The estimate list is built with "Market Rate" and the measured list with "Item Rate", the
    // names the two windows show for the ConfRate sum.
    for (bool estimate : {true, false}) {
        const std::vector<GraphKind> all =
            costGraphKinds(estimate ? QStringLiteral("Market Rate") : QStringLiteral("Item Rate"), estimate);
        for (G grouping : {G::WorkType, G::Floor, G::None}) {
            std::vector<GraphKind> kinds;
            for (const GraphKind& k : all)
                if (k.grouping == grouping) kinds.push_back(k);
            // At least two kinds per grouping, so the shared query really serves several kinds at
            // once.
            ASSERT_GE(kinds.size(), 2u);
            // One query for all the kinds of one grouping. It returns one table per kind, in the
            // order the kinds were given.
            const std::vector<report::ChartTable> together =
                graphTables(kinds, estimate ? "[Project Works]" : "[Project Works1]", "P2");
            ASSERT_EQ(together.size(), kinds.size());
            for (size_t i = 0; i < kinds.size(); ++i) {
                SCOPED_TRACE(kinds[i].name.toStdString() + (estimate ? " estimated" : " measured"));
                const report::ChartTable window = estimate ? onScreen<frmEstGraphs>("P2", kinds[i].name)
                                                           : onScreen<frmActGraphs>("P2", kinds[i].name);
                EXPECT_EQ(together[i].columns, window.columns);
                EXPECT_EQ(together[i].labels, window.labels);
                EXPECT_EQ(sumsOf(together[i]), sumsOf(window));
            }
        }
    }
    // what the window shows, checked once by hand
    const report::ChartTable labour = onScreen<frmEstGraphs>("P2", "Cost Distribution-Level Wise-Labour Rate");
    // Labour Rate by floor: GROUND FLOOR is 2 × 4 = 8 and FIRST FLOOR is 0.5 × 10 = 5.
    EXPECT_EQ(labour.columns.mid(0, 2), QStringList({"GROUND FLOOR: 8", "FIRST FLOOR: 5"}));
    // No row has ERate, so both floor sums are Null and each label ends right after its colon.
    const report::ChartTable machines = onScreen<frmEstGraphs>("P2", "Cost Distribution-Level Wise-Machines");
    EXPECT_EQ(machines.columns.mid(0, 2), QStringList({"GROUND FLOOR: ", "FIRST FLOOR: "}));
    // one query groups one way: kinds of two groupings are refused, not summed the first kind's way
    const std::vector<GraphKind> all = costGraphKinds(QStringLiteral("Market Rate"), true);
    // One kind of each of two groupings. A single query cannot group both ways, so graphTables
    // throws instead of returning wrong sums.
    std::vector<GraphKind> mixed;
    for (G grouping : {G::WorkType, G::Floor})
        mixed.push_back(*std::find_if(all.begin(), all.end(), [&](const GraphKind& k) { return k.grouping == grouping; }));
    EXPECT_THROW(graphTables(mixed, "[Project Works]", "P2"), std::invalid_argument);
    // No kinds give no tables rather than an error.
    EXPECT_TRUE(graphTables({}, "[Project Works]", "P2").empty());
}

TEST_F(GraphReports, CategoryAndLevelReportsPrintEachGroupsFiveSumsBesideTheChart)
{
    addTypes(2);
    TestData::insert("Sections", {{"SectionID", 1}, {"SectionName", "GROUND FLOOR"}});
    // Estimate for TYPE 1 at quantity 2: Cost is 1.25 × 2 = 2.5, Labour is 4 × 2 = 8, Machines is
    // 5 × 2 = 10, Market Rate (ConfRate) is 2 × 2 = 4 and Material is 3 × 2 = 6.
    addWork("Project Works", "P2", 1, 1001, 2, {{"MLRate", 1.25}, {"ConfRate", 2}, {"MRate", 3}, {"LRate", 4}, {"ERate", 5}});
    // Measured for TYPE 2 at quantity 1: Cost 7, Item Rate 8, Labour 10 and Material 9. No ERate
    // is given, so the Machines sum is Null and prints as an empty field between the separators.
    addWork("Project Works1", "P2", 1, 1002, 1, {{"MLRate", 7}, {"ConfRate", 8}, {"MRate", 9}, {"LRate", 10}});
    // the kinds in the window's list order
    EXPECT_EQ(graph<frmEstGraphsCr>("P2", "Cost Distribution-Category Wise", "frmCrEstCstCat").sums,
              "Cost | Labour Rate | Machines | Market Rate | Material Rate\nTYPE 1: 2.5 | 8 | 10 | 4 | 6");
    // The level report gives the same five sums, grouped by floor, because the only row is on
    // GROUND FLOOR.
    EXPECT_EQ(graph<frmEstGraphsCr>("P2", "Cost Distribution-Level Wise", "frmCrEstCstLvl").sums,
              "Cost | Labour Rate | Machines | Market Rate | Material Rate\nGROUND FLOOR: 2.5 | 8 | 10 | 4 | 6");
    // a Null sum prints empty
    EXPECT_EQ(graph<frmActGraphsCr>("P2", "Cost Distribution-Category Wise", "frmCrActCat").sums,
              "Cost | Item Rate | Labour Rate | Machines | Material Rate\nTYPE 2: 7 | 8 | 10 |  | 9");
    // Rate Comparison has no groups, so it prints no sums text.
    EXPECT_EQ(graph<frmEstGraphsCr>("P2", "Rate Comparison", "frmCrEstRateCmp").sums, "");
}

TEST_F(GraphReports, APrintedGraphTakesThePagesWidthAndItsLabelsAreReadWhole)
{
    addTypes(2);
    TestData::insert("Sections", {{"SectionID", 1}, {"SectionName", "GROUND FLOOR"}});
    for (const char* table : {"Project Works", "Project Works1"})
        addWork(table, "P2", 1, 1001, 2, {{"MLRate", 1.25}, {"ConfRate", 2}, {"MRate", 3}, {"LRate", 4}, {"ERate", 5}});
    // Every criteria form with each of its kinds, each with the viewer that kind opens.
    const struct {
        int form; // 0 estimate, 1 actual, 2 comparison
        const char* kind;
        const char* viewer;
    } cases[] = {
        {0, "Rate Comparison", "frmCrEstRateCmp"},
        {0, "Cost Distribution-Component Wise", "frmCrEstCstCmp"},
        {0, "Cost Distribution-Level Wise", "frmCrEstCstLvl"},
        {0, "Cost Distribution-Category Wise", "frmCrEstCstCat"},
        {0, "Schedule of Bars", "frmCrEstBars"},
        {1, "Rate Comparison", "frmCrActRateCmp"},
        {1, "Cost Distribution-Component Wise", "frmCrActCstCmp"},
        {1, "Cost Distribution-Level Wise", "frmCrActLvl"},
        {1, "Cost Distribution-Category Wise", "frmCrActCat"},
        {2, "Rate Comparison", "frmCrRateCmpGraph"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewer);
        const ReportShown s = c.form == 0   ? graph<frmEstGraphsCr>("P2", c.kind, c.viewer)
                              : c.form == 1 ? graph<frmActGraphsCr>("P2", c.kind, c.viewer)
                                            : graph<frmCmpGraphsCr>("P2", c.kind, c.viewer);
        // An exact compare: the printed chart item's rect is the page width constant itself.
        EXPECT_EQ(s.chartWidth, report::kA4Width);
        // Every row label of the chart must appear in full among the printed texts. None may be
        // cut short with three dots or with the single ellipsis character.
        for (const QString& label : s.chart.labels) EXPECT_TRUE(s.chartTexts.contains(label)) << label.toStdString();
        for (const QString& t : s.chartTexts)
            EXPECT_FALSE(t.endsWith("...") || t.endsWith(QChar(0x2026))) << t.toStdString();
    }
    const ReportShown rates = graph<frmCmpGraphsCr>("P2", "Rate Comparison", "frmCrRateCmpGraph");
    // The comparison's five rate names, checked by name as well, since they are the longest labels
    // printed.
    for (const char* label : {"Item Rate", "Cost", "Material Rate", "Labour Rate", "Machinery"})
        EXPECT_TRUE(rates.chartTexts.contains(label)) << label;
}
