// The measurement-book, sub-contract, rate-comparison and work-order windows opened
// through their criteria windows (the work order through the tender receipts window):
// what each sets on its report and what it prints of a small project.
#include "tenders/frmPTR.h"
#include "core/globals.h"
#include "estimate/MeasuredLayouts.h"
#include "estimate/MeasuredReports.h"
#include "estimate/frmEstCr.h"
#include "estimate/frmEstCr1.h"
#include "estimate/frmEstCr2.h"
#include "estimate/frmEstCrSub.h"

#include "ShownReport.h"
#include "support/app/WindowTest.h"
#include "support/db/TestDataFile.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>

using namespace ui;
using report::RenderedReport;
using report::Report;

namespace {

using Shown = ShownReport;

// Which criteria window a report is opened through: frmEstCr1, frmEstCrSub or frmEstCr2. open()
// branches on this value.
enum class From { Measurement, SubContract, Comparison };

// One row of the route tables: the window name as registered with onModal, the option clicked on
// the criteria window, and the caption and title the captured report must show.
struct Window {
    const char* name;
    From from;
    const char* option; // the criteria window's report option
    const char* caption;
    const char* title;  // the layout's own
};

// The six measurement-book windows. Tests index them by position: kMb[0] is the per-floor
// abstract, kMb[1] the detailed, kMb[4] the work-wise detailed.
const Window kMb[] = {
    {"frmAbstractMB", From::Measurement, "optabs", "Abstract", "ABSTRACT OF MEASUREMENTS"},
    {"frmDetailedMB", From::Measurement, "optDet", "Detailed", "DETAILED MEASUREMENTS"},
    {"frmBriefMB", From::Measurement, "optBr1", "Abstract", "SUMMARY OF MEASUREMENTS"},
    {"frmAbstractWMB", From::Measurement, "optBrief", "Abstract", "ABSTRACT OF MEASUREMENTS - WORK WISE"},
    {"frmDetailedWMB", From::Measurement, "optBD", "Detailed", "DETAILED MEASUREMENTS - WORK WISE"},
    {"frmBriefWMB", From::Measurement, "optBr2", "Abstract", "SUMMARY OF MEASUREMENTS - WORK WISE"},
};
// Sub-contract windows: kSub[0] and kSub[2] are the abstracts, kSub[1] and kSub[3] the detailed
// ones.
const Window kSub[] = {
    {"frmAbstractMBsub", From::SubContract, "optabs", "Abstract", "ABSTRACT OF SUB-CONTRACTED WORKS"},
    {"frmDetailedMBSub", From::SubContract, "optDet", "Detailed", "DETAILED SUB-CONTRACTED WORKS"},
    {"frmAbstractWMBSub", From::SubContract, "optBrief", "Abstract", "ABSTRACT OF SUB-CONTRACTED WORKS - WORK WISE"},
    {"frmDetailedWMBSub", From::SubContract, "optBD", "Detailed", "DETAILED SUB-CONTRACTED WORKS - WORK WISE"},
};
// The only comparison window used here. Its empty option is never read, because open() sets "RA
// Rate" on frmEstCr2 instead of clicking an option.
const Window kRa{"frmAbstractWcmpRA", From::Comparison, "", "Rate Comparison With RA",
                 "RATE COMPARISON WITH RATE ANALYSIS"};

// True only for frmBriefMB and frmBriefWMB. These print typeAmount instead of rate and amount, and
// they are the only layouts that follow gOptTitle and gOptPerCost.
bool summary(const Window& w)
{
    return QLatin1String(w.name).startsWith(QLatin1String("frmBrief"));
}

// SetUp inserts master data shared by all tests: one category, two work types, three works, two
// sections, two contractors and one customer. Each test then adds its own projects and rows
// through the helpers below.
class MeasuredReports : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        TestData::insert("WCats", {{"CatID", 1}, {"CatName", "EARTH WORK"}});
        TestData::insert("Work Types", {{"TypeID", 10}, {"TypeName", "EXCAVATION"}, {"CatID", 1}});
        TestData::insert("Work Types", {{"TypeID", 20}, {"TypeName", "PAINTING"}, {"CatID", 1}});
        // Works 101 and 102 are of type 10 and work 201 of type 20. All three are measured by
        // length in m3.
        for (auto [id, name, type] : {std::tuple{101, "EARTH CUT", 10}, {102, "FILLING", 10}, {201, "EMULSION", 20}})
            TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"Unit", "m3"}, {"TypeID", type},
                                       {"Measurement", "L"}});
        TestData::insert("Sections", {{"SectionID", 1}, {"SectionName", "GROUND FLOOR"}});
        TestData::insert("Sections", {{"SectionID", 2}, {"SectionName", "FIRST FLOOR"}});
        for (auto [id, name] : {std::pair{"C1", "ABC BUILDERS"}, {"C2", "XYZ WORKS"}})
            TestData::insert("Contractors", {{"ContractorID", id}, {"CName", name}, {"City", "TOWN"}});
        TestData::insert("Customers", {{"CustomerID", "CU"}, {"CName", "THE CLIENT"}});
    }

    // Adds a project with both sections 1 and 2. Passing client=false leaves CustomerID unset,
    // which the no-client test uses.
    static void project(const QString& id, bool client = true)
    {
        std::vector<std::pair<QString, db::Value>> row{{"ProjectID", id}, {"ProjectName", "Name of " + id}};
        if (client) row.push_back({"CustomerID", "CU"});
        TestData::insert("Projects", row);
        for (int f : {1, 2}) TestData::insert("Project Sections", {{"ProjectID", id}, {"SectionID", f}});
    }
    // a measured work with its contractor's rate row of an awarded tender
    static void measured(const QString& p, int floor, int work, const char* contractor, double qty, double conf,
                         double ml = 0, double mrate = 0, bool rateRow = true)
    {
        // SlNo is the work ID modulo 100, so 101 and 201 both get 1. A PTRates row of tender T1 at
        // the ConfRate is added only when rateRow is true and a contractor is given; tests drop
        // one or the other for works that must not print.
        std::vector<std::pair<QString, db::Value>> row{
            {"ProjectID", p},   {"SectionID", floor}, {"WorkID", work},  {"SlNo", work % 100},
            {"Quantity", qty},  {"ConfRate", conf},   {"MLRate", ml},    {"MRate", mrate},
            {"WorkDescription", QStringLiteral("Measured %1").arg(work)}};
        if (contractor) row.push_back({"ContractorID", contractor});
        TestData::insert("Project Works1", row);
        if (rateRow && contractor)
            TestData::insert("PTRates", {{"ProjectID", p}, {"TenderID", "T1"}, {"ContractorID", contractor},
                                         {"WorkID", work}, {"SectionID", floor}, {"itemRate", conf}});
    }
    // A null awarded leaves ContractorID unset, which makes the tender not awarded.
    static void tender(const QString& p, const char* tenderId, const char* awarded)
    {
        std::vector<std::pair<QString, db::Value>> row{{"ProjectID", p}, {"TenderID", tenderId},
                                                      {"TName", QStringLiteral("Tender %1").arg(tenderId)}};
        if (awarded) row.push_back({"ContractorID", awarded});
        TestData::insert("PTenders", row);
    }
    static void line(const char* table, const QString& p, int floor, int work, int id, const QString& desc,
                     const char* contractor = nullptr)
    {
        std::vector<std::pair<QString, db::Value>> row{
            {"ProjectID", p}, {"SectionID", floor}, {"WorkID", work}, {"SegmentID", id}, {"SegmentDesc", desc},
            {"L", "2.00"},    {"B", "-"},           {"H", "-"},       {"Nos", "1"},      {"Quantity", "2.00"},
            {"MDate1", QDate(2026, 3, id)}};
        if (contractor) row.push_back({"ContractorID", contractor});
        TestData::insert(QString::fromLatin1(table), row);
    }
    // Sub-contracted works carry no quantity or rate of their own; those come from the shares
    // added by share().
    static void subcontracted(const QString& p, int floor, int work)
    {
        TestData::insert("Project Works2", {{"ProjectID", p}, {"SectionID", floor}, {"WorkID", work},
                                            {"SlNo", work % 100},
                                            {"WorkDescription", QStringLiteral("Sub %1").arg(work)}});
    }
    // One contractor's share of a sub-contracted work. Its printed amount is qty × rate, for
    // example 3 × 10 = 30.00.
    static void share(const QString& p, int floor, int work, const char* contractor, double qty, double rate)
    {
        TestData::insert("PWorks2C", {{"ProjectID", p}, {"SectionID", floor}, {"WorkID", work},
                                      {"ContractorID", contractor}, {"Quantity", qty}, {"ConfRate", rate}});
    }

    // Registers a handler for the named window that fills a fresh Shown with the report, caption
    // and pages, and stores it in last_. The returned Shown is empty, because the data arrives
    // only when the window runs. Each call replaces last_, so every opening needs its own capture.
    Shown capture(const char* window)
    {
        auto s = std::make_shared<Shown>();
        runtime.onModal(QString::fromLatin1(window), [s](FormBase& form) {
            // A reference dynamic_cast throws std::bad_cast if the window is not an
            // EstimateReportForm.
            auto& viewer = dynamic_cast<EstimateReportForm&>(form);
            s->report = viewer.reportObject();
            s->caption = viewer.Caption();
            // The pages are copy-constructed into a new RenderedReport, so Shown holds its own
            // pages. They stay null if the viewer rendered nothing.
            if (viewer.CRViewer1.rendered()) s->pages = std::make_shared<RenderedReport>(*viewer.CRViewer1.rendered());
        });
        last_ = s;
        return {};
    }

    // Opens a window through its criteria window.
    Shown open(const Window& w, const QString& projectId = "P", const QString& rate = "Item Rate")
    {
        // Sets the criteria the way a user would, with project "P" and "Item Rate" by default, and
        // clicks cmdRep. It then requires that exactly w.name ran and that both report and pages
        // were captured.
        capture(w.name);
        const qsizetype before = runtime.modalRuns().size();
        if (w.from == From::Measurement) {
            auto& f = form<frmEstCr1>();
            f.cmbProjectID.setText(projectId);
            f.cmbPrice.setText(rate);
            click(*dynamic_cast<OptionButton*>(f.control(QString::fromLatin1(w.option))));
            click(f.cmdRep);
        } else if (w.from == From::SubContract) {
            auto& f = form<frmEstCrSub>();
            f.cmbProjectID.setText(projectId);
            click(*dynamic_cast<OptionButton*>(f.control(QString::fromLatin1(w.option))));
            click(f.cmdRep);
        } else {
            auto& f = form<frmEstCr2>();
            f.cmbProjectID.setText(projectId);
            // The comparison route always picks "RA Rate", the one comparison kRa stands for.
            f.cmbCmp.setText(QStringLiteral("RA Rate"));
            click(f.cmdRep);
        }
        EXPECT_EQ(runtime.modalRuns().mid(before), QStringList{w.name});
        EXPECT_TRUE(last_->report && last_->pages) << w.name;
        return *last_;
    }
    Shown workOrder(const QString& projectId, const QString& tenderId)
    {
        // The work order is opened through frmPTR's cmdReports. Unlike open(), this checks only
        // that a report and pages were captured, not which runs occurred.
        capture("frmAbstractWNSWO");
        auto& f = form<frmPTR>();
        f.cmbProjectID.setText(projectId);
        f.cmbTenderID.setText(tenderId);
        click(f.cmdReports);
        EXPECT_TRUE(last_->report && last_->pages);
        return *last_;
    }

    // One project holding a bit of everything.
    void everything()
    {
        // Project P, tender T1 awarded to C1, and measured work 101 (qty 4, conf 25, ML 20, M 12)
        // with one line. Sub-contracted work 201 has a 3 × 10 share for C2 with one line. Both
        // works have listed numbers in TP Works1/2, and there is an estimate row for 101.
        project("P");
        tender("P", "T1", "C1");
        measured("P", 1, 101, "C1", 4, 25, 20, 12);
        line("PWork Segments1", "P", 1, 101, 1, "Trench A");
        TestData::insert("TP Works1", {{"ProjectID", "P"}, {"WorkID", 101}, {"SlNo", 7}, {"WorkDescription", "Listed"}});
        subcontracted("P", 1, 201);
        share("P", 1, 201, "C2", 3, 10);
        line("PWork Segments2", "P", 1, 201, 1, "Wall B", "C2");
        TestData::insert("TP Works2", {{"ProjectID", "P"}, {"WorkID", 201}, {"SlNo", 5}, {"WorkDescription", "Sub listed"}});
        TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 101}, {"SlNo", 1},
                                           {"Quantity", 5.0}, {"MLRate", 18.0}});
    }

    // Shared with the onModal handler, so open() and workOrder() can read what the window captured
    // after the click returns.
    std::shared_ptr<Shown> last_;
};

} // namespace

