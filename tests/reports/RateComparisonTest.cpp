// The comparison of quoted rates: reached from the tender receipts through the contractor
// choice, it prints under each tender work of the receipts window's tender the quotes of
// the contractors ticked there, with the amount at the quoted rate.
#include "tenders/frmContractorsCMP.h"
#include "tenders/frmPTR.h"
#include "core/db/Connection.h"
#include "core/globals.h"
#include "reports/frmcrcmprates.h"

#include "ViewerFromOpener.h"
#include "support/app/WindowTest.h"
#include "support/db/TestDataFile.h"
#include "support/ui/GridHelpers.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <map>

using namespace ui;
using viewer_test::Shown;

namespace {

// The printed bands in order: a work's heading "floor|SlNo|work|unit|quantity" and a
// quote's line "> contractor|quoted|item|amount".
QStringList bands(const report::RenderedReport& r)
{
    // Bands are rebuilt from placed items across all pages. Trace: floor, slNo, work, unit and
    // quantity fill a heading row. When contractor arrives, the role set changes and the heading
    // is flushed. A second contractor repeats a role in the current row and flushes the first
    // line. A role never placed prints as empty, since row[role] default-constructs it.
    static const QStringList heading{"floor", "slNo", "work", "unit", "quantity"};
    static const QStringList line{"contractor", "quoteRate", "itemRate", "amount"};
    QStringList out;
    std::map<QString, QString> row;
    const QStringList* roles = nullptr;
    // Does nothing before the first band, so a report with no bands yields an empty list.
    const auto flush = [&] {
        if (!roles) return;
        QStringList cells;
        for (const QString& role : *roles) cells << row[role];
        out << (roles == &line ? QStringLiteral("> ") : QString()) + cells.join(u'|');
        row.clear();
        roles = nullptr;
    };
    for (const report::Page& p : r.pages)
        for (const report::PlacedItem& i : p.items) {
            const QStringList* of = heading.contains(i.role) ? &heading : line.contains(i.role) ? &line : nullptr;
            if (!of) continue;
            // A new band begins when an item's roles belong to the other band or its role is
            // already filled in the current row.
            if (of != roles || row.count(i.role)) flush();
            roles = of;
            row[i.role] = i.text;
        }
    flush();
    return out;
}

} // namespace

class RateComparison : public WindowTest {
protected:
    // Every test gets two works, two floors, four contractors (one ID holding an apostrophe) and
    // three projects, each having both floors.
    void SetUp() override
    {
        WindowTest::SetUp();
        for (auto [id, name, unit] : {std::tuple{1001, "EXCAVATION", "m3"}, {2001, "PCC", "m3"}})
            TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"Unit", unit}});
        for (auto [id, name] : {std::pair{1, "FIRST FLOOR"}, {2, "SECOND FLOOR"}})
            TestData::insert("Sections", {{"SectionID", id}, {"SectionName", name}});
        for (auto [id, name] : {std::pair{"C1", "ACME BUILDERS"}, {"C2", "BRICK AND CO"}, {"C3", "CITY WORKS"},
                                {"O'NEIL", "O'NEIL AND SONS"}})
            TestData::insert("Contractors", {{"ContractorID", id}, {"CName", name}});
        for (auto [id, name] : {std::pair{"P", "TOWER"}, {"Q", "HALL"}, {"O'NEIL", "RIVERSIDE"}}) {
            TestData::insert("Projects", {{"ProjectID", id}, {"ProjectName", name}});
            for (long floor : {1, 2})
                TestData::insert("Project Sections", {{"ProjectID", id}, {"SectionID", floor}});
        }
    }

    // The quantity is a db::Value, so nullptr stores an empty quantity.
    static void work(const char* p, long floor, long work, long slNo, db::Value qty)
    {
        TestData::insert("Project Works",
                         {{"ProjectID", p}, {"SectionID", floor}, {"WorkID", work}, {"SlNo", slNo}, {"Quantity", qty}});
    }
    // Adds the tender with a fixed name and one PTItems row per floor and work pair.
    static void tender(const char* p, const char* t, std::vector<std::pair<long, long>> items)
    {
        TestData::insert("PTenders", {{"ProjectID", p}, {"TenderID", t}, {"TName", "Main works"}});
        for (auto [floor, w] : items)
            TestData::insert("PTItems", {{"ProjectID", p}, {"TenderID", t}, {"SectionID", floor}, {"WorkID", w}});
    }
    // `chk` is the tick that the contractor choice sets and the report's selection formula tests.
    static void quote(const char* p, const char* t, const char* contractor, long floor, long w, db::Value quoted,
                      db::Value item, bool chk)
    {
        TestData::insert("PTRates", {{"ProjectID", p}, {"TenderID", t}, {"ContractorID", contractor},
                                     {"SectionID", floor}, {"WorkID", w}, {"QuoteRate", quoted}, {"ItemRate", item},
                                     {"chk", chk}});
    }

    // Project P with tender T1 on three works of two floors.
    void tenderT1()
    {
        // On floor 1, PCC has serial 1 and EXCAVATION serial 2, opposite to their IDs. The
        // expected order therefore shows sorting by serial number.
        work("P", 1, 1001, 2, 10);
        work("P", 1, 2001, 1, 2.5);
        work("P", 2, 1001, 1, 1234.567);
        tender("P", "T1", {{1, 1001}, {1, 2001}, {2, 1001}});
    }

    frmPTR& receipts(const char* project, const char* tenderId)
    {
        auto& f = form<frmPTR>();
        choose(f.cmbProjectID, QString::fromLatin1(project));
        choose(f.cmbTenderID, QString::fromLatin1(tenderId));
        return f;
    }

    // The viewer as the receipts window's tender opens it.
    Shown show(const char* project, const char* tenderId,
               const std::function<void(ReportViewerForm&)>& look = {})
    {
        // The receipts form is passed as the opener, so the viewer reads its project and tender
        // from that window.
        return viewer_test::openViewer(runtime, QStringLiteral("frmcrcmprates"), &receipts(project, tenderId), look);
    }
};

