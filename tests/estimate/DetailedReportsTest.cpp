// The detailed estimates and the schedules of bars opened from the criteria window:
// what each sets at every opening, and what it prints of a small estimate.
#include "core/globals.h"
#include "estimate/DetailedLayouts.h"
#include "estimate/DetailedReports.h"
#include "estimate/frmEstCr.h"
#include "engine/Formula.h"

#include "ShownReport.h"

#include "support/app/WindowTest.h"
#include "support/db/TestDataFile.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace ui;
using report::RenderedReport;
using report::Report;

namespace {

struct Shown : ShownReport {
    QString name;
};

// the boxes kept for later use in a layout
int spareBoxes(const Report& r)
{
    // Each object adds one when its role is "spare" and it is a box, because the bool converts to
    // 0 or 1; the tests expect 4 in every detailed estimate and in the bar-wise and structure-wise
    // schedules, and 5 in the summary.
    int n = 0;
    for (const auto& sec : r.definition().sections)
        for (const auto& o : sec.objects) n += o.role == "spare" && o.kind == report::ObjectKind::Box;
    return n;
}

// One row per detailed estimate window: the window to expect, the criteria option that opens it,
// the value given to gOptWName, and the section names whose visibility follows the header,
// letterhead and client-info switches.
struct Detailed {
    const char* name;
    const char* option;
    // Chooses the printed item: true prints the master work's name; false prints a project
    // description, picked by the option.
    bool workName;
    const char* header;
    const char* letterhead;
    QStringList client;
};

// The two optBD windows are the work-wise ones, and the tests reach them as detailed[2] and
// detailed[3]; their section names run one higher than those of the optDet windows.
const Detailed detailed[] = {
    {"frmDetailed", "optDet", false, "Section17", "Section16", {"Section18", "Section19"}},
    {"frmDetailedNS", "optDet", true, "Section17", "Section16", {"Section18", "Section19"}},
    {"frmDetailedW", "optBD", false, "Section18", "Section17", {"Section19", "Section20"}},
    {"frmDetailedWNS", "optBD", true, "Section18", "Section17", {"Section19", "Section20"}},
};

// SetUp inserts the shared master data: one category, work types 10 and 30, three works, two
// floors and three metals. Each test then adds its own projects, estimate rows, measurement lines
// and bars before opening a window.
class DetailedReports : public WindowTest {
protected:
    // Project id joined to work id, so estimate() writes at most one "TP Works" row per project
    // and work, however many floors carry that work.
    QStringList inList;

    void SetUp() override
    {
        WindowTest::SetUp();
        TestData::insert("WCats", {{"CatID", 1}, {"CatName", "EARTH WORK"}});
        TestData::insert("Work Types", {{"TypeID", 10}, {"TypeName", "EXCAVATION"}, {"CatID", 1},
                                        {"Description", "Digging of all kinds"}});
        TestData::insert("Work Types", {{"TypeID", 30}, {"TypeName", "STEEL"}, {"CatID", 1},
                                        {"Description", "Reinforcement"}});
        work(101, "EARTH CUT", 10);
        work(102, "FILLING", 10);
        // The steel work belongs to type 30, whose description "Reinforcement" is what the
        // schedules print as the type description.
        work(estimate::kSteelWork, "STEEL WORK", 30);
        TestData::insert("Sections", {{"SectionID", 1}, {"SectionName", "GROUND FLOOR"}});
        TestData::insert("Sections", {{"SectionID", 2}, {"SectionName", "FIRST FLOOR"}});
        // Weight per unit length feeds the schedules of bars: 13.00 m of 12 mm gives 13 × 0.888 =
        // 11.544, printed 11.54. The flat has no weight, so its lines weigh 0.00.
        TestData::insert("Metals", {{"MaterialID", 8}, {"Desc", "8MM TOR"}, {"Unit", "kg"}, {"Weight", 0.395},
                                    {"Category", "TOR"}});
        TestData::insert("Metals", {{"MaterialID", 12}, {"Desc", "12MM TOR"}, {"Unit", "kg"}, {"Weight", 0.888},
                                    {"Category", "TOR"}});
        TestData::insert("Metals", {{"MaterialID", 20}, {"Desc", "FLAT"}, {"Unit", "kg"}, {"Category", "MS"}});
    }