TEST_F(MeasuredReports, TheRateColumnPricesTheMeasuredWorksAndNeverSetsTheTitle)
{
    everything();
    struct Priced {
        const char* rate;
        const char* formula;
        QStringList figures; // rate, amount
    };
    // Item Rate prints 25 × 4 = 100.00, Cost uses MLRate 20 × 4 = 80.00, and Material Cost uses
    // MRate 12 × 4 = 48.00. A text outside the list, or a lower-case "item rate", leaves formula 6
    // empty and prints no figures, because the texts are matched exactly.
    const Priced priced[] = {
        {"Item Rate", "{Project_Works1.confRate}", {"25.00", "100.00"}},
        {"Cost", "{Project_Works1.MLRate}", {"20.00", "80.00"}},
        {"Material Cost", "{Project_Works1.MRate}", {"12.00", "48.00"}},
        {"Without Rate", "", {}},
        {"Market Rate", "", {}}, // an estimate rate column handed over by an opener
        {"item rate", "", {}},
    };
    for (const Window& w : kMb) {
        for (const Priced& p : priced) {
            SCOPED_TRACE(std::string(w.name) + " " + p.rate);
            const Shown s = open(w, "P", QString::fromLatin1(p.rate));
            EXPECT_EQ(s.caption, w.caption);
            // Both sides go through Formula::parse and canonicalText, so the comparison is made on
            // the parsed form rather than on the raw strings.
            EXPECT_EQ(s.report->formulaText(6),
                      *p.formula ? report::Formula::parse(QString::fromLatin1(p.formula)).canonicalText() : QString());
            EXPECT_EQ(s.texts("title"), QStringList{w.title});
            // a share of a project costing nothing prints blank
            if (p.figures.isEmpty()) {
                EXPECT_TRUE(s.texts("perCost").isEmpty());
            }
            if (summary(w)) {
                // Summaries print only the amount, so the rate is skipped with mid(1). For an
                // empty figures list, mid(1) is empty as well.
                EXPECT_EQ(s.texts("typeAmount"), p.figures.mid(1));
            } else {
                EXPECT_EQ(s.texts("rate"), p.figures.mid(0, 1));
                EXPECT_EQ(s.texts("amount"), p.figures.mid(1));
            }
        }
    }
    // the other rate columns
    const std::pair<const char*, const char*> others[] = {
        {"Labour Rate", "{Project_Works1.LRate}"},   {"Rate 1", "{Project_Works1.MarketRate}"},
        {"Rate 2", "{Project_Works1.CustomerRate}"}, {"Rate 3", "{Project_Works1.PWDRate}"},
        {"Machinery Cost", "{Project_Works1.ERate}"},
    };
    // These rate columns are checked only for the formula they put in slot 6, on the per-floor
    // abstract.
    for (const auto& [rate, formula] : others)
        EXPECT_EQ(open(kMb[0], "P", QString::fromLatin1(rate)).report->formulaText(6),
                  report::Formula::parse(QString::fromLatin1(formula)).canonicalText())
            << rate;
}

