// The store documents and statements, opened from their openers (stand-ins where the
// opener is not built): which documents each showing selects and what it prints.
#include "ViewerFromOpener.h"

#include "core/db/Value.h"
#include "support/db/TestDataFile.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

using namespace viewer_test;

namespace store_reports_test {

// One received line: material ID, quantity, unit rate, and tax as a percent of the rate. reception
// turns it into quantity × (rate + rate × tax / 100).
struct Line {
    int material;
    double quantity, rate, tax;
};

// The project name is always "Project " followed by the ID, so only the ID varies between
// projects.
void project(const QString& id) { TestData::insert("Projects", {{"ProjectID", id}, {"ProjectName", "Project " + id}}); }
// Address and city are fixed, so suppliers differ only by ID and name, which is what the reports
// are checked on.
void supplier(const QString& id, const QString& name)
{
    TestData::insert("Suppliers", {{"SupplierID", id}, {"CName", name}, {"Address", "12 MARKET ROAD"}, {"City", "PUNE"}});
}
// Every material gets Rate 10.0 here, but the expected amounts in these tests follow each line's
// own unit price, not this rate.
void material(int id, const QString& desc, const QString& unit = "Bag")
{
    TestData::insert("Materials", {{"MaterialID", id}, {"Desc", desc}, {"Unit", unit}, {"Rate", 10.0}});
}

// A reception as its save stores it: the invoice amount is the sum of the unrounded amounts.
double reception(const QString& prj, long id, const QString& sup, const QDateTime& when, std::vector<Line> lines)
{
    // Worked example: lines {1, 10, 12.5, 5} and {2, 3, 7.3, 12.5} give 10 × (0.625 + 12.5) =
    // 131.25 and 3 × (0.9125 + 7.3) = 24.6375, so Net is stored as 155.8875 and is never rounded
    // here.
    double net = 0;
    // Serial numbers start at 1 in the order the lines are given. An empty list inserts no detail
    // rows, but the Purchase heading below is still stored, with Net 0.
    int sl = 0;
    for (const Line& l : lines) {
        const double amount = l.quantity * (l.tax * l.rate * 0.01 + l.rate);
        net += amount;
        // Detail rows carry the project as well as the purchase number, because the same number is
        // reused in another project (P1/3 and P2/3 below).
        TestData::insert("Purchase Details", {{"PurchaseID", id},
                                              {"SlNo", ++sl},
                                              {"MaterialID", l.material},
                                              {"UnitPrice", l.rate},
                                              {"Quantity", l.quantity},
                                              {"QtyPre", 0.0},
                                              {"QtyReq", 100.0},
                                              {"Tax", l.tax},
                                              {"ProjectID", prj}});
    }
    // The heading is inserted after the lines so that Net is already summed. MRNo has the form
    // "MR-P1-3", which lets the tests tell documents apart by their printed text.
    TestData::insert("Purchase", {{"PurchaseID", id},
                                  {"ProjectID", prj},
                                  {"MRNo", QString("MR-%1-%2").arg(prj).arg(id)},
                                  {"POID", "1"},
                                  {"SupplierID", sup},
                                  {"PurchaseDate", db::Value(when)},
                                  {"InvoiceNo", "INV"},
                                  {"DCNo", "DC"},
                                  {"Net", net}});
    return net;
}

// Each order gets one detail line: material 1, quantity 4, unit price net / 4, no tax. The line
// amount therefore equals the heading's Net; for example, net 800 gives 4 × 200.
void order(const QString& prj, long id, const QString& sup, const QDateTime& when, double net)
{
    TestData::insert("PO", {{"POID", id},
                            {"ProjectID", prj},
                            {"SupplierID", sup},
                            {"ONo", QString("PO-%1-%2").arg(prj).arg(id)},
                            {"PODate", db::Value(when)},
                            {"Net", net},
                            {"REM", "Delivery within a week"}});
    TestData::insert("PO Details", {{"ProjectID", prj},
                                    {"POID", id},
                                    {"SlNo", 1},
                                    {"MaterialID", 1},
                                    {"Quantity", 4.0},
                                    {"UnitPrice", net / 4},
                                    {"Tax", 0.0}});
}

// Midnight of the given day, in March 2008 unless told otherwise. A non-zero h places a document
// after midnight of a period's last day.
QDateTime day(int d, int m = 3, int y = 2008, int h = 0) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

// A single-document selection: project plus document number. Party and dates stay unset.
ReportSelection document(const QString& prj, long id)
{
    ReportSelection s;
    s.project = prj;
    s.document = id;
    return s;
}

// A statement selection. The expected formulas show that an empty party and a missing bound are
// left out of the selection. An empty project is left out only by the receptions statement.
ReportSelection statement(const QString& prj, const QString& party, std::optional<QDate> from, std::optional<QDate> to)
{
    ReportSelection s;
    s.project = prj;
    s.party = party;
    s.from = from;
    s.to = to;
    return s;
}

class StoreReports : public WindowTest {
protected:
    // Both suppliers have distinctive names: S1's contains an apostrophe, which checks how the
    // name is quoted through to the printed text. Material 2 uses a different unit from the
    // default.
    void SetUp() override
    {
        WindowTest::SetUp();
        project("P1");
        project("P2");
        supplier("S1", "O'Brien Stores");
        supplier("S2", "LAKSHMI TRADERS");
        material(1, "CEMENT OPC 53");
        material(2, "RIVER SAND", "Cum");
    }
    // Puts the selection on the opener form, then opens the viewer. With setCaller false, gCaller
    // is cleared and no caller is passed, so the viewer must find the opener form itself, as the
    // statement viewers do.
    template <class Opener>
    Shown show(const QString& viewer, const ReportSelection& chosen, bool setCaller = true)
    {
        auto& opener = ui::form<Opener>();
        opener.chosen = chosen;
        // Clearing gCaller keeps a launcher left over from an earlier show from being taken as
        // this viewer's caller.
        if (!setCaller) gCaller = nullptr;
        return openViewer(runtime, viewer, setCaller ? &opener : nullptr);
    }
};

} // namespace store_reports_test