TEST_F(RateComparison, CompareShowsTheQuotesOfTheTickedContractorsOfThatProjectAndTenderOnly)
{
    tenderT1();
    for (const char* c : {"C1", "C2", "C3"}) {
        // On floor 1 the ticked quotes are C1 at 13, C2 at 12.5 and C3 at 14. Floor 2's quotes are
        // all stored unticked.
        quote("P", "T1", c, 1, 1001, c[1] == '1' ? 13 : c[1] == '2' ? 12.5 : 14, 12, true);
        quote("P", "T1", c, 2, 1001, 20, 19, false);
    }
    // the choice sets every flag of the tender again: C1's PCC quote takes part, C2's do not
    quote("P", "T1", "C1", 1, 2001, 100.125, 99, false);
    quote("P", "T1", "C3", 1, 2001, 0.5, 0.5, true);
    // another tender of the project and the same tender ID of another project, all flagged
    tender("P", "T2", {{1, 1001}});
    quote("P", "T2", "C1", 1, 1001, 7, 7, true);
    work("Q", 1, 1001, 1, 3);
    tender("Q", "T1", {{1, 1001}});
    quote("Q", "T1", "C1", 1, 1001, 8, 8, true);
    gFooter1 = QStringLiteral("ACME ESTATES, MAIN ROAD");
    gFooter2 = QStringLiteral("Phone 123");

    auto& f = receipts("P", "T1");
    Shown s;
    bool compared = false;
    runtime.onModal<frmContractorsCMP>([&](frmContractorsCMP& c) {
        // Only C1, C2 and C3 quote on P's T1. The tickless dialog then ticks all but C2.
        ASSERT_EQ(c.cmbCntID.ListCount(), 3);
        for (int i = 0; i < c.cmbCntID.ListCount(); ++i)
            if (c.cmbCntID.List(i) != QLatin1String("C2")) check(c.cmbCntID, i);
        // The viewer's handler is registered inside the choice's handler, so it is in place before
        // cmdSave opens the comparison.
        runtime.onModal(QStringLiteral("frmcrcmprates"), [&](FormBase& w) {
            compared = true;
            auto& v = dynamic_cast<ReportViewerForm&>(w);
            EXPECT_EQ(gCaller, &f);
            s.caption = v.Caption();
            s.formula = v.reportObject()->selectionFormula();
            s.pages = *v.CRViewer1.rendered();
            s.sizable = v.windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
            s.maximized = v.WindowState() == vbMaximized;
            s.zoom100 = v.CRViewer1.ZoomLevel() == 100;
            EXPECT_TRUE(v.CRViewer1.refreshEnabled());
            EXPECT_TRUE(v.CRViewer1.groupTreeVisible());
            viewer_test::pdfPages(v, QStringLiteral("crCmpRates1"));
        });
        click(c.cmdSave);
    });
    // The popup choice is registered before the grid click that raises it.
    runtime.choosePopup(QStringLiteral("mnuCmpRpt"));
    clickCell(f.grd, 1, 1);

    ASSERT_TRUE(compared);
    EXPECT_EQ(s.caption, "Rate Comparison");
    EXPECT_TRUE(s.sizable && s.maximized && s.zoom100);
    // The formula keeps only P, T1 and ticked rows, which is why T2's and Q's flagged quotes never
    // print.
    EXPECT_EQ(s.formula, "{Projects.ProjectID} = 'P' and {PTenders.TenderID} = 'T1' and {PTRates.chk} = true");
    EXPECT_EQ(s.joined("title"), "Rate Comparision Report");
    EXPECT_EQ(s.joined("projectName"), "TOWER");
    EXPECT_EQ(s.texts("footer1").front(), gFooter1);
    EXPECT_EQ(s.texts("footer2").front(), gFooter2);
    // floor by floor, works by serial number, contractors by ID; amounts at the quoted rate
    EXPECT_EQ(bands(s.pages), QStringList({
                                  "FIRST FLOOR|1|PCC|m3|2.50",
                                  "> C1  ACME BUILDERS|100.13|99.00|250.31",
                                  "> C3  CITY WORKS|0.50|0.50|1.25",
                                  "FIRST FLOOR|2|EXCAVATION|m3|10.00",
                                  "> C1  ACME BUILDERS|13.00|12.00|130.00",
                                  "> C3  CITY WORKS|14.00|12.00|140.00",
                                  "SECOND FLOOR|1|EXCAVATION|m3|1,234.57",
                                  "> C1  ACME BUILDERS|20.00|19.00|24,691.34",
                                  "> C3  CITY WORKS|20.00|19.00|24,691.34",
                              }));
}

