// The bill reprint windows: the saved bills of a project and a work order or contractor
// listed by bill number, the chosen one printed or deleted by its internal number, the
// statements of a period opened through their viewers.
#include "accounts/frmRAB.h"
#include "accounts/frmRCB.h"
#include "accounts/frmRSB.h"
#include "core/Openers.h"
#include "core/ReportSelection.h"
#include "core/globals.h"
#include "support/app/WindowTest.h"

#include <functional>
#include <optional>

using namespace ui;

namespace {

// The exact delete question, matched and answered through the runtime's expected messages.
const QString billQuestion =
    QStringLiteral("Deleting this bill may cause data loss in existing projects. Do you really want to delete it ?");

// The items of a list, and the internal number each carries.
QStringList items(const ComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.ListCount(); ++i)
        out << box.List(i);
    return out;
}
// Each entry's internal bill number, which tells apart entries showing the same text.
std::vector<long> itemData(const ComboBox& box)
{
    std::vector<long> out;
    for (int i = 0; i < box.ListCount(); ++i)
        out.push_back(box.ItemData(i));
    return out;
}

} // namespace

// Fixture: two projects, contractors inserted out of sorted order, and three work orders all
// awarded to C1, with a fixed clock.
class BillReprints : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        runtime.setNow(QDateTime(QDate(2009, 3, 8), QTime(10, 30)));
        for (const char* p : {"P", "Q"})
            TestData::insert("Projects", {{"ProjectID", p}});
        for (const char* c : {"C2", "C1", "C3"})
            TestData::insert("Contractors", {{"ContractorID", c}});
        tender("P", "T1");
        tender("P", "T2");
        tender("Q", "T9");
    }

    static void tender(const char* project, const char* id)
    {
        TestData::insert("PTenders", {{"ProjectID", project}, {"TenderID", id}, {"ContractorID", "C1"}});
    }
    // A saved bill with `lines` lines: a contract bill under a work order, else a
    // sub-contract or additional bill of a contractor.
    static void bill(const QString& table, long id, const QString& project, const QString& party, const QString& no,
                     int lines = 2)
    {
        // CB bills are keyed by CBID under a work order; SB and AB bills by SBID under a
        // contractor; lines live in the table named with " Details".
        const bool contract = table == QLatin1String("CB");
        const QString idColumn = contract ? QStringLiteral("CBID") : QStringLiteral("SBID");
        std::vector<std::pair<QString, db::Value>> header{
            {idColumn, id}, {"BillNo", no}, {"ProjectID", project}, {contract ? "TenderID" : "ContractorID", party}};
        TestData::insert(table, header);
        // Each line carries its project as well as its bill id, so bills of one id in two projects
        // have separate lines.
        for (int sl = 1; sl <= lines; ++sl) {
            std::vector<std::pair<QString, db::Value>> line{
                {"ProjectID", project}, {idColumn, id}, {"SlNo", sl}, {"Quantity", 1.0}};
            TestData::insert(table + QStringLiteral(" Details"), line);
        }
    }
    static long long lines(const QString& table, long id)
    {
        const QString idColumn = table == QLatin1String("CB") ? QStringLiteral("CBID") : QStringLiteral("SBID");
        // Counts lines by bill id alone, across projects.
        return TestData::count(table + QStringLiteral(" Details"), QStringLiteral("[%1] = ?").arg(idColumn), {id});
    }

    // Opens a reprint window from its menu command and drives it.
    template <class F>
    void reprint(const char* command, const std::function<void(F&)>& body)
    {
        ASSERT_TRUE(commands::available(QString::fromLatin1(command)));
        bool shown = false;
        // The window is modal, so the body runs inside this hook while it is open; Cancel is
        // clicked only if it is still loaded.
        runtime.onModal<F>([&](F& f) {
            shown = true;
            body(f);
            if (f.loaded())
                click(f.cmdCancel);
        });
        // Opens by the form's own name, so the command and the window match.
        commands::openWindow(ui::form<F>().Name());
        EXPECT_TRUE(shown);
    }

    // What a viewer got when a button opened it: the opener it found in gCaller.
    struct Opened {
        QString window;
        const FormBase* caller = nullptr;
        std::optional<ReportSelection> selection;
    };
    std::vector<Opened> opened;
    void watch(const QString& window)
    {
        // Replaces the viewer's opener with one that records the caller and its selection instead
        // of showing a report.
        commands::setOpener(window, [this, window] {
            opened.push_back({window, gCaller, reportSelectionOf(gCaller)});
        });
    }
};