using namespace store_reports_test;

TEST_F(StoreReports, EachViewerIsBuiltWithItsCaption)
{
    // Window name paired with its expected caption. The two account statements share one caption.
    const std::pair<const char*, const char*> viewers[] = {
        {"frmCrPReq", "Purchase Request"},  {"frmCrPO", "Purchase Order"},
        {"frmCrPRec", "Receiving List"},    {"frmCrAcPO", "Account Statement"},
        {"frmCrAcPRec", "Account Statement"}, {"frmCrAcPMat", "Material Statement -Materialwise"},
        {"frmCrAcPSup", "Material Statement -Supplierwise"}};
    for (auto [window, caption] : viewers) {
        SCOPED_TRACE(window);
        ASSERT_TRUE(commands::built(window));
        // Every viewer here is opened with the same frmRMS caller, because only the window's
        // caption and display flags are checked, not its content.
        const Shown s = openViewer(runtime, window, &ui::form<frmRMS>());
        EXPECT_EQ(s.caption, caption);
        EXPECT_TRUE(s.maximized);
        EXPECT_TRUE(s.sizable);
        EXPECT_TRUE(s.zoom100);
    }
}

TEST_F(StoreReports, ReceivingListPrintsTheProjectsDocumentOfThatNumberAlone)
{
    reception("P1", 2, "S1", day(5), {{1, 5, 100, 0}});
    reception("P1", 3, "S1", day(6), {{1, 10, 12.5, 5}, {2, 3, 7.3, 12.5}});
    reception("P2", 3, "S2", day(6), {{2, 1, 1, 0}});
    // Read back from the table to confirm that the stored Net is the unrounded sum.
    const double net = TestData::value("select Net from Purchase where ProjectID = 'P1' and PurchaseID = 3").toDouble();

    // The same report is opened once from the save dialog and once from the reprint window, and
    // both must give an identical result.
    for (bool fromSave : {true, false}) {
        SCOPED_TRACE(fromSave ? "save dialog" : "reprint window");
        const Shown s = fromSave ? show<frmPRecSaveInfo>("frmCrPRec", document("P1", 3))
                                 : show<frmRPRec>("frmCrPRec", document("P1", 3));
        // Both project and number are restricted, so P2's reception 3 stays out. The record count
        // of 2 is the two lines of P1/3.
        EXPECT_EQ(s.formula, "{Purchase.ProjectID} = 'P1' and {Purchase.PurchaseID} = 3");
        EXPECT_EQ(s.joined("mrNo"), "MR-P1-3");
        EXPECT_EQ(s.joined("supplierName"), "O'Brien Stores");
        EXPECT_EQ(s.joined("material"), "CEMENT OPC 53|RIVER SAND");
        // 10 x (5% of 12.50 + 12.50) and 3 x (12.5% of 7.30 + 7.30), unrounded
        EXPECT_EQ(s.joined("amount"), "131.25|24.64");
        // Stored 155.8875, printed rounded as 155.89 in both the total and the net.
        EXPECT_DOUBLE_EQ(net, 155.8875);
        EXPECT_EQ(s.joined("total"), "155.89");
        EXPECT_EQ(s.joined("net"), "155.89");
        EXPECT_EQ(s.pages.recordCount, 2);
    }
}

