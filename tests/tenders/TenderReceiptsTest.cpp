// The tender receipts window: a tender's works on a floor with the estimate's, the
// analysis's and a contractor's rates and their totals, the award, the comparison of
// one work's quotes and the contractors chosen for the comparison report.
#include "tenders/frmCmpRates.h"
#include "tenders/frmContractorsCMP.h"
#include "tenders/frmPCRates.h"
#include "tenders/frmPTR.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "support/app/WindowTest.h"
#include "support/ui/GridHelpers.h"

#include <QDateEdit>
#include <QStringList>
#include <QTest>

using namespace ui;

namespace {

// Every row of a table as text, in key order, for comparing a table before and after.
QStringList receiptTable(const char* table)
{
    // The rows are ordered by their first five columns, so two snapshots of an unchanged table
    // compare equal whatever order the rows were stored in.
    db::Recordset rs;
    rs.open(QStringLiteral("select * from [%1] order by 1, 2, 3, 4, 5").arg(QLatin1String(table)), {},
            db::Recordset::ForwardOnly);
    QStringList out;
    // Each row becomes one string of its fields joined by '|', so a change to any field of any row
    // shows up in a list comparison.
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << rs.field(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// Each test starts from four works, three contractors, projects P and Q with floors 1 and 2, P's
// estimate rows, tender T1 with four items and the quotes of C1 and C2; the static helpers add
// more rows and the member helpers drive the window.
class TenderReceipts : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // TypeID is the work ID divided by 1000 in integer arithmetic: 1001 gives 1 and 9001 gives
        // 9.
        for (auto [id, name, unit] : {std::tuple{1001, "EXCAVATION", "m3"}, {2001, "PCC", "m3"},
                                      {5001, "PLASTER", "m2"}, {9001, "EMULSION", "m2"}})
            TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"Unit", unit}, {"TypeID", id / 1000}});
        for (auto [id, name] : {std::pair{"C1", "ACME BUILDERS"}, {"C2", "BRICK AND CO"}, {"C3", "CITY WORKS"}})
            TestData::insert("Contractors", {{"ContractorID", id}, {"CName", name}});
        // Floors are inserted as 2 then 1, yet the first test expects floor 1 to be shown, so
        // insertion order does not pick the first floor.
        for (const char* p : {"P", "Q"}) {
            TestData::insert("Projects", {{"ProjectID", p}});
            for (long floor : {2, 1})
                TestData::insert("Project Sections", {{"ProjectID", p}, {"SectionID", floor}});
        }
        // Floor 1 holds two works; 2001 is tendered there but not in the floor's estimate.
        estimate("P", 1, 9001, 3, 100, 90);
        estimate("P", 1, 1001, 10, 12.5, 11);
        estimate("P", 2, 1001, 2, 5, 4);
        tender("P", "T1");
        // This is the tender's item order; the grid lists floor 1 as 9001 then 1001, and 2001 is
        // dropped because the floor has no estimate for it.
        for (auto [floor, work] : {std::pair{1, 9001}, {1, 1001}, {1, 2001}, {2, 1001}})
            item("P", "T1", floor, work);
        // C1 quotes 13 and ends at 12 on floor 1's excavation, and C2 quotes 12.5 and ends at 11;
        // neither has a rate for 9001 or for floor 2.
        rate("C1", 1, 1001, 13, 12);
        rate("C2", 1, 1001, 12.5, 11);
    }

    // One estimate row per project, floor and work: the quantity and the two rates the grid
    // multiplies by it.
    static void estimate(const char* p, long floor, long work, double qty, double conf, double ml)
    {
        TestData::insert("Project Works", {{"ProjectID", p}, {"SectionID", floor}, {"WorkID", work},
                                           {"Quantity", qty}, {"ConfRate", conf}, {"MLRate", ml}});
    }
    static void tender(const char* p, const char* id)
    {
        TestData::insert("PTenders", {{"ProjectID", p}, {"TenderID", id}, {"TName", "Main works"},
                                      {"TDate", QDate(2026, 2, 1)}});
    }
    static void item(const char* p, const char* t, long floor, long work)
    {
        TestData::insert("PTItems", {{"ProjectID", p}, {"TenderID", t}, {"SectionID", floor}, {"WorkID", work}});
    }
    // quoterate is the quoted rate and itemRate the final one; the project is always P, and the
    // tender defaults to T1.
    static void rate(const char* contractor, long floor, long work, double quote, double final, const char* t = "T1")
    {
        TestData::insert("PTRates", {{"ProjectID", "P"}, {"TenderID", t}, {"ContractorID", contractor},
                                     {"SectionID", floor}, {"WorkID", work}, {"quoterate", quote},
                                     {"itemRate", final}});
    }
    // A measured work starts with no contractor, so an award that reaches it is seen as a
    // contractor ID and that contractor's final rate.
    static void measured(long floor, long work, double rate = 1)
    {
        TestData::insert("Project Works1", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work},
                                            {"ConfRate", rate}});
    }

    // Project, then tender, then contractor are picked through the boxes; a null tender or
    // contractor leaves that box untouched so a test can type into it instead.
    frmPTR& open(const char* project = "P", const char* tenderId = "T1", const char* contractor = nullptr)
    {
        auto& f = form<frmPTR>();
        choose(f.cmbProjectID, QString::fromLatin1(project));
        if (tenderId)
            choose(f.cmbTenderID, QString::fromLatin1(tenderId));
        if (contractor)
            choose(f.cmbCntID, QString::fromLatin1(contractor));
        return f;
    }
    // The labels are listed in screen order, left to right, which is lblTot(2), lblTot(0) and then
    // lblTot(1), as the first test checks with Left().
    static QStringList totals(frmPTR& f)
    {
        return {f.lblTot(2).Text(), f.lblTot(0).Text(), f.lblTot(1).Text()};
    }
    // The "Saved.." message is expected before the click because it appears during the click; a
    // nullopt date clears the work-order date box.
    void award(frmPTR& f, const char* contractor, std::optional<QDate> date)
    {
        choose(f.cmbCntID, QString::fromLatin1(contractor));
        f.DTPwo.setValue(date);
        runtime.expectMessage(QStringLiteral("Saved.."));
        click(f.cmdOK);
    }
    // Gives "contractor/rate" for the floor's measured work, or "none" when the award created no
    // row for it.
    static QString measuredWork(long floor, long work)
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select ContractorID, ConfRate from [Project Works1] where ProjectID = 'P' and "
                               "SectionID = ? and WorkID = ?"),
                {floor, work}, db::Recordset::ReadOnly);
        return rs.eof() ? QStringLiteral("none") : rs.field(0).toString() + '/' + rs.field(1).toString();
    }
    // The rows come back in floor and work order, one per line as floor/work/quote/final, with
    // reals written as in "13.0".
    static QStringList rateRows(const char* contractor)
    {
        return db::texts(QStringLiteral("select SectionID || '/' || WorkID || '/' || quoterate || '/' || itemRate from "
                                        "[PTRates] where ProjectID = 'P' and TenderID = 'T1' and ContractorID = ? "
                                        "order by SectionID, WorkID"),
                         {QString::fromLatin1(contractor)});
    }
};