TEST_F(MeasuredReports, OnlyTheSummariesFollowTitleAndPerCostAndNoOtherOptionChangesAnything)
{
    everything();
    // The six measurement books, four sub-contract windows and the RA comparison.
    std::vector<Window> eleven(std::begin(kMb), std::end(kMb));
    eleven.insert(eleven.end(), std::begin(kSub), std::end(kSub));
    eleven.push_back(kRa);
    gOptTitle = gOptPerCost = true;
    gFooter1 = "First footer";
    gFooter2 = "Second footer";
    for (const Window& w : eleven) {
        SCOPED_TRACE(w.name);
        gOptNoLines = gOptNoOuterBox = gOptClr = gOptHeader = gOptCat = gOptClientInfo = gOptLH = gOptTypeDesc = false;
        gHeader1 = gHeader2 = "";
        const Shown plain = open(w);
        EXPECT_EQ(plain.caption, w.caption);
        EXPECT_EQ(plain.texts("title"), QStringList{w.title});
        // footer1 prints once per page, so its count equals the page count.
        EXPECT_EQ(plain.texts("footer1").size(), plain.pages->pageCount());
        EXPECT_TRUE(plain.texts("footer2").contains("Second footer"));
        const QStringList before = plain.all();
        gOptNoLines = gOptNoOuterBox = gOptClr = gOptHeader = gOptCat = gOptClientInfo = gOptLH = gOptTypeDesc = true;
        gHeader1 = gHeader2 = "A HEADER";
        const Shown switched = open(w);
        // all() holds every printed text, so none of the switched options changes a printed word.
        // Rules and the outer box even stay visible with gOptNoLines and gOptNoOuterBox set.
        EXPECT_EQ(switched.all(), before);
        EXPECT_TRUE(switched.report->objectVisible("rule"));
        EXPECT_TRUE(switched.report->objectVisible("outerBox"));

        gOptTitle = gOptPerCost = false;
        const Shown off = open(w);
        if (summary(w)) {
            EXPECT_TRUE(off.texts("title").isEmpty());
            EXPECT_TRUE(off.texts("perCost").isEmpty());
            // plain did print perCost, so its absence from off comes from the option, not from the
            // data.
            EXPECT_FALSE(plain.texts("perCost").isEmpty());
        } else {
            EXPECT_EQ(off.all(), before);
        }
        // Set back for the next window, since the loop turned them off.
        gOptTitle = gOptPerCost = true;
    }
}