TEST_F(StoreReports, NoDocumentOrAnUnknownNumberPrintsAnEmptyReport)
{
    reception("P1", 1, "S1", day(5), {{1, 5, 100, 0}});
    // Number 0 stands for no document and 9 for a number never stored. Each prints no records and
    // no heading.
    for (long id : {0L, 9L}) {
        const Shown s = show<frmRPRec>("frmCrPRec", document("P1", id));
        EXPECT_EQ(s.pages.recordCount, 0) << id;
        EXPECT_TRUE(s.texts("mrNo").empty()) << id;
    }
}

TEST_F(StoreReports, AReceptionWithoutLinesPrintsItsHeadingAndALineWithoutItsMaterialPrints)
{
    // Reception 4 has no lines. Reception 5 refers to supplier S9 and material 77, neither of
    // which was inserted.
    reception("P1", 4, "S1", day(5), {});
    reception("P1", 5, "S9", day(5), {{77, 2, 10, 0}}); // supplier and material rows gone
    Shown s = show<frmRPRec>("frmCrPRec", document("P1", 4));
    EXPECT_EQ(s.joined("mrNo"), "MR-P1-4");
    EXPECT_TRUE(s.texts("slNo").empty());
    s = show<frmRPRec>("frmCrPRec", document("P1", 5));
    EXPECT_EQ(s.joined("mrNo"), "MR-P1-5");
    EXPECT_EQ(s.joined("slNo"), "1");
    EXPECT_EQ(s.joined("material"), "");
    // The line still prints with a blank material, and its amount is 2 × 10 = 20.00.
    EXPECT_EQ(s.joined("amount"), "20.00");
}

