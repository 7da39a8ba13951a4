// Bills, payment vouchers and their statements, opened from their openers (stand-ins
// where the opener is not built): which bills and vouchers each showing selects and
// what it prints.
#include "ViewerFromOpener.h"

#include "admin/frmCInfo.h"
#include "core/db/Value.h"
#include "support/db/TestDataFile.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

using namespace viewer_test;

namespace bill_reports_test {

// Builds a timestamp that defaults to March 2009 at midnight; at(8, 3, 2009, 10, 30) is the
// morning of 8 March, which lies after DateTime(2009, 3, 8, 0, 0, 0) and so outside a period that
// ends on the 8th.
QDateTime at(int d, int m = 3, int y = 2009, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// Declared ahead of bill() so that bill() can add its lines through it.
void billLine(const QString& table, const QString& prj, long id, int slNo, double qty, double rate, double amtPre);

// A contract or sub-contract bill with `lines` lines of work 101.
void bill(const QString& table, const QString& prj, long id, const QString& party, const QString& number,
          const QDateTime& when, double tot, int lines = 1)
{
    // Any table other than "CB" is written as a sub-contract bill, with SBID and SBDate in place
    // of CBID and CBDate. The amounts follow from tot: tot 200 stores Tax 4 and Net 196. TotPre
    // and NetPre are stored as 100 and 98 for every bill.
    const bool contract = table == "CB";
    const QString key = contract ? "CBID" : "SBID";
    std::vector<std::pair<QString, db::Value>> row{{key, id},
                                                   {"BillNo", number},
                                                   {"ProjectID", prj},
                                                   {"SectionID", 1},
                                                   {contract ? "CBDate" : "SBDate", db::Value(when)},
                                                   {"Tot", tot},
                                                   {"Tax", tot * 0.02},
                                                   {"TDSper", 2.0},
                                                   {"Net", tot * 0.98},
                                                   {"TotPre", 100.0},
                                                   {"NetPre", 98.0}};
    // For a contract bill `party` is the tender and the contractor is always C1. For a
    // sub-contract bill `party` is the contractor, so one argument serves both kinds of statement.
    if (contract) {
        row.push_back({"TenderID", party});
        row.push_back({"ContractorID", "C1"});
    } else {
        row.push_back({"ContractorID", party});
    }
    TestData::insert(table, row);
    // Line l gets quantity l at rate 10, so a bill of two lines has amounts 10 and 20. Passing
    // lines = 0 leaves the bill without lines, so a test can add its own.
    for (int l = 1; l <= lines; ++l)
        billLine(table, prj, id, l, 1.0 * l, 10.0, 20.0);
}

// A line of a contract or sub-contract bill as its save stores it: no amount.
void billLine(const QString& table, const QString& prj, long id, int slNo, double qty, double rate, double amtPre)
{
    // The details table is the bill table's name plus " Details". With Rate 10 and Quantity 1
    // stored, a printed amount of 10.00 can only come from the report multiplying them.
    TestData::insert(table + " Details", {{table == "CB" ? "CBID" : "SBID", id},
                                          {"SlNo", slNo},
                                          {"WorkID", 101},
                                          {"Rate", rate},
                                          {"Quantity", qty},
                                          {"QtyMes", 50.0},
                                          {"QtyPre", 2.0},
                                          {"AmtPre", amtPre},
                                          {"ProjectID", prj}});
}

// An additional bill in table AB, keyed by SBID and stored with no section. Each item is 5 at 10,
// worth 50, and Tot and Net scale with the item count: two items give Tot 100 and Net 90.
void additional(const QString& prj, long id, const QString& contractor, const QString& number, const QDateTime& when,
                std::vector<QString> items)
{
    TestData::insert("AB", {{"SBID", id},
                            {"BillNo", number},
                            {"ProjectID", prj},
                            {"ContractorID", contractor},
                            {"SBDate", db::Value(when)},
                            {"Tot", 50.0 * double(items.size())},
                            {"Net", 45.0 * double(items.size())}});
    // Items are numbered from 1 in the order given, each dated on the bill's day.
    int sl = 0;
    for (const QString& item : items)
        TestData::insert("AB Details", {{"SBID", id},
                                        {"SlNo", ++sl},
                                        {"Dt", db::Value(when.date())},
                                        {"Desc", item},
                                        {"Unit", "Nos"},
                                        {"Quantity", 5.0},
                                        {"Rate", 10.0},
                                        {"Amount", 50.0},
                                        {"ProjectID", prj}});
}

// A payment voucher whose Amount is cash plus cheque, so 100 and 50 give 150. The account's name
// is made from its ID, so no account row is needed.
void payment(long voucher, const QString& prj, const QString& category, const QString& account, const QDateTime& when,
             double cash, double cheque)
{
    TestData::insert("Payments", {{"VoucherNo", voucher},
                                  {"ProjectID", prj},
                                  {"AccountType", category},
                                  {"AccountID", account},
                                  {"CName", "NAME OF " + account},
                                  {"Date", db::Value(when)},
                                  {"Particulars", "Part payment"},
                                  {"Cash", cash},
                                  {"Cheque", cheque},
                                  {"Discount", 0.0},
                                  {"Amount", cash + cheque}});
}

// Packs the choices an opener makes. The one party string fills both tender and party, so it
// selects the tender for contract bills and the contractor for sub-contract and additional bills.
// Document 0 means no bill or voucher is chosen.
ReportSelection chosen(const QString& prj, const QString& party = {}, long document = 0,
                       std::optional<QDate> from = std::nullopt, std::optional<QDate> to = std::nullopt)
{
    ReportSelection s;
    s.project = prj;
    s.tender = party;
    s.party = party;
    s.document = document;
    s.from = from;
    s.to = to;
    return s;
}

// Sorts the texts and joins them with '|', so a check does not hang on the report's row order:
// {"B", "A"} gives "A|B", and an empty list gives an empty string.
QString sorted(const std::vector<QString>& texts)
{
    QStringList l;
    for (auto& t : texts) l << t;
    l.sort();
    return l.join(u'|');
}

// Fixture for the bill and payment reports: each test seeds its bills or vouchers, then opens a
// viewer through show() and reads back what it printed.
class BillReports : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        for (const char* p : {"PRJ1", "PRJ2"}) TestData::insert("Projects", {{"ProjectID", p}, {"ProjectName", p}});
        TestData::insert("Contractors", {{"ContractorID", "C1"}, {"CName", "RAMESH & SONS"}});
        // The sub-contract statement and the sub-contract bill print the apostrophe in this name
        // as is.
        TestData::insert("Contractors", {{"ContractorID", "C2"}, {"CName", "O'Neil Works"}});
        TestData::insert("Sections", {{"SectionID", 1}, {"SectionName", "GROUND FLOOR"}});
        TestData::insert("Works", {{"WorkID", 101}, {"WorkName", "EXCAVATION"}, {"Unit", "Cum"}});
        TestData::insert("PTenders", {{"ProjectID", "PRJ1"}, {"TenderID", "T1"}, {"TName", "FOUNDATION"}});
        TestData::insert("PTenders", {{"ProjectID", "PRJ1"}, {"TenderID", "T2"}, {"TName", "SUPERSTRUCTURE"}});
        // T2 is SUPERSTRUCTURE in PRJ1 and ROOF in PRJ2, so the tender names the tests expect show
        // that the tender was matched within its project.
        TestData::insert("PTenders", {{"ProjectID", "PRJ2"}, {"TenderID", "T2"}, {"TName", "ROOF"}});
    }
    // Opens the viewer from the stand-in, as its button does: through gCaller, or as
    // the viewer's fixed launcher.
    template <class Opener>
    Shown show(const QString& viewer, const ReportSelection& s, bool caller = true)
    {
        // The selection goes onto the opener before opening, because the viewer reads it from
        // there. gCaller is cleared so that a caller left by an earlier showing cannot decide this
        // one.
        auto& opener = ui::form<Opener>();
        opener.chosen = s;
        gCaller = nullptr;
        return openViewer(runtime, viewer, caller ? &opener : nullptr);
    }
};

} // namespace bill_reports_test