// Grid columns are work, name, quantity, unit, estimate rate, analysis rate, contractor's final
// rate, and then those three rates times the quantity: 9001 gives 3×100=300 and 3×90=270, and 1001
// gives 10×12.5=125, 10×11=110 and 10×12=120.
TEST_F(TenderReceipts, AFloorShowsItsTenderedWorksWithTheContractorsRatesAndThreeTotals)
{
    auto& f = open("P", "T1", "C1");
    EXPECT_EQ(f.Caption(), QStringLiteral("Tender Receipts"));
    EXPECT_EQ(f.txtTName.Text(), QStringLiteral("Main works"));
    EXPECT_EQ(f.dtpdot.Value(), QDate(2026, 2, 1));
    EXPECT_EQ(f.cmbSectionID.Text(), QStringLiteral("1"));
    // In the tender's item order; 2001 has no estimate row on the floor and is not listed.
    EXPECT_EQ(keyedRows(f.grd),
              QStringList({"9001|EMULSION|3|m2|100.00|90.00||300.00|270.00|",
                           "1001|EXCAVATION|10|m3|12.50|11.00|12.00|125.00|110.00|120.00"}));
    // The grid always ends with a blank row; the comparison test clicks it as work 0.
    EXPECT_EQ(f.grd.TextMatrix(f.grd.Rows() - 1, 0), QString());
    // 300+125=425, 270+110=380, and only 1001 has a C1 rate, so the contractor total is 120.
    EXPECT_EQ(totals(f), QStringList({"425.00", "380.00", "120.00"}));
    EXPECT_LT(f.lblTot(2).Left(), f.lblTot(0).Left());
    EXPECT_LT(f.lblTot(0).Left(), f.lblTot(1).Left());
    // The first and last labels share one line.
    EXPECT_EQ(f.lblTot(2).Top(), f.lblTot(1).Top());

    // Changing the contractor refills only the contractor columns: C2's final rate of 11 gives
    // 10×11=110.
    choose(f.cmbCntID, QStringLiteral("C2"));
    EXPECT_EQ(keyedRows(f.grd)[1], QStringLiteral("1001|EXCAVATION|10|m3|12.50|11.00|11.00|125.00|110.00|110.00"));
    EXPECT_EQ(totals(f), QStringList({"425.00", "380.00", "110.00"}));

    // Floor 2 holds only 1001 with quantity 2, giving 2×5=10 and 2×4=8; C2 has no rate on that
    // floor, so its cells stay blank.
    choose(f.cmbSectionID, QStringLiteral("2"));
    EXPECT_EQ(keyedRows(f.grd), QStringList({"1001|EXCAVATION|2|m3|5.00|4.00||10.00|8.00|"}));
}