TEST_F(RateComparison, ChosenContractorWithoutAQuoteOrWithoutHisRowAndNoneChosen)
{
    tenderT1();
    quote("P", "T1", "C1", 1, 1001, 13, 12, true);
    quote("P", "T1", "C2", 1, 2001, 3, 3, true);
    // deleted from the master after quoting
    quote("P", "T1", "C9", 1, 1001, 11.5, 11, true);
    // Without the choice dialog the stored ticks stand, so C2 prints. C9 is missing from
    // Contractors, so its line shows the ID alone, with 11.5 × 10 = 115.00.
    EXPECT_EQ(bands(show("P", "T1").pages), QStringList({
                                                "FIRST FLOOR|1|PCC|m3|2.50",
                                                "> C2  BRICK AND CO|3.00|3.00|7.50",
                                                "FIRST FLOOR|2|EXCAVATION|m3|10.00",
                                                "> C1  ACME BUILDERS|13.00|12.00|130.00",
                                                "> C9|11.50|11.00|115.00",
                                            }));

    // no contractor ticked: every flag of the tender is off
    gConn.execute(QStringLiteral("update [PTRates] set chk = 0"));
    const Shown none = show("P", "T1");
    // With no ticked row there are no bands and no records, but the title and project name still
    // print.
    EXPECT_TRUE(bands(none.pages).isEmpty());
    EXPECT_EQ(none.pages.recordCount, 0);
    EXPECT_EQ(none.joined("title"), "Rate Comparision Report");
    EXPECT_EQ(none.joined("projectName"), "TOWER");
}

// A work's place among the floor's works is its serial number, then its ID: a work whose
// high ID added to its serial number meets another work's sum is still a heading of its own.
TEST_F(RateComparison, EachWorkKeepsItsHeadingWhateverItsIDAndSerialNumber)
{
    // PAINTING's serial 1 puts it before CLEARING's serial 2, despite its far larger ID. Each work
    // gets its own heading.
    for (auto [id, name] : {std::pair{1000005, "PAINTING"}, {5, "CLEARING"}})
        TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"Unit", "m2"}});
    work("P", 1, 1000005, 1, 3);
    work("P", 1, 5, 2, 4);
    tender("P", "T1", {{1, 1000005}, {1, 5}});
    quote("P", "T1", "C1", 1, 1000005, 2, 2, true);
    quote("P", "T1", "C2", 1, 5, 3, 3, true);
    EXPECT_EQ(bands(show("P", "T1").pages), QStringList({
                                                "FIRST FLOOR|1|PAINTING|m2|3.00",
                                                "> C1  ACME BUILDERS|2.00|2.00|6.00",
                                                "FIRST FLOOR|2|CLEARING|m2|4.00",
                                                "> C2  BRICK AND CO|3.00|3.00|12.00",
                                            }));
}