using namespace bill_reports_test;

// Every viewer is opened with frmRCB as its caller, including those launched by other openers.
// Each must still open maximized, sizable and at 100% zoom with its own caption, and several
// statements share one caption.
TEST_F(BillReports, EachViewerIsBuiltWithItsCaption)
{
    const std::pair<const char*, const char*> viewers[] = {
        {"frmCrCB", "Bill-Contracts"},         {"frmCrSB", "Bill-SubContracts"},   {"frmCrAB", "Bill"},
        {"frmCrPayments", "Payment Voucher"}, {"frmCrAcCnt", "Account Statement"}, {"frmCrAcSCnt", "Account Statement"},
        {"frmCrAcAB", "Account Statement"},   {"frmCrAcABQty", "Account Statement"},
        {"frmCrAcPayments", "Account Statement"}};
    for (auto [window, caption] : viewers) {
        SCOPED_TRACE(window);
        // An ASSERT inside the loop ends the whole test, so no later window is opened once one is
        // found not built.
        ASSERT_TRUE(commands::built(window));
        const Shown s = openViewer(runtime, window, &ui::form<frmRCB>());
        EXPECT_EQ(s.caption, caption);
        EXPECT_TRUE(s.maximized);
        EXPECT_TRUE(s.sizable);
        EXPECT_TRUE(s.zoom100);
    }
}