    static void work(int id, const char* name, int type)
    {
        // Every master work is in m3 with measurement "L", and its description is "<name> in
        // full".
        TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"WorkDescription", QStringLiteral("%1 in full").arg(name)},
                                   {"Unit", "m3"}, {"Measurement", "L"}, {"TypeID", type}});
    }
    static void project(const QString& id, const QList<int>& floors)
    {
        // Floors are tied to the project through one "Project Sections" row each.
        TestData::insert("Projects", {{"ProjectID", id}, {"ProjectName", QStringLiteral("Name of %1").arg(id)}});
        for (int f : floors) TestData::insert("Project Sections", {{"ProjectID", id}, {"SectionID", f}});
    }
    // a work of a floor, listed once in the project's work list unless `listed` is false
    void estimate(const QString& p, int floor, int work, int slNo, double qty, double rate = 0, bool listed = true)
    {
        // A work already listed for this project skips the list row. Example: ("P",1,101) then
        // ("P",2,101) give one "TP Works" row and two "Project Works" rows. Without the list,
        // "Listed 101" would not exist, and the work-wise windows, which print that text, would
        // have no serial or heading.
        if (listed && !inList.contains(p + QString::number(work))) {
            inList << p + QString::number(work);
            TestData::insert("TP Works", {{"ProjectID", p}, {"WorkID", work}, {"SlNo", slNo},
                                          {"WorkDescription", QStringLiteral("Listed %1").arg(work)}});
        }
        // The amount printed is quantity × rate, e.g. 10 × 3 = 30. Its description "Work 101 of P"
        // is the item text of the optDet windows without work names.
        TestData::insert("Project Works", {{"ProjectID", p}, {"SectionID", floor}, {"WorkID", work}, {"SlNo", slNo},
                                           {"Quantity", qty}, {"ConfRate", rate},
                                           {"WorkDescription", QStringLiteral("Work %1 of %2").arg(work).arg(p)}});
    }
    // Quantity and L are passed as text, so a test can store values that are not numbers, such as
    // "abc", and check they print unchanged. B and H are always "-".
    static void line(const QString& p, int floor, int work, int id, const QString& desc, const QString& qty = "1.00",
                     const QString& l = "1.00")
    {
        TestData::insert("PWork Segments", {{"ProjectID", p}, {"SectionID", floor}, {"WorkID", work}, {"SegmentID", id},
                                            {"SegmentDesc", desc}, {"L", l}, {"B", "-"}, {"H", "-"}, {"Nos", "1"},
                                            {"Quantity", qty}});
    }
    static void bar(const QString& p, int floor, int type, const QString& member, int id, int metal, double nos, double l)
    {
        // Qty is stored as nos × l, e.g. 4 × 3.25 = 13.00 m. The description "Main - <id>" is what
        // the structure-wise schedule prints per bar line.
        TestData::insert("PSA", {{"ProjectID", p}, {"SectionID", floor}, {"StructureID", type}, {"Desc", member},
                                 {"ID", id}, {"MaterialID", metal}, {"Description", QStringLiteral("Main - %1").arg(id)},
                                 {"Nos", nos}, {"L", l}, {"Qty", nos * l}});
    }

    // Opens a window through the criteria window's option and rate column.
    Shown open(const char* window, const char* option, const QString& rate, const QString& projectId = "P")
    {
        // The project is chosen by typing into the criteria window's project box; an id with no
        // project row still opens a window.
        auto& f = form<frmEstCr>();
        f.cmbProjectID.setText(projectId);
        Shown s;
        s.name = QString::fromLatin1(window);
        // The handler runs only while the named window is shown modally during the click on
        // cmdRep. It copies the report, caption and any rendered pages into s, which it captures
        // by reference.
        runtime.onModal(s.name, [&](FormBase& form) {
            auto& viewer = dynamic_cast<EstimateReportForm&>(form);
            s.report = viewer.reportObject();
            s.caption = viewer.Caption();
            // When nothing was rendered, pages stay null, and the check after the click fails for
            // this window.
            if (viewer.CRViewer1.rendered())
                s.pages = std::make_shared<RenderedReport>(*viewer.CRViewer1.rendered());
        });
        click(*dynamic_cast<OptionButton*>(f.control(QString::fromLatin1(option))));
        f.cmbPrice.setText(rate);
        // Only the modal runs after this count are compared, so windows opened by earlier calls in
        // the same test don't count. The click must open exactly the named window once.
        const qsizetype before = runtime.modalRuns().size();
        click(f.cmdRep);
        EXPECT_EQ(runtime.modalRuns().mid(before), QStringList{s.name});
        EXPECT_TRUE(s.report && s.pages) << window;
        return s;
    }
    Shown open(const Detailed& d, const QString& rate = "Market Rate")
    {
        // gOptWName is global and stays set after the open, so a later open through the other
        // overload sees the last value unless the test sets it again.
        gOptWName = d.workName;
        return open(d.name, d.option, rate);
    }
};

} // namespace

