// The quantity comparison and the two rate comparisons opened through the comparison
// criteria window: which window each choice opens, what the options change, and what
// each prints of a small project.
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "estimate/MeasuredReports.h"
#include "estimate/frmAbstractWNSQtycmp.h"
#include "estimate/frmEstCr.h"
#include "estimate/frmEstCr2.h"

#include "ShownReport.h"
#include "support/app/WindowTest.h"
#include "support/db/TestDataFile.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>

using namespace ui;
using report::RenderedReport;
using report::Report;

namespace {

using Shown = ShownReport;

// One way of opening a comparison: the text put into the "Compare By" combo, the name of the modal
// window that text must open, and the caption that window must show.
struct Choice {
    const char* by;     // "Compare &By"
    const char* window;
    const char* caption;
};

// The three choices the criteria window offers. "Contract Rate" and "Estimated Rate" open
// different windows whose captions differ only in their last words.
const Choice kQuantity{"Quantity", "frmAbstractWNSQtycmp", "Quantity Comparison"};
const Choice kContract{"Contract Rate", "frmAbstractWcmp", "Rate Comparison With Contract Rate"};
const Choice kEstimated{"Estimated Rate", "frmAbstractWcmpEst", "Rate Comparison With Estimated Rate"};

// The fixture seeds master data once per test. project, estimated and measured add a project's
// rows, and open drives frmEstCr2 and captures what the modal viewer rendered.
class ComparisonReports : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // One category holding two work types. Only type 10 has a description, which the quantity
        // comparison prints when its type-description option is on.
        TestData::insert("WCats", {{"CatID", 1}, {"CatName", "EARTH WORK"}});
        TestData::insert("Work Types", {{"TypeID", 10}, {"TypeName", "EXCAVATION"}, {"CatID", 1},
                                        {"Description", "Digging of all kinds"}});
        TestData::insert("Work Types", {{"TypeID", 20}, {"TypeName", "PAINTING"}, {"CatID", 1}});
        // Three master works. EMULSION is given conf 0, so no ConfRate column is inserted for it.
        // It stays without a master rate, which the rate comparisons must count as 0.
        for (auto [id, name, type, conf] : {std::tuple{101, "EARTH CUT", 10, 20.0}, {102, "FILLING", 10, 12.0},
                                            {201, "EMULSION", 20, 0.0}}) {
            std::vector<std::pair<QString, db::Value>> row{
                {"WorkID", id}, {"WorkName", name}, {"Unit", "m3"}, {"TypeID", type}, {"Measurement", "L"}};
            if (conf > 0) row.push_back({"ConfRate", conf}); // a master work without a rate
            TestData::insert("Works", row);
        }
        // Floors 1 and 2, which project() links to every project.
        TestData::insert("Sections", {{"SectionID", 1}, {"SectionName", "GROUND FLOOR"}});
        TestData::insert("Sections", {{"SectionID", 2}, {"SectionName", "FIRST FLOOR"}});
        // The contractor IDs that measured() stores. Their names are what the rate comparisons
        // print in the contractor column.
        for (auto [id, name] : {std::pair{"C1", "ABC BUILDERS"}, {"C2", "XYZ WORKS"}})
            TestData::insert("Contractors", {{"ContractorID", id}, {"CName", name}});
        // Every project made by project() points at this customer.
        TestData::insert("Customers", {{"CustomerID", "CU"}, {"CName", "THE CLIENT"}});
    }

    // Creates the project "Name of <id>" for customer CU and links it to both floors, so every
    // project has sections 1 and 2.
    static void project(const QString& id)
    {
        TestData::insert("Projects", {{"ProjectID", id}, {"ProjectName", "Name of " + id}, {"CustomerID", "CU"}});
        for (int f : {1, 2}) TestData::insert("Project Sections", {{"ProjectID", id}, {"SectionID", f}});
    }
    // A work of the estimate, with the mirror row of the measurement book its save makes.
    static void estimated(const QString& p, int floor, int work, double qty, double conf = 0)
    {
        // SlNo is the work ID modulo 100, so works 101 and 201 both get SlNo 1. ConfRate defaults
        // to 0 when no rate is passed.
        TestData::insert("Project Works", {{"ProjectID", p}, {"SectionID", floor}, {"WorkID", work},
                                           {"SlNo", work % 100}, {"Quantity", qty}, {"ConfRate", conf}});
        // The mirror row has the same keys but no quantity, contractor or rate. A later measured()
        // call fills those in.
        TestData::insert("Project Works1", {{"ProjectID", p}, {"SectionID", floor}, {"WorkID", work},
                                            {"SlNo", work % 100}});
    }
    // What the measurement book holds of a work: its quantity, contractor and contract rate.
    static void measured(const QString& p, int floor, int work, double qty, const char* contractor = nullptr,
                         std::optional<double> conf = std::nullopt)
    {
        // A single parameterised clause is shared by the lookup and the update. Binding the values
        // keeps quoted IDs such as P'Q literal.
        const QString where = QStringLiteral(" where ProjectID = ? and SectionID = ? and WorkID = ?");
        // A row is inserted only when none exists. Measuring an estimated work therefore updates
        // its mirror row, and measuring an unestimated one creates a row.
        if (db::texts("select WorkID from [Project Works1]" + where, {p, floor, work}).isEmpty())
            TestData::insert("Project Works1", {{"ProjectID", p}, {"SectionID", floor}, {"WorkID", work}});
        // All four columns are written on every call. A null contractor or a missing rate becomes
        // a database null, so calling again with std::nullopt clears an earlier rate. The
        // description "Measured <work>" is what the rate comparisons print as the item.
        gConn.execute("update [Project Works1] set Quantity = ?, ContractorID = ?, ConfRate = ?, "
                      "WorkDescription = ?" + where,
                      {qty, contractor ? db::Value(contractor) : db::Value(), conf ? db::Value(*conf) : db::Value(),
                       QStringLiteral("Measured %1").arg(work), p, floor, work});
    }

    // Passing by overrides the choice's combo text. An empty string leaves the combo blank, and
    // the caller still names which window must open.
    Shown open(const Choice& c, const QString& projectId = "P", const char* by = nullptr)
    {
        // The result is shared so that the handler, which runs during the click while the window
        // is modal, fills the same object this method returns.
        auto s = std::make_shared<Shown>();
        runtime.onModal(QString::fromLatin1(c.window), [s](FormBase& form) {
            auto& viewer = dynamic_cast<EstimateReportForm&>(form);
            s->report = viewer.reportObject();
            s->caption = viewer.Caption();
            // Pages are copied only when the viewer rendered something. Otherwise they stay null
            // and the check below fails.
            if (viewer.CRViewer1.rendered()) s->pages = std::make_shared<RenderedReport>(*viewer.CRViewer1.rendered());
        });
        auto& f = form<frmEstCr2>();
        f.cmbProjectID.setText(projectId);
        f.cmbCmp.setText(QString::fromLatin1(by ? by : c.by));
        // Modal runs are counted before the click, so only windows opened by this click are
        // compared. Exactly one must open, and it must be the chosen one.
        const qsizetype before = runtime.modalRuns().size();
        click(f.cmdRep);
        EXPECT_EQ(runtime.modalRuns().mid(before), QStringList{c.window});
        EXPECT_TRUE(s->report && s->pages) << c.window;
        return *s;
    }

    // Work 101 estimated 10 and 5 on the two floors and measured 8 on the first; 102 never
    // measured; 201 measured on a floor the estimate lacks, at a contract rate.
    void comparedProject()
    {
        // Work 101 is estimated at contract rates 22 and 24 and measured 8 at 25 by C1 on floor 1.
        // Work 102 is estimated without a rate. Work 201 is measured 4 at 9 by C2 on floor 2,
        // where no estimate exists.
        project("P");
        estimated("P", 1, 101, 10, 22);
        estimated("P", 2, 101, 5, 24);
        estimated("P", 1, 102, 3);
        measured("P", 1, 101, 8, "C1", 25);
        measured("P", 2, 201, 4, "C2", 9);
    }
};

} // namespace