// Each amount, 0.5×20.25=10.125, is shown as 10.13, and the total adds the shown values:
// 10.13+10.13=20.26, not 20.25.
TEST_F(TenderReceipts, TotalsAddTheAmountsAsTheyAreShown)
{
    estimate("Q", 1, 1001, 0.5, 20.25, 0);
    estimate("Q", 1, 9001, 0.5, 20.25, 0);
    tender("Q", "T9");
    item("Q", "T9", 1, 1001);
    item("Q", "T9", 1, 9001);
    auto& f = open("Q", "T9");
    EXPECT_EQ(f.grd.TextMatrix(1, 7), QStringLiteral("10.13"));
    EXPECT_EQ(totals(f), QStringList({"20.26", "0.00", "0.00"}));
}

TEST_F(TenderReceipts, ATenderNotFoundOrWithoutWorksOnTheFloorShowsAnEmptyGridAndZeroTotals)
{
    auto& f = open("P", "T1", "C1");
    // Typing an ID that has no tender row clears its name, both dates and the grid, leaving the
    // header and the blank row.
    f.cmbTenderID.setText(QStringLiteral("T7")); // no such tender
    EXPECT_EQ(f.txtTName.Text(), QString());
    EXPECT_EQ(f.dtpdot.Value(), std::nullopt);
    EXPECT_EQ(f.DTPwo.Value(), std::nullopt);
    EXPECT_EQ(f.grd.Rows(), 2);
    EXPECT_EQ(totals(f), QStringList({"0.00", "0.00", "0.00"}));

    // An empty floor box is floor 0, where the tender has nothing.
    auto& g = open("P", "T1", "C1");
    // The floor box is emptied directly and the grid is then refilled by calling grdFill.
    g.cmbSectionID.setText(QString());
    g.grdFill();
    EXPECT_EQ(g.grd.Rows(), 2);
    EXPECT_EQ(totals(g), QStringList({"0.00", "0.00", "0.00"}));
}