TEST_F(DetailedReports, EachChoiceOpensItsWindowAndBarsOpenOnlyTheSchedules)
{
    // One project, one floor and no estimate rows: this test checks only which window, caption,
    // report and title each choice gives.
    project("P", {1});
    for (const Detailed& d : detailed) {
        const Shown s = open(d);
        EXPECT_EQ(s.caption, "Detailed");
        // Report names follow the window names, e.g. frmDetailedNS gives crDetailedNS.
        EXPECT_EQ(s.report->name(), QString(d.name).replace("frm", "cr"));
        EXPECT_EQ(spareBoxes(*s.report), 4);
    }
    struct Bars {
        const char* option;
        const char* window;
        const char* caption;
        const char* title;
    };
    // Both options of each pair open the same schedule window; this is a test table, and the
    // options differ only in names.
    const Bars bars[] = {
        {"optabs", "frmAbstractSB", "Abstract", "SCHEDULE OF BARS - BARWISE"},
        {"optBrief", "frmAbstractSB", "Abstract", "SCHEDULE OF BARS - BARWISE"},
        {"optDet", "frmDetailedSB", "Detailed", "SCHEDULE OF BARS - STRUCTURE WISE"},
        {"optBD", "frmDetailedSB", "Detailed", "SCHEDULE OF BARS - STRUCTURE WISE"},
        {"optBr1", "frmBriefSB", "Summary", "SCHEDULE OF BARS - SUMMARY"},
        {"optBr2", "frmBriefSB", "Summary", "SCHEDULE OF BARS - SUMMARY"},
    };
    // Running the table with gOptWName on and off shows that the work-name switch changes neither
    // the window nor its title.
    for (bool named : {true, false}) {
        gOptWName = named;
        for (const Bars& b : bars) {
            SCOPED_TRACE(std::string(b.option) + (named ? " named" : ""));
            const Shown s = open(b.window, b.option, "Schedule of Bars");
            EXPECT_EQ(s.caption, b.caption);
            EXPECT_EQ(s.report->text("title"), b.title);
            EXPECT_EQ(s.texts("title"), QStringList{b.title});
            // Formula 6 is the one the "Cost" choice fills with the sum of the eight rate columns;
            // a schedule leaves it empty.
            EXPECT_EQ(s.report->formulaText(6), "");
        }
    }
    // the schedules price nothing: they leave the rate alone
    EXPECT_EQ(form<frmAbstractSB>().layout().rateMode, estimate::RateMode::None);
    EXPECT_EQ(form<frmDetailedSB>().layout().rateMode, estimate::RateMode::None);
    EXPECT_EQ(form<frmBriefSB>().layout().rateMode, estimate::RateMode::None);
    // The detailed estimate, unlike the schedules, takes its rate from a table.
    EXPECT_EQ(form<frmDetailed>().layout().rateMode, estimate::RateMode::Table);
}

TEST_F(DetailedReports, NoRateMakesAScheduleOfQuantitiesAndCostAddsTheEightColumns)
{
    project("P", {1});
    // Written directly rather than through estimate(), because this row needs all eight rate
    // columns and a market rate, not only ConfRate.
    TestData::insert("TP Works", {{"ProjectID", "P"}, {"WorkID", 101}, {"SlNo", 1}});
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 101}, {"SlNo", 1},
                                       {"Quantity", 2.0}, {"ConfRate", 100.0}, {"MRate", 1.0}, {"LRate", 2.0},
                                       {"ERate", 3.0}, {"OERate", 4.0}, {"Mac", 5.0}, {"Cont", 6.0}, {"Wat", 7.0},
                                       {"OH", 8.0}, {"MarketRate", 50.0}});
    for (const Detailed& d : detailed) {
        // Three named choices and an empty rate all count as "no rate": each gives the schedule
        // title and prints no rate or amount.
        for (const char* none : {"Without Rate", "Bill of Quantities", "Bill of Quantities 2", ""}) {
            SCOPED_TRACE(std::string(d.name) + " " + none);
            const Shown s = open(d, QString::fromLatin1(none));
            EXPECT_EQ(s.report->text("title"), "SCHEDULE OF QUANTITIES");
            EXPECT_EQ(s.report->formulaText(6), "");
            EXPECT_TRUE(s.texts("rate").isEmpty());
            EXPECT_TRUE(s.texts("amount").isEmpty());
        }
        const Shown cost = open(d, "Cost");
        EXPECT_EQ(cost.report->text("title"), "DETAILED ESTIMATE");
        EXPECT_EQ(cost.report->formulaText(6),
                  report::Formula::parse("{Project_Works.MRate}+{Project_Works.LRate}+{Project_Works.ERate}+"
                                         "{Project_Works.OERate}+{Project_Works.Mac}+{Project_Works.Cont}+"
                                         "{Project_Works.Wat}+{Project_Works.OH}")
                      .canonicalText());
        // Cost rate is 1+2+3+4+5+6+7+8 = 36, and with quantity 2 the total is 72.00.
        EXPECT_EQ(cost.texts("rate"), QStringList{"36.00"}) << d.name;
        EXPECT_EQ(cost.texts("projectTotal"), QStringList{"72.00"}) << d.name;
        // reopened with another rate: the title follows
        EXPECT_EQ(open(d, "Rate 1").texts("projectTotal"), QStringList{"100.00"}) << d.name;
    }
}