TEST_F(ComparisonReports, EachChoiceOpensItsWindowOnTheChosenProject)
{
    // Project Q holds only work 102, so each window must print a report that differs from P's.
    comparedProject();
    project("Q");
    estimated("Q", 1, 102, 7);
    measured("Q", 1, 102, 1, "C1", 5);
    // The last route leaves the combo empty and still expects the contract-rate window.
    const std::pair<Choice, const char*> routes[] = {
        {kQuantity, "Quantity"}, {kEstimated, "Estimated Rate"}, {kContract, "Contract Rate"}, {kContract, ""}};
    for (const auto& [c, by] : routes) {
        SCOPED_TRACE(by);
        const Shown p = open(c, "P", by);
        EXPECT_EQ(p.caption, c.caption);
        const Shown q = open(c, "Q", by);
        EXPECT_NE(q.all(), p.all());
        // The quantity comparison prints the master work name, while the rate comparisons print
        // the measurement book's description.
        EXPECT_EQ(q.texts("item"), QStringList{QLatin1String(c.window) == QLatin1String("frmAbstractWNSQtycmp")
                                                   ? "FILLING"
                                                   : "Measured 102"});
    }
}

TEST_F(ComparisonReports, AWorkPrintsOnceWithItsQuantitiesSummedOverTheFloors)
{
    comparedProject();
    // Adds an estimate of 201 on floor 2 without a Quantity. That gives one estimated work with no
    // quantity for the empty estimated cell.
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 2}, {"WorkID", 201}, {"SlNo", 3}});
    gOptPerCost = gOptCat = true;
    const Shown s = open(kQuantity);
    EXPECT_EQ(s.texts("item"), QStringList({"EARTH CUT", "FILLING", "EMULSION"}));
    EXPECT_EQ(s.texts("unit"), QStringList({"m3", "m3", "m3"}));
    // an estimate without a quantity prints it empty, as the abstracts do
    EXPECT_EQ(s.texts("estimated"), QStringList({"15.00", "3.00"}));
    // never measured: empty, and its estimate counts as not done
    EXPECT_EQ(s.texts("measured"), QStringList({"8.00", "4.00"}));
    // Each difference is measured minus estimated. For 101 it is 8 − (10 + 5) = −7, for 102 it is
    // 0 − 3 = −3, and for 201 it is 4 − 0 = 4.
    EXPECT_EQ(s.texts("difference"), QStringList({"-7.00", "-3.00", "4.00"}));
    // the share measured: 8 of 15, nothing of 3, none of nothing
    EXPECT_EQ(s.texts("done"), QStringList({"53.33", "0.00"}));
    EXPECT_EQ(s.texts("title"), QStringList{"QUANTITY COMPARISON REPORT"});
    EXPECT_EQ(s.texts("type"), QStringList({"EXCAVATION", "PAINTING"}));
    EXPECT_EQ(s.texts("category"), QStringList{"EARTH WORK"});
}