TEST_F(StoreReports, PurchaseOrderAndRequestSelectTheirDocumentAndTheLetterheadOption)
{
    // Two orders in P1. The report asks for number 2, from S2, with net 800.
    order("P1", 1, "S1", day(5), 400);
    order("P1", 2, "S2", day(6), 800);
    // Two request headings share ID 1 in different projects. The project part of the formula must
    // pick R-1, not R-OTHER.
    TestData::insert("PReq", {{"PReqID", 1}, {"ProjectID", "P1"}, {"RNo", "R-1"}, {"PReqDate", db::Value(QDate(2008, 3, 1))}});
    TestData::insert("PReq", {{"PReqID", 1}, {"ProjectID", "P2"}, {"RNo", "R-OTHER"}});
    TestData::insert("PReq Details",
                     {{"ProjectID", "P1"}, {"PReqID", 1}, {"SlNo", 1}, {"MaterialID", 2}, {"Quantity", 6.0}, {"QtyEst", 40.0}});

    for (bool letterhead : {false, true}) {
        // The letterhead option switches which heading section shows: Section1 without it,
        // Section11 with it.
        gOptLH = letterhead;
        const Shown s = show<frmPOSaveInfo>("frmCrPO", document("P1", 2));
        EXPECT_EQ(s.formula, "{PO.ProjectID} = 'P1' and {PO.POID} = 2");
        EXPECT_EQ(s.joined("oNo"), "PO-P1-2");
        EXPECT_EQ(s.joined("supplierName"), "LAKSHMI TRADERS");
        EXPECT_EQ(s.joined("total"), "800.00");
        EXPECT_EQ(s.joined("terms"), "Delivery within a week");
        EXPECT_EQ(s.sectionVisible("Section1"), !letterhead);
        EXPECT_EQ(s.sectionVisible("Section11"), letterhead);
    }
    const Shown r = show<frmPReqSaveInfo>("frmCrPReq", document("P1", 1));
    EXPECT_EQ(r.formula, "{PReq.ProjectID} = 'P1' and {PReq.PReqID} = 1");
    EXPECT_EQ(r.joined("rNo"), "R-1");
    EXPECT_EQ(r.joined("material"), "RIVER SAND");
    EXPECT_EQ(r.joined("qtyEst"), "40.00");
}

TEST_F(StoreReports, OrderStatementOfAProjectSupplierAndPeriod)
{
    // Dates for P1/S1: the 4th, the 5th, the 12th at 0:00, the 12th at 9:00, and the 13th. The
    // period 5th to 12th ends at midnight of the 12th, so only orders 2 and 3 qualify, and 2 + 4
    // gives 6.00.
    order("P1", 1, "S1", day(4), 1);
    order("P1", 2, "S1", day(5), 2);
    order("P1", 3, "S1", day(12), 4);
    order("P1", 4, "S1", day(12, 3, 2008, 9), 8); // after 0:00 of the last day
    order("P1", 5, "S1", day(13), 16);
    order("P1", 6, "S2", day(6), 32);
    order("P2", 7, "S1", day(6), 64);
    // the launcher is read without gCaller
    Shown s = show<frmRPO>("frmCrAcPO", statement("P1", "S1", QDate(2008, 3, 5), QDate(2008, 3, 12)), false);
    EXPECT_EQ(s.formula, "{Projects.ProjectID} = 'P1' and {Suppliers.SupplierID} = 'S1' and {PO.PODate} in "
                         "DateTime(2008, 3, 5, 0, 0, 0) to DateTime(2008, 3, 12, 0, 0, 0)");
    EXPECT_EQ(s.joined("number"), "PO-P1-2|PO-P1-3");
    EXPECT_EQ(s.joined("supplierNet"), "6.00");
    EXPECT_EQ(s.joined("net"), "6.00");

    // the launcher is read afresh: the supplier with a quote in its name, no period
    s = show<frmRPO>("frmCrAcPO", statement("P1", "S1", std::nullopt, QDate(2008, 3, 12)), false);
    EXPECT_EQ(s.joined("number"), "PO-P1-1|PO-P1-2|PO-P1-3|PO-P1-4|PO-P1-5");
    EXPECT_EQ(s.joined("supplierName"), "O'Brien Stores");
    // no project: the project part stays, and selects nothing
    s = show<frmRPO>("frmCrAcPO", statement("", "", QDate(2008, 3, 1), QDate(2008, 3, 31)), false);
    EXPECT_EQ(s.formula.left(27), "{Projects.ProjectID} = '' a");
    EXPECT_EQ(s.pages.recordCount, 0);
    // the end before the start
    s = show<frmRPO>("frmCrAcPO", statement("P1", "", QDate(2008, 3, 12), QDate(2008, 3, 5)), false);
    EXPECT_EQ(s.pages.recordCount, 0);
}