TEST_F(DetailedReports, CategoryChangesNothingHeaderShowsEmptyAndUngroupedHidesTheTypeBands)
{
    project("P", {1});
    estimate("P", 1, 101, 1, 2, 10);
    line("P", 1, 101, 1, "Trench");
    // All four header lines are empty, so the header check below shows that an empty header still
    // leaves the section visible in the estimates.
    gHeader1 = gHeader2 = gHeader3 = gHeader4 = "";
    for (const Detailed& d : detailed) {
        SCOPED_TRACE(d.name);
        // The category switch is compared by the whole printed text of two opens, so any
        // difference on any page fails.
        gOptCat = true;
        const QStringList withCat = open(d).all();
        gOptCat = false;
        EXPECT_EQ(open(d).all(), withCat);

        for (bool on : {true, false}) {
            // Header, client info and letterhead switch together with grouped or ungrouped. So
            // this checks only the combined effect: all on and grouped show every band and the
            // type texts; all off and ungrouped hide them.
            gOptHeader = gOptClientInfo = gOptLH = on;
            click(on ? form<frmEstCr>().optgrp : form<frmEstCr>().optugrp);
            const Shown s = open(d);
            EXPECT_EQ(s.report->sectionVisible(d.header), on);
            EXPECT_EQ(s.report->sectionVisible(d.letterhead), on);
            for (const QString& c : d.client) EXPECT_EQ(s.report->sectionVisible(c), on);
            EXPECT_EQ(s.report->sectionVisible("Section10"), on);
            EXPECT_EQ(s.report->sectionVisible("Section11"), on);
            EXPECT_EQ(s.texts("type").isEmpty(), !on);
        }
        // Grouping is put back so the next window starts from the grouped state.
        click(form<frmEstCr>().optgrp);
    }
}

TEST_F(DetailedReports, LinesPrintInOrderAsStoredAndTotalsCountEachWorkOnce)
{
    project("P", {1});
    estimate("P", 1, 101, 1, 10, 3);
    estimate("P", 1, 102, 2, 4, 5); // no lines
    // twelve lines with deductions, stored out of order
    const QStringList texts{"Main Walls", "Wall A", "Wall B", "----", "Total", "Deduction for Openings",
                            "Door D1", "Window W2", "----", "Total", "Net", "A last line long enough to wrap round "
                                                                           "in the description column of the page"};
    // Line ids are stored out of order; the printed order matching texts shows lines sort by their
    // id, not by insertion. Ids 4 and 9 carry "----" as quantity, like the rule text above a
    // total.
    for (int i : {7, 3, 12, 1, 9, 5, 2, 11, 4, 8, 6, 10})
        line("P", 1, 101, i, texts[i - 1], i == 4 || i == 9 ? "----" : QStringLiteral("%1.00").arg(i));
    // texts that are no numbers print as they are
    line("P", 1, 101, 13, "Odd", "abc", "12.5.3");

    for (const Detailed& d : detailed) {
        SCOPED_TRACE(d.name);
        const Shown s = open(d);
        QStringList want = texts;
        want << "Odd";
        EXPECT_EQ(s.texts("segmentDesc"), want);
        EXPECT_TRUE(s.texts("lineQuantity").contains("abc"));
        EXPECT_TRUE(s.texts("l").contains("12.5.3"));
        EXPECT_TRUE(s.texts("b").contains("-"));
        // the work without lines: its heading and quantity, no empty line
        EXPECT_EQ(s.texts("item").size(), 2);
        EXPECT_EQ(s.texts("segmentDesc").size(), 13);
        EXPECT_TRUE(s.texts("quantity").contains("4.00"));
        // The total is 10 × 3 + 4 × 5 = 30 + 20 = 50.
        EXPECT_EQ(s.texts("projectTotal"), QStringList{"50.00"});
        // Without work names, optDet prints the estimate row's description and optBD the project
        // list's.
        EXPECT_EQ(s.texts("item").first(), d.workName                        ? "EARTH CUT"
                                           : d.option == std::string("optDet") ? "Work 101 of P"
                                                                               : "Listed 101");
    }
    // the floor's total is the works' amounts, each once (30 + 20)
    const Shown s = open(detailed[0]);
    // Both works are of type 10 on the only floor, so the type total and the floor total are both
    // 50.
    EXPECT_EQ(s.texts("total"), QStringList({"50.00", "50.00"})); // the type, the floor
    // a second work given the same serial prints apart with its own lines and amount
    estimate("P", 1, 103, 2, 1, 7);
    work(103, "BACKFILL", 10);
    line("P", 1, 103, 1, "Pit");
    line("P", 1, 103, 2, "Trench");
    const Shown both = open(detailed[0]);
    EXPECT_EQ(both.texts("item"), QStringList({"Work 101 of P", "Work 102 of P", "Work 103 of P"}));
    // The first 13 descriptions are work 101's, so what follows belongs to 103 alone.
    EXPECT_EQ(both.texts("segmentDesc").mid(13), QStringList({"Pit", "Trench"}));
    EXPECT_EQ(both.texts("amount"), QStringList({"30.00", "20.00", "7.00"}));
    EXPECT_EQ(both.texts("projectTotal"), QStringList{"57.00"});
    // the long line wraps: its band grows
    bool wrapped = false;
    // This reads the pages of s, opened before work 103 was added. If the long text were printed
    // more than once, only its last occurrence would decide.
    for (auto& p : s.pages->pages)
        for (auto* item : p.itemsOf("segmentDesc"))
            if (item->text.startsWith("A last line")) wrapped = item->rect.height() > 300;
    EXPECT_TRUE(wrapped);
}