TEST_F(ComparisonReports, TheRateComparisonsPrintMeasuredWorksWithAContractorOnly)
{
    comparedProject();
    // A measured row without a contractor, which both rate comparisons must leave out.
    measured("P", 1, 102, 2, nullptr, 30); // a measured work without a contractor
    const Shown c = open(kContract);
    EXPECT_EQ(c.texts("item"), QStringList({"Measured 101", "Measured 201"}));
    EXPECT_EQ(c.texts("contractor"), QStringList({"ABC BUILDERS", "XYZ WORKS"}));
    EXPECT_EQ(c.texts("quantity"), QStringList({"8.00", "4.00"}));
    EXPECT_EQ(c.texts("rate"), QStringList({"25.00", "9.00"}));
    // the master's rate; a master work without one counts 0 in the difference
    EXPECT_EQ(c.texts("marketRate"), QStringList{"20.00"});
    // Each difference is the contract rate minus the master rate. For 101 it is 25 − 20 = 5, and
    // for 201 it is 9 − 0 = 9.
    EXPECT_EQ(c.texts("difference"), QStringList({"5.00", "9.00"}));
    // Each amount is quantity times contract rate: 8 × 25 = 200 and 4 × 9 = 36, totalling 236.
    // Only 101 has a market amount, 8 × 20 = 160.
    EXPECT_EQ(c.texts("amount"), QStringList({"200.00", "36.00"}));
    EXPECT_EQ(c.texts("marketAmount"), QStringList{"160.00"});
    EXPECT_EQ(c.texts("projectTotal"), QStringList{"236.00"});
    EXPECT_EQ(c.texts("projectMarketTotal"), QStringList{"160.00"});

    // against the estimate of the same floor: the work the estimate lacks there is left out
    const Shown e = open(kEstimated);
    EXPECT_EQ(e.texts("item"), QStringList{"Measured 101"});
    EXPECT_EQ(e.texts("contractor"), QStringList{"ABC BUILDERS"});
    // The estimated rate comes from 101's floor-1 estimate row, not the 24 of floor 2. That gives
    // 25 − 22 = 3 and 8 × 22 = 176, and the project total is 8 × 25 = 200 once 201 is dropped.
    EXPECT_EQ(e.texts("estRate"), QStringList{"22.00"});
    EXPECT_EQ(e.texts("difference"), QStringList{"3.00"});
    EXPECT_EQ(e.texts("estAmount"), QStringList{"176.00"});
    EXPECT_EQ(e.texts("projectEstTotal"), QStringList{"176.00"});
    EXPECT_EQ(e.texts("projectTotal"), QStringList{"200.00"});

    // a contract rate not given counts 0 too
    measured("P", 1, 101, 8, "C1", std::nullopt);
    // With the rate cleared, the rate cell prints nothing and the difference becomes 0 − 22.
    const Shown n = open(kEstimated);
    EXPECT_EQ(n.texts("rate"), QStringList());
    EXPECT_EQ(n.texts("difference"), QStringList{"-22.00"});
}