// Six contract bills. Only A (1 March) and B (8 March, midnight) fall in PRJ1, tender T2 and the
// period. LATE is later on the 8th and FEB falls before the period; OTHER is tender T1, and PRJ2
// is another project.
TEST_F(BillReports, ContractBillStatementOfAProjectTenderAndPeriod)
{
    bill("CB", "PRJ1", 1, "T2", "A", at(1), 100);
    bill("CB", "PRJ1", 2, "T2", "B", at(8), 200);
    bill("CB", "PRJ1", 3, "T2", "LATE", at(8, 3, 2009, 10, 30), 400);
    bill("CB", "PRJ1", 4, "T2", "FEB", at(28, 2), 800);
    bill("CB", "PRJ1", 5, "T1", "OTHER", at(5), 1600);
    bill("CB", "PRJ2", 1, "T2", "PRJ2", at(5), 3200);
    const QDate first(2009, 3, 1), last(2009, 3, 8);
    // Both ends are midnight, so the period runs from 1 March 00:00 up to 8 March 00:00: B at
    // midnight on the 8th is inside, and LATE at 10:30 is outside.
    const QString period = "{CB.CBDate} in DateTime(2009, 3, 1, 0, 0, 0) to DateTime(2009, 3, 8, 0, 0, 0)";
    // Each case pairs a selection with the formula the viewer must build and the bill numbers it
    // must print. A tender alone also takes PRJ2's T2 bill, and a period alone takes every tender
    // and project. A reversed period keeps its order in the formula and selects nothing; one empty
    // date drops the period; nothing chosen leaves the formula empty.
    struct Case {
        const char* what;
        ReportSelection s;
        QString formula;
        const char* bills;
    } cases[] = {
        {"project, tender and period", chosen("PRJ1", "T2", 0, first, last),
         "{Projects.ProjectID} = 'PRJ1' and {PTenders.TenderID} = 'T2' and " + period, "A|B"},
        {"only a tender", chosen("", "T2", 0, first, last), "{PTenders.TenderID} = 'T2' and " + period, "A|B|PRJ2"},
        {"only a period", chosen("", "", 0, first, last), period, "A|B|OTHER|PRJ2"},
        {"first day after the last", chosen("PRJ1", "", 0, last, first),
         "{Projects.ProjectID} = 'PRJ1' and {CB.CBDate} in DateTime(2009, 3, 8, 0, 0, 0) to DateTime(2009, 3, 1, 0, 0, 0)",
         ""},
        {"one date empty", chosen("PRJ1", "T2", 0, std::nullopt, last),
         "{Projects.ProjectID} = 'PRJ1' and {PTenders.TenderID} = 'T2'", "A|B|FEB|LATE"},
        {"nothing chosen", chosen(""), "", "A|B|FEB|LATE|OTHER|PRJ2"},
    };
    // Each case opens the statement anew, with frmRCB as its caller.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Shown s = show<frmRCB>("frmCrAcCnt", c.s);
        EXPECT_EQ(s.formula, c.formula);
        EXPECT_EQ(sorted(s.texts("billNo")), c.bills);
    }
    // Totals of A and B only: Tot 100 + 200 = 300 and Net 98 + 196 = 294, under PRJ1's name for
    // T2.
    const Shown s = show<frmRCB>("frmCrAcCnt", chosen("PRJ1", "T2", 0, first, last));
    EXPECT_EQ(s.joined("groupName"), "SUPERSTRUCTURE");
    EXPECT_EQ(s.joined("groupTot"), "300.00");
    EXPECT_EQ(s.joined("totalNet"), "294.00");
}