// Only the two rows of work 101 carry C1's T1 rate row and print. Work 102 has no rate row and
// work 201 no contractor. Every book therefore totals 4×25 + 1×25 = 125.00.
TEST_F(MeasuredReports, AMeasuredWorkPrintsOnlyWithItsTenderRateAndWithoutLinesInTheDetailedOnes)
{
    project("P");
    tender("P", "T1", "C1");
    measured("P", 1, 101, "C1", 4, 25);            // with lines
    measured("P", 2, 101, "C1", 1, 25);            // without lines
    measured("P", 1, 102, "C2", 2, 30, 0, 0, false); // no rate row: missing everywhere
    measured("P", 1, 201, nullptr, 9, 9);            // no contractor: no rate row either
    line("PWork Segments1", "P", 1, 101, 1, "Trench A");
    line("PWork Segments1", "P", 1, 101, 2, "Trench B");
    TestData::insert("TP Works1", {{"ProjectID", "P"}, {"WorkID", 101}, {"SlNo", 3}, {"WorkDescription", "Own list"}});
    // another project lists the same work under another number
    project("Q");
    // P must print its own SlNo 3 and "Own list", not Q's 9.
    TestData::insert("TP Works1", {{"ProjectID", "Q"}, {"WorkID", 101}, {"SlNo", 9}, {"WorkDescription", "Other list"}});
    for (const Window& w : kMb) {
        SCOPED_TRACE(w.name);
        const Shown s = open(w);
        EXPECT_EQ(s.texts("projectTotal"), QStringList{"125.00"});
    }
    const Shown det = open(kMb[1]);
    EXPECT_EQ(det.texts("segmentDesc"), QStringList({"Trench A", "Trench B"}));
    EXPECT_EQ(det.texts("lineDate"), QStringList({"01-03-2026", "02-03-2026"}));
    // The floor-2 row has no lines, yet it still prints its 25.00 beside floor 1's 100.00. Both
    // lines listed above belong to floor 1.
    EXPECT_EQ(det.texts("amount"), QStringList({"100.00", "25.00"}));
    EXPECT_EQ(det.texts("contractor"), QStringList({"ABC BUILDERS", "ABC BUILDERS"}));
    // The work-wise layout merges both floors of work 101 into one work amount of 125.00, under
    // P's listed number.
    const Shown wise = open(kMb[4]);
    EXPECT_EQ(wise.texts("slNo"), QStringList{"3"});
    EXPECT_EQ(wise.texts("item"), QStringList{"Own list"});
    EXPECT_EQ(wise.texts("workAmount"), QStringList{"125.00"});
    const Shown abs = open(kMb[0]);
    // The contractor prints once per measured row, so twice here.
    EXPECT_EQ(abs.texts("contractor"), QStringList({"ABC BUILDERS", "ABC BUILDERS"}));
}