TEST_F(ComparisonReports, TheOptionsChangeTheQuantityComparisonOnly)
{
    comparedProject();
    gFooter1 = "First footer";
    gFooter2 = "Second footer";
    // Every block flips some globals, so this restores one known state before each opening.
    const auto plainOptions = [] {
        gOptTitle = gOptPerCost = gOptTypeDesc = gOptHeader = gOptCat = gOptClientInfo = gOptLH = true;
        gOptNoLines = gOptNoOuterBox = gOptClr = false;
        gHeader1 = "HEAD ONE";
        gHeader2 = "HEAD TWO";
    };
    plainOptions();
    const Shown q = open(kQuantity);
    EXPECT_EQ(q.texts("header1"), QStringList{"HEAD ONE"});
    EXPECT_FALSE(q.texts("typeDesc").isEmpty());
    for (const Choice& c : {kContract, kEstimated}) {
        SCOPED_TRACE(c.window);
        plainOptions();
        const Shown before = open(c);
        // both footer lines on every page, no header line
        EXPECT_EQ(before.texts("footer1").size(), before.pages->pageCount());
        EXPECT_EQ(before.texts("footer2").size(), before.pages->pageCount());
        EXPECT_TRUE(before.texts("footer2").contains("Second footer"));
        EXPECT_TRUE(before.texts("header1").isEmpty());
        EXPECT_TRUE(before.texts("header2").isEmpty());
        EXPECT_TRUE(before.texts("letterhead").isEmpty());
        // Every option is flipped the other way. The rate comparisons must still print exactly
        // what they printed before.
        gOptTitle = gOptPerCost = gOptTypeDesc = gOptCat = gOptClientInfo = gOptLH = false;
        gOptNoLines = gOptNoOuterBox = gOptClr = true;
        gHeader1 = "OTHER";
        EXPECT_EQ(open(c).all(), before.all());
        gOptHeader = false;
        gHeader1.clear();
        EXPECT_EQ(open(c).all(), before.all());
    }

    // each option changes the quantity comparison
    plainOptions();
    const QStringList base = open(kQuantity).all();
    gOptTitle = false;
    const Shown noTitle = open(kQuantity);
    EXPECT_TRUE(noTitle.texts("title").isEmpty());
    plainOptions();
    gOptTypeDesc = false;
    const Shown noDesc = open(kQuantity);
    EXPECT_TRUE(noDesc.texts("typeDesc").isEmpty());
    // The object is checked as hidden, not merely left blank.
    EXPECT_FALSE(noDesc.report->objectVisible("typeDesc"));
    plainOptions();
    gOptCat = false;
    const Shown noCat = open(kQuantity);
    // With categories off, both category bands (Section16 and Section17) are hidden.
    EXPECT_FALSE(noCat.report->sectionVisible("Section16"));
    EXPECT_FALSE(noCat.report->sectionVisible("Section17"));
    EXPECT_TRUE(noCat.texts("category").isEmpty());
    plainOptions();
    gOptPerCost = false;
    EXPECT_EQ(open(kQuantity).all(), base); // "% Done" is no share of the cost
    plainOptions();
    gOptClientInfo = false;
    EXPECT_TRUE(open(kQuantity).texts("client").isEmpty());
    plainOptions();
    gOptHeader = false;
    EXPECT_TRUE(open(kQuantity).texts("header1").isEmpty());
    // the header on, its first line blank: no header band
    plainOptions();
    gHeader1.clear();
    const Shown blank = open(kQuantity);
    EXPECT_FALSE(blank.report->sectionVisible("Section14"));
    EXPECT_TRUE(blank.texts("header2").isEmpty());
    plainOptions();
    // Resetting the options brings back the first output, so no opening leaves state that changes
    // a later one.
    EXPECT_EQ(open(kQuantity).all(), base);
}