// Bill numbers sort as text, so "10" comes before "2" and "9"; each entry carries its CBID, and
// nothing is chosen at first.
TEST_F(BillReprints, BillNumbersAreListedAsTextsEachCarryingItsBill)
{
    bill("CB", 1, "P", "T1", "9");
    bill("CB", 2, "P", "T1", "10");
    bill("CB", 3, "P", "T1", "2");
    bill("CB", 4, "P", "T2", "1");
    reprint<frmRCB>("mnuRBC", [](frmRCB& f) {
        EXPECT_EQ(f.Caption(), "Reprints Contract Bills");
        choose(f.cmbProjectID, "P");
        choose(f.cmbTenderID, "T1");
        EXPECT_EQ(items(f.lblBNo), QStringList({"10", "2", "9"}));
        EXPECT_EQ(itemData(f.lblBNo), std::vector<long>({2, 3, 1}));
        EXPECT_EQ(f.lblBNo.Text(), QString());
    });
}

// Two bills both numbered "7": the entry chosen by position decides which internal bill is printed
// or deleted.
TEST_F(BillReprints, TwoBillsOfOneNumberArePrintedAndDeletedOneByOne)
{
    bill("CB", 1, "P", "T1", "7", 3);
    bill("CB", 2, "P", "T1", "7", 2);
    bill("CB", 1, "Q", "T9", "7", 1); // another project's bill of the same internal number
    watch("frmCrCB");
    reprint<frmRCB>("mnuRBC", [this](frmRCB& f) {
        choose(f.cmbProjectID, "P");
        choose(f.cmbTenderID, "T1");
        ASSERT_EQ(items(f.lblBNo), QStringList({"7", "7"}));
        choose(f.lblBNo, 1);
        click(f.cmdOK);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].caller, &f);
        ASSERT_TRUE(opened[0].selection);
        EXPECT_EQ(opened[0].selection->project, "P");
        EXPECT_EQ(opened[0].selection->tender, "T1");
        // The second entry carries CBID 2, and that is the document handed to the viewer.
        EXPECT_EQ(opened[0].selection->document, 2);
        EXPECT_EQ(opened[0].selection->number, "7");

        choose(f.lblBNo, 0);
        runtime.expectMessage(billQuestion, vbYes);
        runtime.expectMessage("Deleted..");
        click(f.cmdDel);
        // Deleting the first entry removes only CBID 1 on P, together with its lines.
        EXPECT_EQ(TestData::count("CB", "ProjectID = 'P'"), 1);
        EXPECT_EQ(TestData::count("CB", "ProjectID = 'P' and CBID = 2"), 1);
        EXPECT_EQ(TestData::count("CB Details", "ProjectID = 'P' and CBID = 2"), 2);
        EXPECT_EQ(TestData::count("CB Details", "ProjectID = 'P' and CBID = 1"), 0);
        // the other project's bill numbered 1 keeps its lines
        EXPECT_EQ(TestData::count("CB Details", "ProjectID = 'Q' and CBID = 1"), 1);
        EXPECT_EQ(items(f.lblBNo), QStringList({"7"}));
        EXPECT_EQ(itemData(f.lblBNo), std::vector<long>({2}));
        EXPECT_EQ(f.lblBNo.Text(), QString());
    });
    // The whole exchange is the question and "Deleted..", with no other message.
    EXPECT_EQ(runtime.messageTexts(), QStringList({billQuestion, "Deleted.."}));
}