// Without a CustomerID the rows still print. The books give 2 × 10 = 20.00, the sub-contract
// windows C2's 2 × 5 = 10.00, and the RA comparison its contract amount of 20.00.
TEST_F(MeasuredReports, AProjectWithoutAClientPrintsItsWorksInEveryLayout)
{
    project("N", false);
    tender("N", "T1", "C1");
    measured("N", 1, 101, "C1", 2, 10);
    TestData::insert("TP Works1", {{"ProjectID", "N"}, {"WorkID", 101}, {"SlNo", 1}});
    subcontracted("N", 1, 201);
    share("N", 1, 201, "C2", 2, 5);
    line("PWork Segments2", "N", 1, 201, 1, "Wall", "C2");
    TestData::insert("TP Works2", {{"ProjectID", "N"}, {"WorkID", 201}, {"SlNo", 1}});
    TestData::insert("Project Works", {{"ProjectID", "N"}, {"SectionID", 1}, {"WorkID", 101}, {"MLRate", 8.0}});
    for (const Window& w : kMb) EXPECT_EQ(open(w, "N").texts("projectTotal"), QStringList{"20.00"}) << w.name;
    for (const Window& w : kSub) EXPECT_EQ(open(w, "N").texts("projectTotal"), QStringList{"10.00"}) << w.name;
    EXPECT_EQ(open(kRa, "N").texts("projectTotal"), QStringList{"20.00"});
    // an ID with a quote reports its own rows only
    project("N'Q");
    tender("N'Q", "T1", "C1");
    measured("N'Q", 2, 102, "C1", 3, 7);
    // 3 × 7 = 21.00. N still prints only its own 20.00, although the other ID starts with "N".
    EXPECT_EQ(open(kMb[0], "N'Q").texts("amount"), QStringList{"21.00"});
    EXPECT_EQ(open(kMb[0], "N").texts("amount"), QStringList{"20.00"});
    // a project that is not there, and an ID that would widen a pasted selection: the title and no rows
    for (const QString id : {"NOPE", "N' or '1'='1"}) {
        const Shown s = open(kMb[0], id);
        // A window with no rows still prints its title.
        EXPECT_EQ(s.texts("title"), QStringList{kMb[0].title});
        EXPECT_TRUE(s.texts("amount").isEmpty()) << id.toStdString();
        EXPECT_TRUE(open(kSub[0], id).texts("amount").isEmpty());
    }
}