TEST_F(RateComparison, AQuoteWhoseWorkOrFloorRowIsGoneStillPrints)
{
    tenderT1();
    quote("P", "T1", "C1", 1, 2001, 3, 3, true);
    quote("P", "T1", "C1", 2, 1001, 2, 2, true);
    gConn.execute(QStringLiteral("delete from [Works] where WorkID = 2001"));
    gConn.execute(QStringLiteral("delete from [Sections] where SectionID = 2"));
    // The deleted work leaves name and unit empty, and the deleted floor leaves the floor empty.
    // Quantity and quote still print: 2 × 1234.567 = 2,469.13.
    EXPECT_EQ(bands(show("P", "T1").pages), QStringList({
                                                "FIRST FLOOR|1|||2.50",
                                                "> C1  ACME BUILDERS|3.00|3.00|7.50",
                                                "|1|EXCAVATION|m3|1,234.57",
                                                "> C1  ACME BUILDERS|2.00|2.00|2,469.13",
                                            }));
}

TEST_F(RateComparison, AProjectMissingFromProjectsKeepsTheLayoutsNameAndPrintsNoLines)
{
    tenderT1();
    quote("P", "T1", "C1", 1, 1001, 13, 12, true);
    EXPECT_EQ(show("P", "T1").joined("projectName"), "TOWER");
    // the receipts window still shows the project its row is gone from
    gConn.execute(QStringLiteral("delete from [Projects] where ProjectID = 'P'"));
    const Shown s = viewer_test::openViewer(runtime, QStringLiteral("frmcrcmprates"), &form<frmPTR>());
    // not the name an earlier showing set
    const report::ReportDefinition layout = report::quotes::crCmpRates1();
    QString layoutText = QStringLiteral("?");
    for (const report::Section& sec : layout.sections)
        for (const report::ReportObject& o : sec.objects)
            if (o.role == QLatin1String("projectName")) layoutText = o.text;
    EXPECT_EQ(s.joined("projectName"), layoutText);
    EXPECT_TRUE(bands(s.pages).isEmpty());
    EXPECT_EQ(s.joined("title"), "Rate Comparision Report");
}

TEST_F(RateComparison, KeysWithAQuoteAreComparedAsTheyAre)
{
    work("O'NEIL", 1, 1001, 1, 4);
    tender("O'NEIL", "T'1", {{1, 1001}});
    quote("O'NEIL", "T'1", "O'NEIL", 1, 1001, 2.5, 2, true);
    // the same work in a project and tender whose IDs differ only by the quote
    work("ONEIL", 1, 1001, 1, 4);
    TestData::insert("Projects", {{"ProjectID", "ONEIL"}, {"ProjectName", "OTHER"}});
    tender("ONEIL", "T1", {{1, 1001}});
    quote("ONEIL", "T1", "C1", 1, 1001, 9, 9, true);
    // The project ID and the tender ID both contain an apostrophe. Only RIVERSIDE's single quote
    // prints; project ONEIL's quote is not picked up.
    const Shown s = show("O'NEIL", "T'1");
    EXPECT_EQ(s.joined("projectName"), "RIVERSIDE");
    EXPECT_EQ(bands(s.pages), QStringList({"FIRST FLOOR|1|EXCAVATION|m3|4.00", "> O'NEIL  O'NEIL AND SONS|2.50|2.00|10.00"}));
}

TEST_F(RateComparison, AnEmptyQuantityOrRateCountsNothingAndPrintsEmpty)
{
    work("P", 1, 1001, 1, nullptr);
    work("P", 1, 2001, 2, 3);
    tender("P", "T1", {{1, 1001}, {1, 2001}});
    quote("P", "T1", "C1", 1, 1001, 13, 12, true);
    quote("P", "T1", "C1", 1, 2001, nullptr, nullptr, true);
    quote("P", "T1", "C2", 1, 2001, 4, nullptr, true);
    const Shown s = show("P", "T1");
    // An empty quantity or rate prints as empty and leaves the amount empty. C2's amount, 4 × 3 =
    // 12.00, comes from the quoted rate even though its item rate is empty.
    EXPECT_EQ(bands(s.pages), QStringList({
                                  "FIRST FLOOR|1|EXCAVATION|m3|",
                                  "> C1  ACME BUILDERS|13.00|12.00|",
                                  "FIRST FLOOR|2|PCC|m3|3.00",
                                  "> C1  ACME BUILDERS|||",
                                  "> C2  BRICK AND CO|4.00||12.00",
                              }));
}