TEST_F(DetailedReports, AWorkWithoutItsMasterWorkStillPrintsAndCounts)
{
    project("P", {1});
    estimate("P", 1, 101, 1, 10, 3);
    // Work 999 has no master row, so it has no type. Its heading sorts before type 10, and its 2 ×
    // 5 = 10 still adds to 30, giving 40.
    estimate("P", 1, 999, 2, 2, 5); // no such master work
    line("P", 1, 999, 1, "Pit");
    const Shown s = open(detailed[0]);
    // under the empty work type's heading, which comes first
    EXPECT_EQ(s.texts("item"), QStringList({"Work 999 of P", "Work 101 of P"}));
    EXPECT_EQ(s.texts("segmentDesc"), QStringList{"Pit"});
    EXPECT_EQ(s.texts("projectTotal"), QStringList{"40.00"});
}

TEST_F(DetailedReports, WorkWiseListsEachWorkOnceWithThisProjectsSerialAndItsFloors)
{
    project("P", {1, 2});
    project("Q", {1});
    // Listing is turned off so the hand-written "TP Works" rows below give P serial 7 and Q serial
    // 9.
    estimate("P", 1, 101, 1, 2, 10, false);
    estimate("P", 2, 101, 1, 3, 10, false);
    estimate("Q", 1, 101, 1, 5, 10, false);
    line("P", 1, 101, 1, "Ground trench");
    line("P", 2, 101, 1, "First trench");
    line("P", 2, 101, 2, "First pit");
    TestData::insert("TP Works", {{"ProjectID", "P"}, {"WorkID", 101}, {"SlNo", 7}, {"WorkDescription", "Earth cut of P"}});
    TestData::insert("TP Works", {{"ProjectID", "Q"}, {"WorkID", 101}, {"SlNo", 9}, {"WorkDescription", "Earth cut of Q"}});
    for (const Detailed& d : {detailed[2], detailed[3]}) {
        SCOPED_TRACE(d.name);
        const Shown s = open(d);
        EXPECT_EQ(s.texts("slNo"), QStringList{"7"});
        EXPECT_EQ(s.texts("item"), QStringList{d.workName ? "EARTH CUT" : "Earth cut of P"});
        EXPECT_EQ(s.texts("floor"), QStringList({"GROUND FLOOR", "FIRST FLOOR"}));
        EXPECT_EQ(s.texts("segmentDesc"), QStringList({"Ground trench", "First trench", "First pit"}));
        // Quantities come only from P's floors, 2 + 3 = 5, and 5 × 10 = 50; Q's quantity of 5 on
        // the same work is not counted.
        EXPECT_EQ(s.texts("workQuantity"), QStringList{"5.00"});
        EXPECT_EQ(s.texts("workAmount"), QStringList{"50.00"});
        EXPECT_EQ(s.texts("projectTotal"), QStringList{"50.00"});
    }
}

TEST_F(DetailedReports, WorkWiseAddsAnAmountPerRateWhereAWorksFloorsDifferInRate)
{
    project("P", {1, 2});
    // Work 101 has rate 10 on the ground floor and 20 on the first floor; work 102 has rate 5 on
    // both.
    estimate("P", 1, 101, 1, 2, 10);
    estimate("P", 2, 101, 1, 3, 20);
    estimate("P", 1, 102, 2, 1, 5);
    estimate("P", 2, 102, 2, 3, 5);
    line("P", 1, 101, 1, "Ground trench");
    line("P", 2, 101, 1, "First trench");
    for (const Detailed& d : {detailed[2], detailed[3]}) {
        SCOPED_TRACE(d.name);
        const Shown s = open(d);
        EXPECT_EQ(s.texts("floor"), QStringList({"GROUND FLOOR", "FIRST FLOOR", "GROUND FLOOR", "FIRST FLOOR"}));
        // one line a rate for the work at two rates, none for the work at one
        EXPECT_EQ(s.texts("rateQuantity"), QStringList({"2.00", "3.00"}));
        // Per-rate amounts are 2 × 10 = 20 and 3 × 20 = 60, so work 101 totals 80 over 5. Work 102
        // totals 4 × 5 = 20, and the project total is 100.
        EXPECT_EQ(s.texts("rateAmount"), QStringList({"20.00", "60.00"}));
        // Each floor prints its rate twice, so the six texts are three pairs.
        EXPECT_EQ(s.texts("rate"), QStringList({"10.00", "10.00", "20.00", "20.00", "5.00", "5.00"}));
        EXPECT_EQ(s.texts("workQuantity"), QStringList({"5.00", "4.00"}));
        EXPECT_EQ(s.texts("workAmount"), QStringList({"80.00", "20.00"}));
        EXPECT_EQ(s.texts("projectTotal"), QStringList{"100.00"});
        // each rate's line follows the floors at that rate, and the work's total follows them all
        QStringList order;
        // Each page's items are sorted by their top edge to recover print order; stable_sort keeps
        // items on the same line in their stored order.
        for (auto& p : s.pages->pages) {
            std::vector<const report::PlacedItem*> items;
            for (auto& i : p.items)
                if (i.role == "floor" || i.role == "rateQuantity" || i.role == "workQuantity") items.push_back(&i);
            std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->rect.top() < b->rect.top(); });
            for (auto* i : items) order << i->role + ' ' + i->text;
        }
        EXPECT_EQ(order, QStringList({"floor GROUND FLOOR", "rateQuantity 2.00", "floor FIRST FLOOR", "rateQuantity 3.00",
                                      "workQuantity 5.00", "floor GROUND FLOOR", "floor FIRST FLOOR",
                                      "workQuantity 4.00"}));
    }
}