TEST_F(ComparisonReports, PerCentDoneIsTheMeasuredShareOfTheEstimate)
{
    // Done is measured over estimated: 24.15 / 27.60 = 87.50 and 100 / 240 = 41.67. A missing
    // measurement prints 0.00, and an estimate of 0 prints nothing.
    const struct {
        const char* project;
        double estimated;
        std::optional<double> measured;
        const char* done;
    } cases[] = {
        {"A", 27.60, 24.15, "87.50"}, {"B", 240, 100, "41.67"}, {"C", 27.60, std::nullopt, "0.00"},
        {"D", 0, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.project);
        project(c.project);
        estimated(c.project, 1, 101, c.estimated);
        if (c.measured) measured(c.project, 1, 101, *c.measured);
        // The printed values are joined with '|', so a case expects exactly one value, or none
        // when the join is empty.
        EXPECT_EQ(open(kQuantity, c.project).texts("done").join('|'), c.done);
    }
}

TEST_F(ComparisonReports, TheQuantityComparisonIsGroupedAndHasNoRateWhateverTheEstimateCriteriaHold)
{
    comparedProject();
    const Shown s = open(kQuantity);
    // The quantity comparison opens without loading the estimate criteria window.
    EXPECT_FALSE(isLoaded<frmEstCr>());
    EXPECT_TRUE(s.report->sectionVisible("Section10"));
    EXPECT_TRUE(s.report->sectionVisible("Section11"));
    EXPECT_TRUE(s.report->formulaText(6).isEmpty());
    const QStringList before = s.all();
    auto& est = form<frmEstCr>();
    // The estimate criteria window is set to group and to use market rates. The quantity
    // comparison must ignore both settings.
    click(est.optugrp);
    est.cmbPrice.setText(QStringLiteral("Market Rate"));
    const Shown again = open(kQuantity);
    EXPECT_TRUE(again.report->sectionVisible("Section10"));
    EXPECT_TRUE(again.report->formulaText(6).isEmpty());
    EXPECT_EQ(again.all(), before);
}