// Work 201 has two shares, C1's 3 × 10 = 30.00 and C2's 2 × 4.5 = 9.00, which the abstracts total
// to 39.00. Work 102 on floor 2 has no share and prints nowhere.
TEST_F(MeasuredReports, SharesPrintWithTheirContractorsAndWorksWithoutSharesOrLinesAreLeftOut)
{
    project("P");
    subcontracted("P", 1, 201);
    share("P", 1, 201, "C1", 3, 10);
    share("P", 1, 201, "C2", 2, 4.5);
    line("PWork Segments2", "P", 1, 201, 1, "Wall C1", "C1");
    line("PWork Segments2", "P", 1, 201, 2, "Wall C1 again", "C1");
    subcontracted("P", 2, 102); // no share
    TestData::insert("TP Works2", {{"ProjectID", "P"}, {"WorkID", 201}, {"SlNo", 4}, {"WorkDescription", "Own"}});
    project("Q");
    TestData::insert("TP Works2", {{"ProjectID", "Q"}, {"WorkID", 201}, {"SlNo", 8}, {"WorkDescription", "Other"}});

    for (const Window& w : {kSub[0], kSub[2]}) {
        SCOPED_TRACE(w.name);
        const Shown s = open(w);
        EXPECT_EQ(s.texts("contractor"), QStringList({"ABC BUILDERS", "XYZ WORKS"}));
        EXPECT_EQ(s.texts("rate"), QStringList({"10.00", "4.50"}));
        EXPECT_EQ(s.texts("amount"), QStringList({"30.00", "9.00"}));
        EXPECT_EQ(s.texts("projectTotal"), QStringList{"39.00"});
    }
    // the detailed ones: only the share with lines, once however many lines it has
    for (const Window& w : {kSub[1], kSub[3]}) {
        SCOPED_TRACE(w.name);
        const Shown s = open(w);
        EXPECT_EQ(s.texts("segmentDesc"), QStringList({"Wall C1", "Wall C1 again"}));
        // Only C1's share has lines, so C2's 9.00 drops out. C1's 30.00 prints once even though it
        // has two lines.
        EXPECT_EQ(s.texts("amount"), QStringList{"30.00"});
        EXPECT_EQ(s.texts("projectTotal"), QStringList{"30.00"});
    }
    const Shown wise = open(kSub[3]);
    // P prints its own listed number 4, not Q's 8.
    EXPECT_EQ(wise.texts("slNo"), QStringList{"4"});
    // an empty project box opens the window with no rows
    const Shown none = open(kSub[0], "");
    EXPECT_TRUE(none.texts("amount").isEmpty());
}

// Floor 1: 25 against 20, a difference of 5.00, amounts 4×25 = 100 and 4×20 = 80. Floor 2: 30
// against 18, amounts 2×30 = 60 and 2×18 = 36. Totals are 160.00 and 116.00. Work 201 has no
// estimate row and is left out, and only the row with a contractor names one.
TEST_F(MeasuredReports, TheRateComparisonSetsTheContractRateAgainstTheAnalysedRate)
{
    project("P");
    measured("P", 1, 101, "C1", 4, 25, 20, 12);
    measured("P", 2, 101, nullptr, 2, 30); // no contractor: printed
    measured("P", 1, 201, "C2", 1, 50);    // not in the estimate: missing
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 101}, {"MLRate", 20.0}});
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 2}, {"WorkID", 101}, {"MLRate", 18.0}});
    const Shown s = open(kRa);
    EXPECT_EQ(s.caption, "Rate Comparison With RA");
    EXPECT_EQ(s.texts("contractor"), QStringList{"ABC BUILDERS"});
    EXPECT_EQ(s.texts("rate"), QStringList({"25.00", "30.00"}));
    EXPECT_EQ(s.texts("raRate"), QStringList({"20.00", "18.00"}));
    EXPECT_EQ(s.texts("difference"), QStringList({"5.00", "12.00"}));
    EXPECT_EQ(s.texts("amount"), QStringList({"100.00", "60.00"}));
    EXPECT_EQ(s.texts("raAmount"), QStringList({"80.00", "36.00"}));
    EXPECT_EQ(s.texts("projectTotal"), QStringList{"160.00"});
    EXPECT_EQ(s.texts("projectRATotal"), QStringList{"116.00"});
}