// Each blank box gives its own message and moves the focus to that box; no case writes to PTenders
// or adds to the two seeded rates.
TEST_F(TenderReceipts, TheAwardIsRefusedWithoutProjectTenderOrContractor)
{
    const struct {
        const char* project;
        const char* tender;
        const char* contractor;
        const char* message;
        const char* focus;
    } cases[] = {
        {"", "T1", "C1", "ProjectID can't be blank", "cmbProjectID"},
        {"P", "", "C1", "Tender ID can't be blank", "cmbTenderID"},
        {"P", "T1", "", "Contractor can't be blank", "cmbCntID"},
    };
    const QStringList before = receiptTable("PTenders");
    for (const auto& c : cases) {
        auto& f = form<frmPTR>();
        f.cmbProjectID.setText(QString::fromLatin1(c.project));
        f.cmbTenderID.setText(QString::fromLatin1(c.tender));
        f.cmbCntID.setText(QString::fromLatin1(c.contractor));
        runtime.expectMessage(QString::fromLatin1(c.message));
        click(f.cmdOK);
        ASSERT_TRUE(runtime.focused()) << c.message;
        EXPECT_EQ(runtime.focused()->Name(), QString::fromLatin1(c.focus)) << c.message;
    }
    EXPECT_EQ(receiptTable("PTenders"), before);
    EXPECT_EQ(TestData::count("PTRates"), 2);
}

// Floor 1 has measured rows for 1001, 9001 and 5001, and C1 also has a rate for 5001, which is not
// a tender item.
TEST_F(TenderReceipts, TheAwardCompletesTheContractorsRatesAndCopiesThemIntoTheMeasuredWorks)
{
    measured(1, 1001);
    measured(1, 9001, 95);
    measured(1, 5001, 7);
    rate("C1", 1, 5001, 30, 28.75); // a work no longer in the tender
    auto& f = open("P", "T1");
    award(f, "C1", QDate(2026, 3, 10));
    EXPECT_EQ(TestData::value("select ContractorID from [PTenders] where TenderID = 'T1'").toString(),
              QStringLiteral("C1"));
    EXPECT_EQ(TestData::value("select woDate from [PTenders] where TenderID = 'T1'").toDate(), QDate(2026, 3, 10));
    // The award adds zero rows for C1's missing tender items (2001, 9001 and floor 2's 1001) and
    // keeps both of its existing rows, including 5001's.
    EXPECT_EQ(rateRows("C1"), QStringList({"1/1001/13.0/12.0", "1/2001/0.0/0.0", "1/5001/30.0/28.75",
                                           "1/9001/0.0/0.0", "2/1001/0.0/0.0"}));
    // Each measured row takes the awarded contractor and its final rate: 12 for 1001, 0 from the
    // added row for 9001, and 28.75 for 5001.
    EXPECT_EQ(measuredWork(1, 1001), QStringLiteral("C1/12"));
    EXPECT_EQ(measuredWork(1, 9001), QStringLiteral("C1/0"));
    EXPECT_EQ(measuredWork(1, 5001), QStringLiteral("C1/28.75"));
    EXPECT_EQ(measuredWork(2, 1001), QStringLiteral("none")); // not measured: skipped
    EXPECT_EQ(f.grd.TextMatrix(1, 6), QString()); // no refill after "Saved.."

    // A second award replaces the contractor and date; the first one's zero rows stay.
    award(f, "C2", std::nullopt);
    EXPECT_EQ(TestData::value("select ContractorID from [PTenders] where TenderID = 'T1'").toString(),
              QStringLiteral("C2"));
    EXPECT_TRUE(TestData::value("select woDate from [PTenders] where TenderID = 'T1'").isNull());
    EXPECT_EQ(rateRows("C1").size(), 5);
    // C2's final rate of 11 reaches 1001 and its added zero row reaches 9001; 5001 is not a tender
    // item, so C2 gets no row there and the measured row keeps C1's values.
    EXPECT_EQ(measuredWork(1, 1001), QStringLiteral("C2/11"));
    EXPECT_EQ(measuredWork(1, 9001), QStringLiteral("C2/0"));
    EXPECT_EQ(measuredWork(1, 5001), QStringLiteral("C1/28.75"));
}