TEST_F(StoreReports, ReceptionStatementLeavesOutWhatIsNotChosen)
{
    // Receptions: P1/1 on the 5th, P2/1 on the 7th, P2/2 on the 20th, and P1/2 on the 12th at
    // 9:00.
    reception("P1", 1, "S1", day(5), {{1, 1, 10, 0}});
    reception("P2", 1, "S2", day(7), {{1, 1, 20, 0}});
    reception("P2", 2, "S1", day(20), {{1, 1, 40, 0}});
    reception("P1", 2, "S1", day(12, 3, 2008, 9), {{1, 1, 80, 0}});
    const QDate from(2008, 3, 5), to(2008, 3, 12);
    // Each case gives the expected formula and the sorted numbers printed. In the period 5th to
    // 12th, P1-2 (9:00 on the 12th) and P2-2 (the 20th) fall outside.
    struct Case {
        const char* what;
        ReportSelection chosen;
        const char* formula;
        const char* printed;
    } cases[] = {
        {"every project and supplier in the period", statement("", "", from, to),
         "{Purchase.PurchaseDate} in DateTime(2008, 3, 5, 0, 0, 0) to DateTime(2008, 3, 12, 0, 0, 0)",
         "MR-P1-1|MR-P2-1"},
        {"a supplier only", statement("", "S1", std::nullopt, std::nullopt), "{Suppliers.SupplierID} = 'S1'",
         "MR-P1-1|MR-P1-2|MR-P2-2"},
        {"nothing chosen: every reception", statement("", "", std::nullopt, to), "",
         "MR-P1-1|MR-P1-2|MR-P2-1|MR-P2-2"},
        {"end before start", statement("P1", "", to, from),
         "{Projects.ProjectID} = 'P1' and {Purchase.PurchaseDate} in DateTime(2008, 3, 12, 0, 0, 0) to DateTime(2008, 3, "
         "5, 0, 0, 0)",
         ""},
    };
    // The third case has an end but no start, so no date part is written; the formula is empty and
    // all four receptions print.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Shown s = show<frmRPRec>("frmCrAcPRec", c.chosen, false);
        EXPECT_EQ(s.formula, c.formula);
        QStringList numbers;
        for (auto& n : s.texts("number")) numbers << n;
        // The numbers are sorted because the statement's print order is not what is asserted here.
        numbers.sort();
        EXPECT_EQ(numbers.join(u'|'), c.printed);
    }
}

TEST_F(StoreReports, MaterialStatementsOfTheProjectChosen)
{
    // For P1, cement totals 10 + 2 = 12 in quantity and 131.25 + 20 = 151.25 in amount; sand
    // totals 3 and 24.64. The last amount, 175.89, is the rounded total 175.8875. P2's line stays
    // out.
    reception("P1", 1, "S1", day(5), {{1, 10, 12.5, 5}, {2, 3, 7.3, 12.5}});
    reception("P1", 2, "S2", day(6), {{1, 2, 10, 0}});
    reception("P2", 1, "S2", day(6), {{2, 1, 1, 0}});
    Shown s = show<frmRMS>("frmCrAcPMat", statement("P1", "", std::nullopt, std::nullopt), false);
    EXPECT_EQ(s.formula, "{Projects.ProjectID} = 'P1'");
    EXPECT_EQ(s.joined("material"), "CEMENT OPC 53|RIVER SAND");
    EXPECT_EQ(s.joined("groupQuantity"), "12.00|3.00");
    EXPECT_EQ(s.joined("groupAmount"), "151.25|24.64");
    EXPECT_EQ(s.joined("amount"), "131.25|20.00|24.64|175.89");

    s = show<frmRMS>("frmCrAcPSup", statement("P1", "", std::nullopt, std::nullopt), false);
    // Grouped by supplier: S1 has 155.89 from reception 1, and S2 has only 20.00, since P2's
    // reception is excluded. Ordering by ID puts S1 first.
    EXPECT_EQ(s.joined("supplierName"), "O'Brien Stores|LAKSHMI TRADERS"); // by supplier ID
    EXPECT_EQ(s.joined("groupAmount"), "155.89|20.00");

    // Both material statements keep the empty project clause and print nothing.
    for (const char* viewer : {"frmCrAcPMat", "frmCrAcPSup"}) {
        s = show<frmRMS>(viewer, statement("", "", std::nullopt, std::nullopt), false);
        EXPECT_EQ(s.formula, "{Projects.ProjectID} = ''");
        EXPECT_EQ(s.pages.recordCount, 0);
    }
}