namespace {

struct Schedule {
    const char* window;
    const char* option;
    const char* header;
    const char* letterhead;
    QStringList category;
    bool typeDesc;
};

const Schedule schedules[] = {
    {"frmAbstractSB", "optabs", "Section17", "Section16", {}, true},
    {"frmDetailedSB", "optDet", "Section17", "Section16", {}, true},
    {"frmBriefSB", "optBr1", "Section14", "Section15", {"Section16", "Section17"}, false},
};

} // namespace

TEST_F(DetailedReports, SchedulesOfBarsWeighTheSteelWorksLines)
{
    project("P", {1, 2});
    // The steel work carries quantity 0 on both floors; the schedules take their figures from the
    // bar rows, not from this quantity.
    estimate("P", 1, estimate::kSteelWork, 1, 0);
    estimate("P", 2, estimate::kSteelWork, 1, 0);
    estimate("P", 1, 101, 2, 3, 10); // another work: no bar lines of its own
    // two beams of one type on the ground floor, each with its lines
    bar("P", 1, 5, "B1", 1, 12, 4, 3.25);
    bar("P", 1, 5, "B2", 1, 8, 2, 1.5);
    bar("P", 2, 5, "B3", 1, 12, 1, 2);
    // The flat has no weight per length, so its 3.00 m weighs 0.00.
    bar("P", 1, 5, "B1", 2, 20, 3, 1);  // no weight per length
    // Metal 99 has no row in Metals, so this line prints in no schedule, and its 1.00 m is missing
    // from every total.
    bar("P", 1, 5, "B2", 2, 99, 1, 1);  // a bar no longer in the list
    TestData::insert("Project Concretes", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 5}, {"Desc", "B1"},
                                           {"L", 3.0}, {"B", 0.23}, {"H", 0.45}, {"Nos", 1.0}, {"Volume", 0.31}});
    TestData::insert("Project Concretes", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 5}, {"Desc", "B2"},
                                           {"L", 2.0}, {"B", 0.23}, {"H", 0.3}, {"Nos", 1.0}, {"Volume", 0.14}});
    TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 5}, {"Desc", "Beams"},
                                    {"SR", 1.5}});
    // 13.00 m of 12 mm weigh 11.54 kg; 3.00 m of 8 mm 1.19 kg (1.185 goes up); the flat 0.00
    {
        const Shown s = open("frmAbstractSB", "optabs", "Schedule of Bars");
        // Metal 99 is absent from the bars: only the three metals on file print.
        EXPECT_EQ(s.texts("bar"), QStringList({"8MM TOR", "12MM TOR", "FLAT"}));
        EXPECT_EQ(s.texts("member"), QStringList({"B2", "B1", "B3", "B1"}));
        EXPECT_EQ(s.texts("floor"), QStringList({"GROUND FLOOR", "GROUND FLOOR", "FIRST FLOOR", "GROUND FLOOR"}));
        // Per bar, the lines are followed by the bar's total: 8 mm 3.00; 12 mm 13.00 + 2.00 =
        // 15.00; flat 3.00. The grand total is 3 + 15 + 3 = 21.00.
        EXPECT_EQ(s.texts("length"),
                  QStringList({"3.00", "3.00", "13.00", "2.00", "15.00", "3.00", "3.00", "21.00"}));
        // Weights: 3 × 0.395 = 1.185, printed 1.19; 13 × 0.888 = 11.544 and 2 × 0.888 = 1.776,
        // together 13.32. The grand total is 1.185 + 13.32 = 14.505, printed 14.51.
        EXPECT_EQ(s.texts("weight"),
                  QStringList({"1.19", "1.19", "11.54", "1.78", "13.32", "0.00", "0.00", "14.51"}));
    }
    {
        const Shown s = open("frmDetailedSB", "optDet", "Schedule of Bars");
        // each member once, each bar line once, though two members share a type
        EXPECT_EQ(s.texts("member"), QStringList({"B1", "B2", "B3"}));
        // B2's second line, on metal 99, is dropped, so B1 prints two lines and B2 and B3 one
        // each.
        EXPECT_EQ(s.texts("barLine"), QStringList({"Main - 1", "Main - 2", "Main - 1", "Main - 1"}));
        EXPECT_EQ(s.texts("memberL"), QStringList({"3.00", "2.00"})); // B3 has no member row, its line still prints
        EXPECT_EQ(s.texts("volume"), QStringList({"Vol 0.31", "Vol 0.14"}));
        // The SR row is keyed by floor and type, not member, so both beams on the ground floor
        // print it.
        EXPECT_EQ(s.texts("sr"), QStringList({"SR 1.50 %", "SR 1.50 %"}));
        // B1 weighs 11.54 + 0.00 for its flat line, B2 1.19 and B3 1.78.
        EXPECT_EQ(s.texts("memberWeight"), QStringList({"11.54", "1.19", "1.78"}));
        EXPECT_EQ(s.texts("weight").last(), "14.51");
    }
    {
        // gOptCat stays on after this block. The next test sets it again before relying on it.
        gOptCat = true;
        const Shown s = open("frmBriefSB", "optBr2", "Schedule of Bars");
        // MS prints before TOR, and each category's lines print before their totals. The last two
        // weights are 14.51, the same grand total as the bar-wise schedule.
        EXPECT_EQ(s.texts("category"), QStringList({"MS", "TOR"}));
        EXPECT_EQ(s.texts("bar"), QStringList({"FLAT", "8MM TOR", "12MM TOR"}));
        EXPECT_EQ(s.texts("floor"), QStringList({"GROUND FLOOR", "GROUND FLOOR", "GROUND FLOOR", "FIRST FLOOR"}));
        EXPECT_EQ(s.texts("weight"), QStringList({"0.00", "0.00", "0.00", "1.19", "1.19", "11.54", "1.78", "13.32",
                                                  "14.51", "14.51"}));
    }
}