// What the award names may be deleted by another copy of the program while the window
// is open: the award writes nothing, names what is gone and keeps the entries.
TEST_F(TenderReceipts, AnAwardUnderAProjectTenderOrContractorGoneSavesNothing)
{
    measured(1, 1001);
    // T5 gets an item but no PTenders row, so it can be typed into the tender box without
    // existing.
    item("P", "T5", 1, 1001);
    // each case deletes more; the first row missing of project, tender and contractor is named
    const struct {
        const char* tender;
        const char* gone;
        const char* message;
    } cases[] = {
        {"T5", "select 1", "The tender can't be found; nothing was saved."}, // typed over: never had a row
        {"T1", "delete from [Contractors] where ContractorID = 'C3'", "The contractor can't be found; nothing was saved."},
        {"T1", "delete from [PTenders] where TenderID = 'T1'", "The tender can't be found; nothing was saved."},
        {"T1", "delete from [Projects] where ProjectID = 'P'", "The project can't be found; nothing was saved."},
    };
    // The deletions build up from case to case: once the contractor is gone the next case removes
    // the tender, and the last removes the project, so each case checks the project first, then
    // the tender, then the contractor.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The tender is left unchosen and typed instead, so the window holds whatever the deleted
        // rows were.
        auto& f = open("P", nullptr);
        f.cmbTenderID.setText(QString::fromLatin1(c.tender));
        f.cmbCntID.setText(QStringLiteral("C3"));
        f.DTPwo.setValue(QDate(2026, 4, 1));
        gConn.execute(QString::fromLatin1(c.gone));
        // The snapshots are taken after the deletion and before the click, so any write by the
        // award would show up in them.
        const QStringList tables[] = {receiptTable("PTenders"), receiptTable("PTRates"), receiptTable("Project Works1")};
        runtime.expectMessage(QString::fromLatin1(c.message));
        click(f.cmdOK);
        EXPECT_EQ(receiptTable("PTenders"), tables[0]);
        EXPECT_EQ(receiptTable("PTRates"), tables[1]);
        EXPECT_EQ(receiptTable("Project Works1"), tables[2]);
        EXPECT_TRUE(isLoaded<frmPTR>());
        EXPECT_EQ(f.cmbCntID.Text(), QStringLiteral("C3"));
        EXPECT_EQ(f.DTPwo.Value(), std::optional<QDate>(QDate(2026, 4, 1)));
        // Every case opens a fresh window.
        resetForms();
    }
}