TEST_F(ComparisonReports, AProjectIDWithAQuoteReportsItsOwnRowsOnly)
{
    comparedProject();
    project("P'Q");
    estimated("P'Q", 1, 102, 6);
    measured("P'Q", 1, 102, 2, "C2", 11);
    // An estimate row of 201 for P'Q without a quantity, which puts EMULSION into that project's
    // quantity comparison.
    TestData::insert("Project Works", {{"ProjectID", "P'Q"}, {"SectionID", 1}, {"WorkID", 201}, {"ConfRate", 1.0}});
    for (const Choice& c : {kQuantity, kContract, kEstimated}) {
        SCOPED_TRACE(c.window);
        const Shown s = open(c, "P'Q");
        EXPECT_EQ(s.texts("item"), QLatin1String(c.window) == QLatin1String("frmAbstractWNSQtycmp")
                                       ? QStringList({"FILLING", "EMULSION"})
                                       : QStringList{"Measured 102"});
        EXPECT_FALSE(s.all().join(' ').contains("EARTH CUT"));
        EXPECT_FALSE(s.all().join(' ').contains("Measured 101"));
        // an ID that would widen a pasted selection reports nothing
        EXPECT_TRUE(open(c, "P' or '1'='1").texts("item").isEmpty());
    }
}

TEST_F(ComparisonReports, AnEngineErrorIsShownAndTheViewerCloses)
{
    comparedProject();
    // Dropping the contractors table makes both rate comparisons fail when their queries run.
    gConn.execute(QStringLiteral("drop table [Contractors]"));
    auto& f = form<frmEstCr2>();
    f.cmbProjectID.setText(QStringLiteral("P"));
    for (const Choice& c : {kContract, kEstimated}) {
        f.cmbCmp.setText(QString::fromLatin1(c.by));
        // The handler does nothing, and the checks below only look at which windows remain loaded.
        runtime.onModal(QString::fromLatin1(c.window), [](FormBase&) {});
        // The expected message is registered before the click, and it must name the missing table.
        runtime.expectMessageContaining("Contractors");
        click(f.cmdRep);
        EXPECT_FALSE(isLoaded<frmAbstractWcmp>());
        EXPECT_FALSE(isLoaded<frmAbstractWcmpEst>());
        EXPECT_TRUE(isLoaded<frmEstCr2>());
    }
}

// Writes a PDF of each window where CORVANTIS_PDF_DIR names a folder, for a person to look at.
TEST_F(ComparisonReports, EachWindowExportsItsPages)
{
    comparedProject();
    measured("P", 1, 102, 2.5, "C2", 14);
    gFooter1 = "Footer one";
    gHeader1 = "A HEADER";
    gOptTitle = gOptPerCost = gOptTypeDesc = gOptHeader = gOptCat = gOptClientInfo = true;
    // Pages go to the folder named by the environment variable, or to the test data folder when
    // the variable is unset.
    const QString folder = qEnvironmentVariable("CORVANTIS_PDF_DIR", TestDataFile::testFolder());
    for (const Choice& c : {kQuantity, kContract, kEstimated}) {
        const Shown s = open(c);
        // Each file is named after its window, so the three exports do not overwrite one another.
        const QString pdf = folder + "/" + c.window + ".pdf";
        s.report->exportPdf(pdf);
        EXPECT_TRUE(QFile(pdf).size() > 0) << c.window;
    }
}