TEST_F(MeasuredReports, TheWorkOrderPrintsTheTendersWorksAtTheAwardedContractorsRates)
{
    project("P");
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 101}, {"SlNo", 1},
                                       {"Quantity", 4.0}, {"WorkDescription", "Cut"}});
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 102}, {"SlNo", 2},
                                       {"Quantity", 2.0}});
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 2}, {"WorkID", 201}, {"SlNo", 1},
                                       {"Quantity", 1.0}});
    // Every tender lists works 101 and 102 on floor 1; only T2 and T3 also list work 201 on floor
    // 2.
    for (const char* t : {"T1", "T2", "T3"})
        for (auto [floor, work] : {std::pair{1, 101}, {1, 102}, {2, 201}})
            if (!(work == 201 && QLatin1String(t) == QLatin1String("T1")))
                TestData::insert("PTItems", {{"ProjectID", "P"}, {"TenderID", t}, {"WorkID", work}, {"SectionID", floor}});
    // quoterate is always itemRate + 1, so the printed 10.00 shows the order uses the item rate.
    const auto rate = [](const char* t, const char* c, int floor, int work, double r) {
        TestData::insert("PTRates", {{"ProjectID", "P"}, {"TenderID", t}, {"ContractorID", c}, {"WorkID", work},
                                     {"SectionID", floor}, {"itemRate", r}, {"quoterate", r + 1}});
    };
    rate("T1", "C1", 1, 101, 10);
    rate("T1", "C2", 1, 101, 11);
    rate("T1", "C2", 1, 102, 12); // the awarded contractor has no rate here: missing
    rate("T2", "C2", 1, 101, 20);
    tender("P", "T1", "C1");
    tender("P", "T2", nullptr); // not awarded
    tender("P", "T3", "C2");    // awarded to one without rates for its works
    gOptTypeDesc = true;
    gHeader1 = "HEAD";
    gOptHeader = true;
    const Shown s = workOrder("P", "T1");
    EXPECT_EQ(s.caption, "Work Order");
    EXPECT_EQ(s.report->text("title"), "WORK ORDER");
    EXPECT_EQ(s.report->formulaText(6), report::Formula::parse("{PTRates.ItemRate}").canonicalText());
    EXPECT_EQ(s.texts("rate"), QStringList{"10.00"});
    // Awarded to C1, who rated only work 101: 4 × 10 = 40.00. Work 102 has only C2's rate and is
    // left out.
    EXPECT_EQ(s.texts("amount"), QStringList{"40.00"});
    EXPECT_EQ(s.texts("contractor"), QStringList{"ABC BUILDERS"});
    EXPECT_EQ(s.texts("tenderName"), QStringList{"Tender T1"});
    EXPECT_TRUE(s.report->sectionVisible("Section14"));
    EXPECT_TRUE(s.report->objectVisible("typeDesc"));
    // T2 is not awarded, T3 goes to C2, who has no T3 rates, and "" and "NONE" match no tender.
    // Each prints only its title.
    for (const char* t : {"T2", "T3", "", "NONE"}) {
        const Shown none = workOrder("P", QString::fromLatin1(t));
        EXPECT_TRUE(none.texts("amount").isEmpty()) << t;
        EXPECT_EQ(none.texts("title"), QStringList{"WORK ORDER"}) << t;
    }
    // a blank first header line takes the header band away; the estimate criteria change nothing
    gHeader1 = "";
    gOptTypeDesc = false;
    // The estimate criteria window is changed to show the work order does not read it.
    click(form<frmEstCr>().optugrp);
    form<frmEstCr>().cmbPrice.setText(QStringLiteral("Without Rate"));
    const Shown again = workOrder("P", "T1");
    EXPECT_FALSE(again.report->sectionVisible("Section14"));
    EXPECT_FALSE(again.report->objectVisible("typeDesc"));
    EXPECT_EQ(again.texts("amount"), QStringList{"40.00"});
    EXPECT_TRUE(again.report->sectionVisible("Section10"));
    // its frame as the Part gives it
    int rules = 0;
    for (auto& sec : again.report->definition().sections)
        for (auto& o : sec.objects) rules += o.kind == report::ObjectKind::Line && (o.role == "rule" || o.role == "keptRule");
    // Counts both rule and keptRule lines across all sections of the definition.
    EXPECT_EQ(rules, 18);
    gOptNoLines = true;
    const Shown noLines = workOrder("P", "T1");
    EXPECT_FALSE(noLines.report->objectVisible("rule"));
    // In the work order gOptNoLines hides the rule lines but keeps the keptRule ones.
    EXPECT_TRUE(noLines.report->objectVisible("keptRule"));
}

// A work order prints each work's share of the order under its "% Cost" heading, whether
// or not the estimates show theirs: 149,040.00, 57,600.00 and 5,760.00 of 212,400.00.
TEST_F(MeasuredReports, AWorkOrderPrintsEachWorksShareUnderItsHeading)
{
    // Each work is priced at 120: 1242 gives 149,040, 480 gives 57,600 and 48 gives 5,760. The
    // shares are 149,040 / 212,400 = 70.17%, then 27.12% and 2.71%.
    project("P");
    tender("P", "T1", "C1");
    const struct {
        int floor, work;
        double quantity;
    } works[] = {{1, 101, 1242}, {1, 102, 480}, {2, 201, 48}};
    for (const auto& w : works) {
        TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", w.floor}, {"WorkID", w.work},
                                           {"SlNo", w.work % 100}, {"Quantity", w.quantity}});
        TestData::insert("PTItems", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"WorkID", w.work}, {"SectionID", w.floor}});
        TestData::insert("PTRates", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"ContractorID", "C1"},
                                     {"WorkID", w.work}, {"SectionID", w.floor}, {"itemRate", 120.0}});
    }
    // The same output is expected with gOptPerCost both off and on.
    for (bool setting : {false, true}) {
        SCOPED_TRACE(setting);
        gOptPerCost = setting;
        const Shown s = workOrder("P", "T1");
        EXPECT_EQ(s.texts("amount"), QStringList({"149,040.00", "57,600.00", "5,760.00"}));
        EXPECT_TRUE(s.texts("heading").contains("% Cost"));
        const QStringList shares = s.texts("perCost");
        for (const char* share : {"70.17", "27.12", "2.71"}) EXPECT_TRUE(shares.contains(share)) << share;
        EXPECT_EQ(s.texts("projectTotal"), QStringList{"212,400.00"});
    }
}