// Before the award the work-order date is empty; the real date box steps and takes a
// typed date from today, and the award stores what it shows.
TEST_F(TenderReceipts, AnEmptyWorkOrderDateStartsFromToday)
{
    const QDate today(2026, 3, 7);
    runtime.setNow(QDateTime(today, QTime(9, 0)));
    // The windows are really shown so that the QDateEdit gets the key events.
    runtime.setShowWindows(true);
    const struct {
        const char* keys; // typed; empty: the Up key
        QDate stored;
    } cases[] = {{"", today}, {"15 December 2026", QDate(2026, 12, 15)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case starts with the tender's work-order date cleared, so the box opens empty.
        gConn.execute(QStringLiteral("update [PTenders] set woDate = null"));
        auto& f = open("P", "T1", "C1");
        f.Show();
        ASSERT_FALSE(f.DTPwo.Value().has_value());
        auto* d = qobject_cast<QDateEdit*>(f.DTPwo.widget());
        ASSERT_NE(d, nullptr);
        d->setFocus();
        if (*c.keys)
            QTest::keyClicks(d, QString::fromLatin1(c.keys));
        else
            QTest::keyClick(d, Qt::Key_Up);
        // The Up key on an empty box lands on today, 7 March 2026, and typed text sets the date it
        // names.
        EXPECT_EQ(f.DTPwo.Value(), std::optional<QDate>(c.stored));
        runtime.expectMessage(QStringLiteral("Saved.."));
        click(f.cmdOK);
        EXPECT_EQ(TestData::value("select woDate from [PTenders] where TenderID = 'T1'").toDate(), c.stored);
        resetForms();
    }
}

TEST_F(TenderReceipts, AnAwardThatFailsLeavesEveryTableAsItWas)
{
    measured(1, 1001);
    measured(1, 5001);
    rate("C1", 1, 5001, 30, 28.75);
    // The trigger aborts any update of measured work 5001, so the award fails partway through its
    // writes.
    gConn.execute(QStringLiteral("create trigger refuse_award before update on [Project Works1] when new.WorkID = 5001 "
                                 "begin select raise(abort, 'measured work locked'); end"));
    const QStringList tables[] = {receiptTable("PTenders"), receiptTable("PTRates"), receiptTable("Project Works1")};
    auto& f = open("P", "T1", "C1");
    f.DTPwo.setValue(QDate(2026, 3, 10));
    // Only part of the text is matched, because the shown error carries the database's message
    // around the trigger's text.
    runtime.expectMessageContaining(QStringLiteral("work locked"));
    click(f.cmdOK);
    // All three tables are unchanged, so the writes the award made before the abort were undone
    // along with it.
    EXPECT_EQ(receiptTable("PTenders"), tables[0]);
    EXPECT_EQ(receiptTable("PTRates"), tables[1]);
    EXPECT_EQ(receiptTable("Project Works1"), tables[2]);
}

TEST_F(TenderReceipts, CompareRatesListsEveryNamedContractorOfTheWorkByFinalThenQuotedRateThenID)
{
    // C3 ties C2 at 12.5 and 11, C9 has no contractor row, and the floor 2 rate is on another
    // floor; only the first of the three is listed.
    rate("C3", 1, 1001, 12.5, 11);
    rate("C9", 1, 1001, 1, 1); // no such contractor
    rate("C3", 2, 1001, 2, 2);  // another floor
    auto& f = open("P", "T1", "C1");
    QStringList rows;
    QString work;
    runtime.onModal<frmCmpRates>([&](frmCmpRates& c) {
        EXPECT_EQ(c.Caption(), QStringLiteral("Contract Rates"));
        work = c.lblWorkID.Caption() + '/' + c.lblWork.Caption();
        rows = keyedRows(c.grd);
    });
    // The menu choice is set before the click because the click opens the grid's popup menu.
    runtime.choosePopup(QStringLiteral("mnuCmpR"));
    // Row 2 is 1001 on floor 1, since row 1 is 9001.
    clickCell(f.grd, 2, 1);
    EXPECT_EQ(work, QStringLiteral("1001/EXCAVATION"));
    // Sorting by final rate, then quoted rate, puts C2 and C3 (11 and 12.5) ahead of C1 (12), and
    // C2 comes before C3 by ID; the names are shown in title case although they are stored in
    // capitals.
    EXPECT_EQ(rows, QStringList({"C2|Brick And Co|12.5|11", "C3|City Works|12.5|11", "C1|Acme Builders|13|12"}));
    EXPECT_EQ(gCaller, &f);

    // The empty last row compares work 0.
    runtime.choosePopup(QStringLiteral("mnuCmpR"));
    clickCell(f.grd, f.grd.Rows() - 1, 1);
    EXPECT_EQ(rows, QStringList());
}

TEST_F(TenderReceipts, EnterRatesOpensTheContractRatesOnTheContractorAndFloorOnceTheMenuHasClosed)
{
    // C1's floor 2 rate gives the contract rates window a quote of 5 to show in grid cell (1,2).
    rate("C1", 2, 1001, 5, 4);
    auto& f = open("P", "T1");
    choose(f.cmbSectionID, QStringLiteral("2"));
    choose(f.cmbCntID, QStringLiteral("C1"));
    QString shown;
    runtime.onModal<frmPCRates>([&](frmPCRates& rates) {
        EXPECT_EQ(runtime.popupsShown(), QStringList{"mnugrd"}); // the menu has closed
        shown = rates.cmbCntID.Text() + '/' + rates.cmbSectionID.Text() + '/' + rates.grd.TextMatrix(1, 2);
    });
    runtime.choosePopup(QStringLiteral("mnuCR"));
    clickCell(f.grd, 1, 1);
    EXPECT_EQ(shown, QStringLiteral("C1/2/5"));
    EXPECT_EQ(gCaller, &f);
    // Only the left button opens the menu.
    clickCell(f.grd, 1, 1, vbRightButton);
    EXPECT_EQ(runtime.popupsShown(), QStringList{"mnugrd"});
}

// The seeded C1 and C2 floor 1 rates on T1 and these three rows give five rows, ordered by tender,
// contractor and floor, so T2's C2 row comes last in each round.
TEST_F(TenderReceipts, TheComparisonReportFlagsTheChosenContractorsOnEveryFloor)
{
    rate("C1", 2, 1001, 5, 5);
    rate("C3", 2, 1001, 6, 6);
    rate("C2", 1, 1001, 1, 1, "T2"); // another tender
    auto& f = open("P", "T1", "C1");
    const auto flagged = [] {
        return db::texts(QStringLiteral("select ContractorID || '/' || SectionID || '/' || chk from [PTRates] order by "
                                        "TenderID, ContractorID, SectionID"));
    };
    const struct {
        std::vector<const char*> ticked;
        QStringList flags;
    } rounds[] = {
        {{"C1"}, {"C1/1/1", "C1/2/1", "C2/1/0", "C3/2/0", "C2/1/0"}},
        {{"C2", "C3"}, {"C1/1/0", "C1/2/0", "C2/1/1", "C3/2/1", "C2/1/0"}},
        {{}, {"C1/1/0", "C1/2/0", "C2/1/0", "C3/2/0", "C2/1/0"}},
    };
    QStringList listed;
    int round = 0;
    runtime.onModal<frmContractorsCMP>([&](frmContractorsCMP& c) {
        EXPECT_EQ(c.Caption(), QStringLiteral("Contractors"));
        // The list offers every contractor, with none ticked when it opens.
        for (int i = 0; i < c.cmbCntID.ListCount(); ++i) {
            listed << c.cmbCntID.List(i);
            EXPECT_FALSE(c.cmbCntID.Selected(i));
        }
        // The window stays open between comparisons, keeping its ticks.
        for (const auto& r : rounds) {
            for (int i = 0; i < c.cmbCntID.ListCount(); ++i) {
                const bool want = std::find_if(r.ticked.begin(), r.ticked.end(), [&](const char* id) {
                                      return c.cmbCntID.List(i) == QLatin1String(id);
                                  }) != r.ticked.end();
                // A box is toggled only when its tick differs from the round's wanted state,
                // because the ticks left by the last round are still there.
                if (c.cmbCntID.Selected(i) != want)
                    check(c.cmbCntID, i);
            }
            bool viewed = false;
            // Each Save opens the comparison report window.
            runtime.onModal(QStringLiteral("frmcrcmprates"), [&](FormBase&) { viewed = true; });
            click(c.cmdSave);
            EXPECT_TRUE(viewed) << round;
            EXPECT_EQ(flagged(), r.flags) << round;
            ++round;
        }
    });
    runtime.choosePopup(QStringLiteral("mnuCmpRpt"));
    clickCell(f.grd, 1, 1);
    EXPECT_EQ(listed, QStringList({"C1", "C2", "C3"}));
    EXPECT_EQ(round, 3);
}