TEST_F(DetailedReports, SchedulesAreTheSameEitherWayAndTakeOnlyTheSteelWorkOfTheChosenProject)
{
    project("P", {1});
    project("Q", {1});
    project("R", {1});
    estimate("P", 1, estimate::kSteelWork, 1, 0);
    estimate("Q", 1, estimate::kSteelWork, 1, 0);
    // R has bar rows but no steel work in its estimate, so its bars must not print.
    estimate("R", 1, 101, 1, 2, 10); // no steel work, though bar lines
    bar("P", 1, 5, "B1", 1, 12, 4, 3.25);
    bar("Q", 1, 5, "C1", 1, 8, 2, 2);
    bar("R", 1, 5, "D1", 1, 8, 2, 2);
    // Each schedule is opened by both options of its pair. The two printouts must match, so the
    // floor-wise and other options make no difference.
    const std::pair<const char*, const char*> twins[] = {
        {"optabs", "optBrief"}, {"optDet", "optBD"}, {"optBr1", "optBr2"}};
    for (size_t i = 0; i < std::size(schedules); ++i) {
        const Schedule& sc = schedules[i];
        SCOPED_TRACE(sc.window);
        const QStringList floorWise = open(sc.window, twins[i].first, "Schedule of Bars").all();
        EXPECT_EQ(open(sc.window, twins[i].second, "Schedule of Bars").all(), floorWise);

        // a project without the steel work, and one that is not on file: the title, no bars
        for (const char* p : {"R", "NOT ON FILE"}) {
            const Shown none = open(sc.window, sc.option, "Schedule of Bars", p);
            EXPECT_EQ(none.texts("title"), QStringList{none.report->text("title")}) << p;
            EXPECT_TRUE(none.texts("bar").isEmpty()) << p;
            EXPECT_TRUE(none.texts("barLine").isEmpty()) << p;
            EXPECT_TRUE(none.texts("floor").isEmpty()) << p;
        }

        // two projects in turn: the project chosen last, the steel work's clause once
        for (const char* p : {"P", "Q", "Q"}) {
            const Shown s = open(sc.window, sc.option, "Schedule of Bars", p);
            const QString selection = s.report->selectionFormula();
            EXPECT_EQ(selection.count("35002"), 1) << selection.toStdString();
            EXPECT_EQ(selection,
                      report::Formula::both(report::Formula::equals("Projects.ProjectID", db::Value(QString(p))),
                                            report::Formula::equals("Project_Works.WorkID", db::Value(35002)))
                          .canonicalText());
            // P's only bar is 12 mm and Q's is 8 mm, so each printout shows one project's bars.
            EXPECT_EQ(s.texts("bar").contains(p == std::string("P") ? "12MM TOR" : "8MM TOR"), true);
            EXPECT_EQ(s.texts("bar").contains(p == std::string("P") ? "8MM TOR" : "12MM TOR"), false);
        }
    }
}