TEST_F(BillReprints, ContractorBillsAreListedForTheChosenContractorOnTheChosenProject)
{
    for (const char* table : {"SB", "AB"}) {
        bill(table, 1, "P", "C1", "1");
        bill(table, 2, "P", "C2", "2");
        bill(table, 3, "Q", "C1", "3");
        bill(table, 4, "P", "C1", "4");
    }
    // Shared by both contractor windows: the contractor list does not depend on the project, and
    // bills need both choices.
    const auto drive = [](accounts::ReprintForm& f) {
        // every contractor, in the table's order, also those without bills
        EXPECT_EQ(items(f.cmbCntID), QStringList({"C2", "C1", "C3"}));
        choose(f.cmbCntID, "C1");
        EXPECT_EQ(items(f.lblBNo), QStringList()); // no project yet
        choose(f.cmbProjectID, "P");
        EXPECT_EQ(items(f.lblBNo), QStringList({"1", "4"}));
        EXPECT_EQ(itemData(f.lblBNo), std::vector<long>({1, 4}));
        choose(f.cmbProjectID, "Q");
        EXPECT_EQ(items(f.lblBNo), QStringList({"3"}));
        choose(f.cmbCntID, "C3");
        EXPECT_EQ(items(f.lblBNo), QStringList());
    };
    reprint<frmRSB>("mnuRSB", [&](frmRSB& f) {
        EXPECT_EQ(f.Caption(), "Reprints SubContract Bills");
        drive(f);
    });
    reprint<frmRAB>("mnuRAB", [&](frmRAB& f) {
        EXPECT_EQ(f.Caption(), "Reprints Additional Bills");
        drive(f);
    });
}

// The bills follow the work order's text, whether chosen from the list or typed.
TEST_F(BillReprints, AProjectPickRefillsTheWorkOrdersAndTheBillsFollowTheOrdersText)
{
    bill("CB", 1, "P", "T1", "1");
    bill("CB", 2, "P", "T2", "2");
    bill("CB", 1, "Q", "T9", "3");
    reprint<frmRCB>("mnuRBC", [](frmRCB& f) {
        EXPECT_EQ(items(f.cmbTenderID), QStringList());
        choose(f.cmbProjectID, "P");
        EXPECT_EQ(items(f.cmbTenderID), QStringList({"T1", "T2"}));
        choose(f.cmbTenderID, "T1");
        EXPECT_EQ(items(f.lblBNo), QStringList({"1"}));
        // the bills listed were P's: another project empties the list with its orders
        choose(f.cmbProjectID, "Q");
        EXPECT_EQ(items(f.cmbTenderID), QStringList({"T9"}));
        EXPECT_EQ(items(f.lblBNo), QStringList());
        type(f.cmbTenderID, "T9");
        EXPECT_EQ(items(f.lblBNo), QStringList({"3"}));
        EXPECT_EQ(itemData(f.lblBNo), std::vector<long>({1}));
    });
}

// Answering No keeps the list, the choice and the bill with its two lines.
TEST_F(BillReprints, NoToTheQuestionDeletesNothingAndShowsNothing)
{
    bill("CB", 1, "P", "T1", "1");
    reprint<frmRCB>("mnuRBC", [this](frmRCB& f) {
        choose(f.cmbProjectID, "P");
        choose(f.cmbTenderID, "T1");
        choose(f.lblBNo, "1");
        runtime.expectMessage(billQuestion, vbNo);
        click(f.cmdDel);
        EXPECT_EQ(items(f.lblBNo), QStringList({"1"}));
        EXPECT_EQ(f.lblBNo.Text(), "1");
    });
    EXPECT_EQ(runtime.messageTexts(), QStringList({billQuestion}));
    EXPECT_EQ(TestData::count("CB"), 1);
    EXPECT_EQ(lines("CB", 1), 2);
}

// With no entry chosen, Delete asks nothing; a bill saved with an empty number is not picked by an
// empty choice.
TEST_F(BillReprints, DeleteWithNoBillChosenAsksNothingAndDeletesNothing)
{
    bill("CB", 1, "P", "T1", "1");
    bill("CB", 2, "P", "T1", "", 1); // a bill saved without a number
    reprint<frmRCB>("mnuRBC", [](frmRCB& f) {
        choose(f.cmbProjectID, "P");
        choose(f.cmbTenderID, "T1");
        click(f.cmdDel);
        // a text typed that picks no entry picks no bill either
        type(f.lblBNo, "x");
        click(f.cmdDel);
    });
    EXPECT_EQ(runtime.messageTexts(), QStringList());
    EXPECT_EQ(TestData::count("CB"), 2);
}

// The bill removed by another program: the question is still asked but "Deleted.." is not shown,
// and the list is refilled without it.
TEST_F(BillReprints, ABillGoneMeanwhileIsNotReportedDeleted)
{
    bill("CB", 1, "P", "T1", "1");
    bill("CB", 2, "P", "T1", "2");
    reprint<frmRCB>("mnuRBC", [this](frmRCB& f) {
        choose(f.cmbProjectID, "P");
        choose(f.cmbTenderID, "T1");
        choose(f.lblBNo, "1");
        gConn.execute("delete from [CB] where CBID = 1");
        runtime.expectMessage(billQuestion, vbYes);
        click(f.cmdDel);
        EXPECT_EQ(items(f.lblBNo), QStringList({"2"}));
    });
    EXPECT_EQ(runtime.messageTexts(), QStringList({billQuestion}));
    EXPECT_EQ(TestData::count("CB"), 1);
}