TEST_F(StoreReports, EveryViewerAsPdfPages)
{
    // Thirty extra materials with long names (IDs 11 to 40) and thirty lines, taxed at 5% except
    // every third line, give enough rows to run over several pages.
    for (int i = 1; i <= 30; ++i) material(10 + i, QString("MATERIAL NUMBER %1 OF THE STORE").arg(i));
    std::vector<Line> lines;
    for (int i = 1; i <= 30; ++i) lines.push_back({10 + i, double(i), 12.5 * i, i % 3 ? 5.0 : 0.0});
    reception("P1", 1, "S1", day(5), lines);
    reception("P1", 2, "S2", day(6), {{1, 10, 12.5, 5}, {2, 3, 7.3, 12.5}});
    // Forty orders alternate between S1 and S2, dated 1 + i % 28; for example, i = 28 falls on the
    // 1st.
    for (int i = 1; i <= 40; ++i) order("P1", i, i % 2 ? "S1" : "S2", day(1 + i % 28), 1000 + i);
    TestData::insert("PReq", {{"PReqID", 1}, {"ProjectID", "P1"}, {"RNo", "R-1"}, {"PReqDate", db::Value(QDate(2008, 3, 1))},
                              {"RequiredDate", db::Value(QDate(2008, 3, 9))}, {"rem", "Urgent"}});
    for (int i = 1; i <= 12; ++i)
        TestData::insert("PReq Details", {{"ProjectID", "P1"}, {"PReqID", 1}, {"SlNo", i}, {"MaterialID", 10 + i},
                                          {"Quantity", 2.0 * i}, {"QtyEst", 50.0}, {"QtyPre", 1.0},
                                          {"ReqDate", db::Value(QDate(2008, 3, 9))}});
    // Global organisation name and footer texts are set so that every page's footer can be checked
    // against gFooter1.
    gOrgName = "CORVANTIS BUILDERS";
    gFooter1 = "Corvantis Builders, 4 Station Road";
    gFooter2 = "Phone 020 5550 1234";
    // kind chooses where the selection goes. With 0 it is set on the frmRPO form, which is also
    // passed as caller for the three document viewers. With 1 to 3 no caller is passed, and the
    // selection goes on the form that statement reads.
    const std::tuple<const char*, int, ReportSelection> views[] = {
        {"frmCrPReq", 0, document("P1", 1)},
        {"frmCrPO", 0, document("P1", 3)},
        {"frmCrPRec", 0, document("P1", 1)},
        {"frmCrAcPO", 1, statement("P1", "", QDate(2008, 3, 1), QDate(2008, 3, 31))},
        {"frmCrAcPRec", 2, statement("", "", QDate(2008, 3, 1), QDate(2008, 3, 31))},
        {"frmCrAcPMat", 3, statement("P1", "", std::nullopt, std::nullopt)},
        {"frmCrAcPSup", 3, statement("P1", "", std::nullopt, std::nullopt)},
    };
    for (const auto& [viewer, kind, chosen] : views) {
        SCOPED_TRACE(viewer);
        ui::FormBase* opener = nullptr;
        if (kind == 0) (opener = &ui::form<frmRPO>()), ui::form<frmRPO>().chosen = chosen;
        if (kind == 1) ui::form<frmRPO>().chosen = chosen;
        if (kind == 2) ui::form<frmRPRec>().chosen = chosen;
        if (kind == 3) ui::form<frmRMS>().chosen = chosen;
        // The callback hands each viewer to pdfPages under its window name.
        const Shown s = openViewer(runtime, viewer, opener, [&](ReportViewerForm& v) { pdfPages(v, viewer); });
        ASSERT_FALSE(s.texts("footer1").empty());
        EXPECT_EQ(s.texts("footer1").front(), gFooter1);
        // Each report must print at least one record, so no view renders as an empty document.
        EXPECT_GT(s.pages.recordCount, 0);
    }
}