TEST_F(DetailedReports, SchedulesFollowCategoryTypeDescriptionAndHeaderByTheirOwnBands)
{
    project("P", {1});
    estimate("P", 1, estimate::kSteelWork, 1, 0);
    bar("P", 1, 5, "B1", 1, 12, 4, 3.25);
    // Only the second header line has text. The first is emptied before each open, and that empty
    // first line is what hides the summary's header.
    gHeader2 = "Second";
    for (const Schedule& sc : schedules) {
        for (bool on : {true, false}) {
            SCOPED_TRACE(std::string(sc.window) + (on ? " on" : " off"));
            // Five switches move together, so each band is checked only against the combined on or
            // off state.
            gOptCat = gOptTypeDesc = gOptHeader = gOptLH = gOptClientInfo = on;
            gHeader1 = "";
            const Shown s = open(sc.window, sc.option, "Schedule of Bars");
            for (const QString& c : sc.category) EXPECT_EQ(s.report->sectionVisible(c), on);
            if (sc.typeDesc) {
                EXPECT_EQ(s.report->objectVisible("typeDesc"), on);
                EXPECT_EQ(s.texts("typeDesc"), on ? QStringList{"Reinforcement"} : QStringList());
            }
            // an empty first line hides the summary's header, not the others'
            EXPECT_EQ(s.report->sectionVisible(sc.header), on && sc.typeDesc);
            EXPECT_EQ(s.report->sectionVisible(sc.letterhead), on);
            EXPECT_EQ(s.report->sectionVisible("Section18"), on);
            EXPECT_EQ(s.report->sectionVisible("Section19"), on);
            EXPECT_EQ(s.report->objectVisible("spare"), false);
            // The summary has one more spare box than the other two schedules.
            EXPECT_EQ(spareBoxes(*s.report), sc.category.isEmpty() ? 4 : 5);
        }
        // the category switch changes nothing in the bar-wise and structure-wise schedules
        if (sc.category.isEmpty()) {
            gOptTypeDesc = true;
            gOptCat = true;
            const QStringList with = open(sc.window, sc.option, "Schedule of Bars").all();
            gOptCat = false;
            EXPECT_EQ(open(sc.window, sc.option, "Schedule of Bars").all(), with);
        } else {
            // and the type description nothing in the summary
            gOptCat = true;
            gOptTypeDesc = true;
            const QStringList with = open(sc.window, sc.option, "Schedule of Bars").all();
            gOptTypeDesc = false;
            EXPECT_EQ(open(sc.window, sc.option, "Schedule of Bars").all(), with);
        }
    }
}

TEST_F(DetailedReports, NoLinesHidesEveryRuleLineAndTheOuterBoxGoesOnlyWithNoOuterBox)
{
    project("P", {1});
    estimate("P", 1, 101, 1, 2, 10);
    estimate("P", 1, estimate::kSteelWork, 2, 0);
    line("P", 1, 101, 1, "Trench");
    bar("P", 1, 5, "B1", 1, 12, 4, 3.25);
    struct Opened {
        const char* window;
        const char* option;
        const char* rate;
        bool workName;
    };
    std::vector<Opened> windows;
    // Four estimates at market rate, each with its own work-name setting, then the three schedules
    // with work names off.
    for (const Detailed& d : detailed) windows.push_back({d.name, d.option, "Market Rate", d.workName});
    for (const Schedule& sc : schedules) windows.push_back({sc.window, sc.option, "Schedule of Bars", false});
    for (const Opened& w : windows) {
        for (bool noLines : {false, true}) {
            for (bool noOuterBox : {false, true}) {
                SCOPED_TRACE(std::string(w.window) + (noLines ? " noLines" : "") + (noOuterBox ? " noOuterBox" : ""));
                gOptNoLines = noLines;
                gOptNoOuterBox = noOuterBox;
                // This overload of open() leaves gOptWName alone, so it is set here for every
                // window.
                gOptWName = w.workName;
                const Shown s = open(w.window, w.option, w.rate);
                // Counts are summed over all pages: "rule" lines, "keptRule" lines, and outer
                // boxes.
                int rules = 0, kept = 0, outer = 0;
                for (auto& p : s.pages->pages) {
                    rules += int(p.itemsOf("rule").size());
                    kept += int(p.itemsOf("keptRule").size());
                    outer += int(p.itemsOf("outerBox").size());
                }
                EXPECT_EQ(rules > 0, !noLines);
                // Unless lines are turned off, each page keeps exactly one kept rule.
                EXPECT_EQ(kept, noLines ? 0 : s.pages->pageCount());
                // The outer box disappears only when both switches are on; no outer box alone, or
                // no lines alone, keeps it.
                EXPECT_EQ(outer > 0, !(noLines && noOuterBox));
            }
        }
    }
}