// Sub-contract bills S1 (C1) and S2 (C2) are in PRJ1. Additional bill A1 is in PRJ1, A2 is in PRJ2
// within the period, and A3 on 20 March falls outside it.
TEST_F(BillReports, SubContractAndAdditionalBillStatementsByContractor)
{
    bill("SB", "PRJ1", 1, "C1", "S1", at(2), 100);
    bill("SB", "PRJ1", 2, "C2", "S2", at(3), 200);
    additional("PRJ1", 1, "C1", "A1", at(2), {"EXTRA DOOR"});
    additional("PRJ2", 1, "C2", "A2", at(4), {"RAILING", "GRILL"});
    additional("PRJ2", 2, "C2", "A3", at(20), {"LATER"});
    const QDate first(2009, 3, 1), last(2009, 3, 8);

    // Opened without a caller. The sub-contract statement filters on {Contractors.ContractorID},
    // while the single sub-contract bill uses {SB.ContractorID}.
    Shown s = show<frmRSB>("frmCrAcSCnt", chosen("PRJ1", "C2", 0, first, last), false);
    EXPECT_EQ(s.formula, "{Projects.ProjectID} = 'PRJ1' and {Contractors.ContractorID} = 'C2' and {SB.SBDate} in "
                         "DateTime(2009, 3, 1, 0, 0, 0) to DateTime(2009, 3, 8, 0, 0, 0)");
    EXPECT_EQ(s.joined("billNo"), "S2");
    EXPECT_EQ(s.joined("party"), "O'Neil Works");

    // the reprint window without a project: every project's additional bills of the
    // period by contractor, while the items are those of the project '' (none)
    s = show<frmRAB>("frmCrAcAB", chosen("", "", 0, first, last), false);
    // A3 of 20 March falls outside 1–8 March, leaving A1 of PRJ1 and A2 of PRJ2.
    EXPECT_EQ(sorted(s.texts("billNo")), "A1|A2");
    s = show<frmRAB>("frmCrAcABQty", chosen("", "", 0, first, last), false);
    // The 29 characters are exactly the project clause and its " and". The itemwise statement
    // keeps this clause even with no project chosen, so it finds no records.
    EXPECT_EQ(s.formula.left(29), "{Projects.ProjectID} = '' and");
    EXPECT_EQ(s.pages.recordCount, 0);
}

// A1 of PRJ1 and A2 of PRJ2 both have SBID 1, so lines must be matched by project as well as by
// bill. PRJ2 prints its two items, 2 × 50 = 100, and PRJ1 prints only its one.
TEST_F(BillReports, ItemwiseStatementShowsOnlyTheProjectsOwnLines)
{
    additional("PRJ1", 1, "C1", "A1", at(2), {"EXTRA DOOR"});
    additional("PRJ2", 1, "C2", "A2", at(4), {"RAILING", "GRILL"}); // the same internal number
    Shown s = show<frmRAB>("frmCrAcABQty", chosen("PRJ2"), false);
    EXPECT_EQ(s.formula, "{Projects.ProjectID} = 'PRJ2'");
    EXPECT_EQ(s.joined("desc"), "RAILING|GRILL");
    EXPECT_EQ(s.joined("billAmount"), "100.00");
    s = show<frmRAB>("frmCrAcABQty", chosen("PRJ1"), false);
    EXPECT_EQ(s.joined("desc"), "EXTRA DOOR");
}