// Quotes in the project, order and bill number still list, print and delete the right bill.
TEST_F(BillReprints, QuotesInProjectOrderAndBillNumberAreListedPrintedAndDeleted)
{
    TestData::insert("Projects", {{"ProjectID", "O'Neil"}});
    tender("O'Neil", "W'1");
    bill("CB", 1, "O'Neil", "W'1", "7'a");
    bill("CB", 2, "O'Neil", "W'1", "8");
    watch("frmCrCB");
    reprint<frmRCB>("mnuRBC", [this](frmRCB& f) {
        choose(f.cmbProjectID, "O'Neil");
        choose(f.cmbTenderID, "W'1");
        EXPECT_EQ(items(f.lblBNo), QStringList({"7'a", "8"}));
        choose(f.lblBNo, "7'a");
        click(f.cmdOK);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].selection->project, "O'Neil");
        EXPECT_EQ(opened[0].selection->tender, "W'1");
        EXPECT_EQ(opened[0].selection->document, 1);
        runtime.expectMessage(billQuestion, vbYes);
        runtime.expectMessage("Deleted..");
        click(f.cmdDel);
        EXPECT_EQ(items(f.lblBNo), QStringList({"8"}));
    });
    EXPECT_EQ(TestData::count("CB"), 1);
    // Bill 1 lost its lines and bill 2 kept both of its own.
    EXPECT_EQ(lines("CB", 1), 0);
    EXPECT_EQ(lines("CB", 2), 2);
}

// A trigger refuses to delete lines: the error is shown, the window stays, and the bill keeps its
// header and all three lines.
TEST_F(BillReprints, AFailingDeleteShowsWhyAndTheBillKeepsItsLines)
{
    bill("CB", 1, "P", "T1", "1", 3);
    gConn.execute("create temp trigger keep_lines before delete on [CB Details] "
                  "begin select raise(abort, 'lines are locked'); end");
    reprint<frmRCB>("mnuRBC", [this](frmRCB& f) {
        choose(f.cmbProjectID, "P");
        choose(f.cmbTenderID, "T1");
        choose(f.lblBNo, "1");
        runtime.expectMessage(billQuestion, vbYes);
        runtime.expectMessageContaining("ines are locked");
        click(f.cmdDel);
        EXPECT_TRUE(f.loaded());
        EXPECT_EQ(items(f.lblBNo), QStringList({"1"}));
    });
    EXPECT_EQ(TestData::count("CB"), 1);
    EXPECT_EQ(lines("CB", 1), 3);
}

// Renaming SB makes the bill listing fail: the message names the table, the window stays and the
// list is left empty.
TEST_F(BillReprints, AFailingListShowsWhyAndTheWindowStays)
{
    bill("SB", 1, "P", "C1", "1");
    reprint<frmRSB>("mnuRSB", [this](frmRSB& f) {
        choose(f.cmbProjectID, "P");
        gConn.execute("alter table [SB] rename to [SB old]");
        runtime.expectMessageContaining("SB");
        choose(f.cmbCntID, "C1");
        EXPECT_TRUE(f.loaded());
        EXPECT_EQ(items(f.lblBNo), QStringList());
    });
}

// Typed text is kept only when it begins an entry; a full match chooses that bill, and an empty
// box chooses none (0).
TEST_F(BillReprints, OnlyTextBeginningAnEntryCanBeTyped)
{
    bill("SB", 1, "P", "C1", "12");
    reprint<frmRSB>("mnuRSB", [](frmRSB& f) {
        choose(f.cmbProjectID, "P");
        choose(f.cmbCntID, "C1");
        type(f.lblBNo, "x");
        EXPECT_EQ(f.lblBNo.Text(), QString());
        type(f.lblBNo, "12");
        EXPECT_EQ(f.lblBNo.Text(), "12");
        EXPECT_EQ(f.chosenDocument(), 1);
        type(f.lblBNo, "\b");
        EXPECT_EQ(f.lblBNo.Text(), QString());
        EXPECT_EQ(f.chosenDocument(), 0);
    });
}