// A contractor who quoted the same measured work on the same floor in several tenders:
// every measurement book prints the work once and counts it once; the work order, chosen
// by its tender, still prints that tender's rate.
TEST_F(MeasuredReports, AWorkQuotedInSeveralTendersPrintsOnceAndTheWorkOrderKeepsItsTendersRate)
{
    const struct {
        const char* what;
        const char* project;
        const char* t1;      // awarded to; empty: not awarded; nullptr: deleted
        const char* t2;
        bool ownTender;      // the per-floor abstract prints only works of a tender awarded to their contractor
    } cases[] = {
        {"both tenders awarded to him", "PB", "C1", "C1", true},
        {"the later tender awarded to him", "PL", "C2", "C1", true},
        {"neither awarded to him", "PN", "C2", "", false},
        {"the lower tender deleted", "PD", nullptr, "", false},
    };
    for (auto& c : cases) {
        project(c.project);
        // The measured row has no rate row of its own. C1's rates come only from the two tenders
        // inserted below, T1 at 24 and T2 at 23.
        measured(c.project, 1, 101, "C1", 4, 25, 0, 0, false);
        line("PWork Segments1", c.project, 1, 101, 1, "Trench A");
        TestData::insert("TP Works1", {{"ProjectID", c.project}, {"WorkID", 101}, {"SlNo", 3}});
        TestData::insert("Project Works", {{"ProjectID", c.project}, {"SectionID", 1}, {"WorkID", 101}, {"SlNo", 1},
                                           {"Quantity", 4.0}});
        for (auto [t, awarded, rate] : {std::tuple{"T1", c.t1, 24.0}, {"T2", c.t2, 23.0}}) {
            // A null t1 skips the tender row entirely, while "" inserts a tender with no award.
            // PTItems and PTRates rows are inserted either way.
            if (awarded) tender(c.project, t, *awarded ? awarded : nullptr);
            TestData::insert("PTItems", {{"ProjectID", c.project}, {"TenderID", t}, {"WorkID", 101}, {"SectionID", 1}});
            TestData::insert("PTRates", {{"ProjectID", c.project}, {"TenderID", t}, {"ContractorID", "C1"},
                                         {"WorkID", 101}, {"SectionID", 1}, {"itemRate", rate}});
        }
    }
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Window& w : kMb) {
            SCOPED_TRACE(w.name);
            const Shown s = open(w, c.project);
            // Only the per-floor abstract depends on ownTender. It is compared by address because
            // w refers into kMb.
            const bool shown = c.ownTender || &w != &kMb[0];
            // 4 × 25 = 100.00, printed once rather than once per tender.
            const QStringList once = shown ? QStringList{"100.00"} : QStringList{};
            EXPECT_EQ(s.texts(summary(w) ? "typeAmount" : "amount"), once);
            EXPECT_EQ(s.texts("projectTotal"), QStringList{shown ? "100.00" : "0.00"});
            if (!summary(w)) {
                EXPECT_EQ(s.texts("contractor"), shown ? QStringList{"ABC BUILDERS"} : QStringList{});
            }
            if (QLatin1String(w.caption) == QLatin1String("Detailed")) {
                EXPECT_EQ(s.texts("segmentDesc"), QStringList{"Trench A"});
            }
            if (QLatin1String(w.name).endsWith(QLatin1String("WMB")) && !summary(w)) {
                EXPECT_EQ(s.texts("workAmount"), QStringList{"100.00"});
            }
        }
        // each tender awarded to him prints at its own rate, whichever quote the books keep
        for (auto [t, awarded, rate] : {std::tuple{"T1", c.t1, "24.00"}, {"T2", c.t2, "23.00"}}) {
            // The work order prints C1's rate for a tender only when that tender is awarded to C1.
            const bool his = awarded && QLatin1String(awarded) == QLatin1String("C1");
            const Shown wo = workOrder(c.project, QString::fromLatin1(t));
            EXPECT_EQ(wo.texts("rate"), his ? QStringList{rate} : QStringList{}) << t;
        }
    }
}

// Writes a PDF of each window where CORVANTIS_PDF_DIR names a folder, for a person to look at.
TEST_F(MeasuredReports, EachWindowExportsItsPages)
{
    everything();
    // Adds a second measured work on floor 2 (12.5 at 40) and a T1 item row for work 101, so the
    // exported pages have more than one row.
    measured("P", 2, 102, "C1", 12.5, 40, 35, 20);
    TestData::insert("PTItems", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"WorkID", 101}, {"SectionID", 1}});
    gFooter1 = "Footer one";
    gOptTitle = gOptPerCost = true;
    // Falls back to the test data folder when the variable is unset.
    const QString folder = qEnvironmentVariable("CORVANTIS_PDF_DIR", TestDataFile::testFolder());
    std::vector<Window> all(std::begin(kMb), std::end(kMb));
    all.insert(all.end(), std::begin(kSub), std::end(kSub));
    all.push_back(kRa);
    for (const Window& w : all) {
        const Shown s = open(w);
        const QString pdf = folder + "/" + w.name + ".pdf";
        s.report->exportPdf(pdf);
        // Only a non-empty file is asserted, not its contents.
        EXPECT_TRUE(QFile(pdf).size() > 0) << w.name;
    }
    const Shown wo = workOrder("P", "T1");
    const QString pdf = folder + "/frmAbstractWNSWO.pdf";
    wo.report->exportPdf(pdf);
    EXPECT_TRUE(QFile(pdf).size() > 0);
}