// Vouchers 1 and 2 are contractor payments of PRJ1, and voucher 3 is a supplier payment to account
// C1 of PRJ1. Voucher 4 is in PRJ2, so it is never selected.
TEST_F(BillReports, PaymentStatementByCategoryAndAccount)
{
    payment(1, "PRJ1", "Contractors", "C1", at(2), 100, 0);
    payment(2, "PRJ1", "Contractors", "C2", at(3), 0, 200);
    payment(3, "PRJ1", "Suppliers", "C1", at(4), 400, 0);
    payment(4, "PRJ2", "Contractors", "C1", at(4), 800, 0);
    // An empty category or account leaves its clause out of the formula. Contractors alone gives 1
    // and 2, C1 alone gives 1 and 3 across both categories, and both together give only 3.
    struct Case {
        const char* what;
        QString category, account;
        QString formula;
        const char* vouchers;
    } cases[] = {
        {"a category without an account", "Contractors", "",
         "{Projects.ProjectID} = 'PRJ1' and {Payments.AccountType} = 'Contractors'", "1|2"},
        {"an account without a category", "", "C1", "{Projects.ProjectID} = 'PRJ1' and {Payments.AccountID} = 'C1'",
         "1|3"},
        {"both", "Suppliers", "C1",
         "{Projects.ProjectID} = 'PRJ1' and {Payments.AccountType} = 'Suppliers' and {Payments.AccountID} = 'C1'", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The selection starts from the project and adds the category and account that the opener
        // carries.
        ReportSelection sel = chosen("PRJ1");
        sel.category = c.category;
        sel.account = c.account;
        const Shown s = show<frmRPayments>("frmCrAcPayments", sel, false);
        EXPECT_EQ(s.formula, c.formula);
        EXPECT_EQ(sorted(s.texts("voucherNo")), c.vouchers);
    }
    // With only the project chosen, the statement groups by category: Contractors 100 + 200 = 300,
    // Suppliers 400, and 700 in all.
    const Shown s = show<frmRPayments>("frmCrAcPayments", chosen("PRJ1"), false);
    EXPECT_EQ(s.joined("category"), "Contractors|Suppliers");
    EXPECT_EQ(s.joined("categoryAmount"), "300.00|400.00");
    EXPECT_EQ(s.joined("allAmount"), "700.00");
}

// Bills 1 and 2 share number 7, so a bill is chosen by its CBID. Bill 1 has one line of 1 × 10;
// bill 2 has two lines of 10 and 20.
TEST_F(BillReports, ABillPrintsAloneByItsProjectPartyAndInternalNumber)
{
    bill("CB", "PRJ1", 1, "T2", "7", at(2), 100, 1);
    bill("CB", "PRJ1", 2, "T2", "7", at(3), 200, 2); // numbered alike
    bill("CB", "PRJ1", 3, "T2", "12", at(4), 400, 1);
    // two bills numbered "7" print one at a time, each with its own lines
    Shown s = show<frmRCB>("frmCrCB", chosen("PRJ1", "T2", 1));
    // The internal number 1 goes into the formula as {CB.CBID}, beside the project and tender.
    EXPECT_EQ(s.formula, "{Projects.ProjectID} = 'PRJ1' and {PTenders.TenderID} = 'T2' and {CB.CBID} = 1");
    EXPECT_EQ(s.joined("billNo"), "7");
    EXPECT_EQ(s.joined("amount"), "10.00");
    EXPECT_EQ(s.joined("Tot"), "100.00");
    EXPECT_EQ(s.joined("TDSper"), "2.00");
    EXPECT_EQ(s.joined("tenderName"), "SUPERSTRUCTURE");
    s = show<frmRCB>("frmCrCB", chosen("PRJ1", "T2", 2));
    EXPECT_EQ(s.joined("amount"), "10.00|20.00");
    // Net of bill 2 is 200 × 0.98 = 196, as bill() stored it.
    EXPECT_EQ(s.joined("Net"), "196.00");
    // a bill whose number is not its internal number
    s = show<frmRCB>("frmCrCB", chosen("PRJ1", "T2", 3));
    EXPECT_EQ(s.joined("billNo"), "12");
    // none chosen, or a number of no bill
    for (long n : {0L, 9L}) {
        s = show<frmRCB>("frmCrCB", chosen("PRJ1", "T2", n));
        EXPECT_TRUE(s.texts("billNo").empty()) << n;
    }
}

// B'12 and B'12x share their text up to the end of B'12, and selecting by SBID 1 prints only B'12.
// Bill 3 names contractor C9, who has no row. Bill 4, inserted directly, names section 99, which
// has no row, and has no lines.
TEST_F(BillReports, SubContractAndAdditionalBillsWithAQuoteOrAMissingRowPrint)
{
    bill("SB", "PRJ1", 1, "C2", "B'12", at(2), 100);
    bill("SB", "PRJ1", 2, "C2", "B'12x", at(2), 100);
    bill("SB", "PRJ1", 3, "C9", "GONE", at(2), 100); // contractor row missing
    TestData::insert("SB", {{"SBID", 4}, {"BillNo", "NOFLOOR"}, {"ProjectID", "PRJ1"}, {"ContractorID", "C1"},
                            {"SectionID", 99}, {"Tot", 1.0}});
    Shown s = show<frmRSB>("frmCrSB", chosen("PRJ1", "C2", 1));
    EXPECT_EQ(s.formula, "{Projects.ProjectID} = 'PRJ1' and {SB.ContractorID} = 'C2' and {SB.SBID} = 1");
    EXPECT_EQ(s.joined("billNo"), "B'12");
    EXPECT_EQ(s.joined("contractor"), "O'Neil Works");
    EXPECT_EQ(s.joined("floor"), "GROUND FLOOR");
    // A contractor without a row still lets the bill print, with an empty contractor name.
    s = show<frmRSB>("frmCrSB", chosen("PRJ1", "C9", 3));
    EXPECT_EQ(s.joined("billNo"), "GONE");
    EXPECT_EQ(s.joined("contractor"), "");
    // A missing section prints an empty floor, and a bill without lines prints no line numbers.
    s = show<frmRSB>("frmCrSB", chosen("PRJ1", "C1", 4));
    EXPECT_EQ(s.joined("billNo"), "NOFLOOR");
    EXPECT_EQ(s.joined("floor"), "");
    EXPECT_TRUE(s.texts("slNo").empty());

    // An additional bill with a quote in its number and two items of 50, so Tot 100; its formula
    // names AB's own columns.
    additional("PRJ1", 1, "C2", "A'1", at(2), {"EXTRA DOOR", "GRILL"});
    s = show<frmABPaymentInfo>("frmCrAB", chosen("PRJ1", "C2", 1));
    EXPECT_EQ(s.formula, "{Projects.ProjectID} = 'PRJ1' and {AB.ContractorID} = 'C2' and {AB.SBID} = 1");
    EXPECT_EQ(s.joined("desc"), "EXTRA DOOR|GRILL");
    EXPECT_EQ(s.joined("Tot"), "100.00");
}

TEST_F(BillReports, AVoucherIsFoundByItsNumberAloneAndFootersPrintAsSaved)
{
    // Voucher 11 is 100 cash and 50 cheque; voucher 12 is 75 by cheque in PRJ2.
    payment(11, "PRJ1", "Contractors", "C1", at(2), 100, 50);
    payment(12, "PRJ2", "Suppliers", "S1", at(3), 0, 75);
    // PRJ1 is chosen, yet voucher 12 of PRJ2 prints, because only {Payments.VoucherNo} enters the
    // formula.
    Shown s = show<frmPayments>("frmCrPayments", chosen("PRJ1", "", 12));
    EXPECT_EQ(s.formula, "{Payments.VoucherNo} = 12");
    EXPECT_EQ(s.joined("voucherNo"), "12");
    EXPECT_EQ(s.joined("amount"), "75.00");
    // the voucher's two further texts are emptied
    EXPECT_TRUE(s.texts("receiptText").empty());
    EXPECT_TRUE(s.texts("signature").empty());
    // Voucher number 0 selects no record.
    s = show<frmRPayments>("frmCrPayments", chosen("", "", 0));
    EXPECT_EQ(s.pages.recordCount, 0);

    // Footer texts are saved through frmCInfo. The expected "Saved.." message is registered before
    // the click that shows it.
    auto& info = ui::form<frmCInfo>();
    info.Show();
    info.txtLTo.setText("Hillside Builders");
    info.txtF1.setText("Hillside Builders, 12 Hill Road");
    info.txtF2.setText("Phone 020-2555 1234");
    runtime.expectMessage("Saved..");
    click(info.cmdSave);
    info.Unload();
    // The voucher now prints the two footer lines just saved.
    s = show<frmRPayments>("frmCrPayments", chosen("", "", 11));
    EXPECT_EQ(s.joined("footer1"), "Hillside Builders, 12 Hill Road");
    EXPECT_EQ(s.joined("footer2"), "Phone 020-2555 1234");
}

TEST_F(BillReports, EveryViewerAsPdfPages)
{
    // Enough rows for several pages: 30 contract bills alternating T1 and T2 with three lines
    // each, 4 sub-contract and 6 additional bills, and 25 vouchers, dated 1 to 8 March by i % 8.
    for (int i = 1; i <= 30; ++i) bill("CB", "PRJ1", i, i % 2 ? "T1" : "T2", QString("CB/%1").arg(i), at(1 + i % 8), 1000 + i, 3);
    for (int i = 1; i <= 4; ++i) bill("SB", "PRJ1", i, i % 2 ? "C1" : "C2", QString("SB/%1").arg(i), at(2 + i), 500 * i, 4);
    for (int i = 1; i <= 6; ++i)
        additional("PRJ1", i, i % 2 ? "C1" : "C2", QString("AB/%1").arg(i), at(1 + i), {"EXTRA DOOR", "WINDOW GRILL"});
    for (int i = 1; i <= 25; ++i)
        payment(i, "PRJ1", i % 3 ? "Contractors" : "Suppliers", i % 2 ? "C1" : "C2", at(1 + i % 8), 100 * i, 50 * i);
    // The organisation name and footers go straight into the globals that the viewers print.
    gOrgName = "HILLSIDE BUILDERS";
    gFooter1 = "Hillside Builders, 12 Hill Road";
    gFooter2 = "Phone 020-2555 1234";
    const QDate first(2009, 3, 1), last(2009, 3, 31);
    // Each viewer gets a selection that finds rows. Contract bill 4 is tender T2, and bill 2 of SB
    // and of AB is contractor C2, because even numbers get T2 or C2 above.
    const std::tuple<const char*, ReportSelection> views[] = {
        {"frmCrCB", chosen("PRJ1", "T2", 4)},
        {"frmCrSB", chosen("PRJ1", "C2", 2)},
        {"frmCrAB", chosen("PRJ1", "C2", 2)},
        {"frmCrPayments", chosen("PRJ1", "", 5)},
        {"frmCrAcCnt", chosen("PRJ1", "", 0, first, last)},
        {"frmCrAcSCnt", chosen("PRJ1", "", 0, first, last)},
        {"frmCrAcAB", chosen("PRJ1", "", 0, first, last)},
        {"frmCrAcABQty", chosen("PRJ1", "", 0, first, last)},
        {"frmCrAcPayments", chosen("PRJ1", "", 0, first, last)},
    };
    for (const auto& [viewer, s] : views) {
        SCOPED_TRACE(viewer);
        // Every opener gets the same selection. gCaller points at the opener of the single-bill or
        // voucher viewer, or at frmRCB otherwise, since the viewer is opened without an explicit
        // caller.
        for (auto* f : {static_cast<StandIn<6>*>(&ui::form<frmRCB>())}) f->chosen = s;
        ui::form<frmRSB>().chosen = s;
        ui::form<frmRAB>().chosen = s;
        ui::form<frmRPayments>().chosen = s;
        gCaller = &ui::form<frmRCB>();
        if (QString(viewer) == "frmCrSB") gCaller = &ui::form<frmRSB>();
        if (QString(viewer) == "frmCrAB") gCaller = &ui::form<frmRAB>();
        if (QString(viewer) == "frmCrPayments") gCaller = &ui::form<frmRPayments>();
        // pdfPages renders the viewer's pages under its name. Each viewer must hold records and
        // print the first footer set above.
        const Shown shown = openViewer(runtime, viewer, nullptr, [&](ReportViewerForm& v) { pdfPages(v, viewer); });
        EXPECT_GT(shown.pages.recordCount, 0);
        ASSERT_FALSE(shown.texts("footer1").empty());
        EXPECT_EQ(shown.texts("footer1").front(), gFooter1);
    }
}

// Each kind of bill gets two lines and TotPre = 50.50, the sum of the lines' earlier amounts 20
// and 30.5.
TEST_F(BillReports, EachLinePrintsItsAmountsAndTheyMakeTheBillsSubTotals)
{
    // 12.35 x 101.25 = 1250.4375 and 2.5 x 5, as the line dialog rounds them
    const double tot = 1250.44 + 12.5, totPre = 20.0 + 30.5;
    struct Case {
        const char* table;
        std::function<Shown()> print;
    } cases[] = {
        {"CB", [&] { return show<frmRCB>("frmCrCB", chosen("PRJ1", "T2", 1)); }},
        {"SB", [&] { return show<frmRSB>("frmCrSB", chosen("PRJ1", "T2", 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // A bill with no lines; its stored TotPre of 100 is then replaced, and its two lines are
        // added by hand.
        bill(c.table, "PRJ1", 1, "T2", "1", at(2), tot, 0);
        // The update has no condition, and the table holds only this bill, so only this bill
        // changes.
        TestData::value(QStringLiteral("update [%1] set TotPre = ?").arg(c.table), {totPre});
        billLine(c.table, "PRJ1", 1, 1, 12.35, 101.25, 20);
        billLine(c.table, "PRJ1", 1, 2, 2.5, 5, 30.5);
        const Shown s = c.print();
        // Amounts print with a thousands separator. 1250.4375 shows as 1,250.44, 2.5 × 5 shows as
        // 12.50, and the stored Tot 1262.94 shows as 1,262.94.
        EXPECT_EQ(s.joined("amount"), "1,250.44|12.50");
        EXPECT_EQ(s.joined("amtPre"), "20.00|30.50");
        EXPECT_EQ(s.joined("Tot"), "1,262.94");
        EXPECT_EQ(s.joined("TotPre"), "50.50");
    }
}

TEST_F(BillReports, EveryBillNamesItsFloorAndPutsThisBillBeforeTheEarlierBills)
{
    // A contract, a sub-contract and an additional bill, each numbered 1 on the ground floor and
    // printed by its own viewer.
    bill("CB", "PRJ1", 1, "T2", "1", at(2), 100);
    bill("SB", "PRJ1", 1, "C2", "1", at(2), 100);
    additional("PRJ1", 1, "C2", "1", at(2), {"EXTRA DOOR"});
    // additional() stores no section, so the AB row is given section 1 here.
    TestData::value("update [AB] set SectionID = 1");
    const Shown bills[] = {show<frmRCB>("frmCrCB", chosen("PRJ1", "T2", 1)),
                           show<frmRSB>("frmCrSB", chosen("PRJ1", "C2", 1)),
                           show<frmRAB>("frmCrAB", chosen("PRJ1", "C2", 1))};
    // Lists the first page's footHeading items as text and x position, so that layouts can be
    // compared.
    const auto headings = [](const Shown& s) {
        QStringList out;
        for (const report::PlacedItem* i : s.pages.pages.front().itemsOf("footHeading"))
            out << QStringLiteral("%1 at %2").arg(i->text).arg(i->rect.x());
        return out.join(u'|');
    };
    for (const Shown& s : bills) {
        SCOPED_TRACE(s.caption.toStdString());
        EXPECT_EQ(s.joined("floor"), "GROUND FLOOR");
        // Each bill's footer headings must match the contract bill's in text and position.
        EXPECT_EQ(headings(s), headings(bills[0]));
    }
    EXPECT_EQ(headings(bills[0]), "This Bill at 8380|Earlier Bills at 9813");
    // its lines' amounts stand where this bill's figures do
    const auto x = [](const Shown& s, const char* role) { return s.pages.pages.front().itemsOf(role).front()->rect.x(); };
    // In the additional bill, the line amount column and Tot share one x position.
    EXPECT_EQ(x(bills[2], "amount"), x(bills[2], "Tot"));
}