// Each button of the three windows, the viewer it opens and whether it points gCaller
// at the window first (a viewer that is not pointed at it reads the window by name).
TEST_F(BillReprints, EachButtonOpensItsViewerWithTheWindowsChoice)
{
    struct Case {
        const char* command;
        const char* window;
        const char* button;
        const char* viewer;
        bool setsCaller;
        long document; // the internal number of the window's bill numbered "3"
    };
    // The SB and AB account buttons and the quantity button open their viewer without setting
    // gCaller first.
    const Case cases[] = {
        {"mnuRBC", "frmRCB", "cmdOK", "frmCrCB", true, 5},
        {"mnuRBC", "frmRCB", "cmdAc", "frmCrAcCnt", true, 5},
        {"mnuRSB", "frmRSB", "cmdOK", "frmCrSB", true, 6},
        {"mnuRSB", "frmRSB", "cmdAc", "frmCrAcSCnt", false, 6},
        {"mnuRAB", "frmRAB", "cmdOK", "frmCrAB", true, 7},
        {"mnuRAB", "frmRAB", "cmdAc", "frmCrAcAB", false, 7},
        {"mnuRAB", "frmRAB", "cmdAcQty", "frmCrAcABQty", false, 7},
    };
    bill("CB", 5, "P", "T2", "3");
    bill("SB", 6, "P", "C2", "3");
    bill("AB", 7, "P", "C2", "3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewer);
        opened.clear();
        // Cleared for each case, so a caller left over from the case before is not taken as this
        // button's.
        gCaller = nullptr;
        watch(c.viewer);
        runtime.onModal(c.window, [&](FormBase& form) {
            auto& f = dynamic_cast<accounts::ReprintForm&>(form);
            choose(f.cmbProjectID, "P");
            // Contract bills are picked by work order; the other two windows pick by contractor.
            if (f.kind().party == accounts::ReprintForm::Party::Tenders)
                choose(f.cmbTenderID, "T2");
            else
                choose(f.cmbCntID, "C2");
            choose(f.lblBNo, "3");
            pickDate(f.dtpstdt, QDate(2009, 1, 1));
            click(*dynamic_cast<CommandButton*>(f.control(c.button)));
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].caller, c.setsCaller ? &f : nullptr);
            // The selection read from the window itself: the end of the period is the fixed
            // clock's day.
            const ReportSelection s = f.reportSelection();
            EXPECT_EQ(s.project, "P");
            EXPECT_EQ(s.tender.isEmpty() ? s.party : s.tender, f.kind().party == accounts::ReprintForm::Party::Tenders ? "T2" : "C2");
            EXPECT_EQ(s.document, c.document);
            EXPECT_EQ(s.from, QDate(2009, 1, 1));
            EXPECT_EQ(s.to, QDate(2009, 3, 8));
            click(f.cmdCancel);
        });
        ASSERT_TRUE(commands::available(QString::fromLatin1(c.command)));
        commands::openWindow(QString::fromLatin1(c.window));
        // Removes this viewer's recording opener before the next case.
        commands::setOpener(c.viewer, {});
    }
}

// Each window opens with a period starting a week before the clock's day; Delete is enabled only
// with the delete right, while the print buttons always are.
TEST_F(BillReprints, ThePeriodStartsAWeekBackAndTheDeleteNeedsTheRight)
{
    for (bool right : {true, false}) {
        gRightDelete = right;
        for (const char* window : {"frmRCB", "frmRSB", "frmRAB"}) {
            SCOPED_TRACE(window);
            runtime.onModal(window, [&](FormBase& form) {
                auto& f = dynamic_cast<accounts::ReprintForm&>(form);
                EXPECT_EQ(f.dtpstdt.Value(), QDate(2009, 3, 1));
                EXPECT_EQ(f.dtpendt.Value(), QDate(2009, 3, 8));
                EXPECT_EQ(f.dtpstdt.CustomFormat(), "dd MMMM yyyy");
                EXPECT_EQ(f.cmdDel.Enabled(), right);
                EXPECT_TRUE(f.cmdOK.Enabled());
                EXPECT_TRUE(f.cmdAc.Enabled());
                // shown again after leaving, it starts from the last week again
                pickDate(f.dtpstdt, QDate(2008, 1, 1));
                click(f.cmdCancel);
            });
            commands::openWindow(QString::fromLatin1(window));
        }
    }
}
