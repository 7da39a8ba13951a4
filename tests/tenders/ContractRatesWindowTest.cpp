// A contractor's quoted and final rates typed into the contract rates window, opened
// from the tender receipts: the grid, the editor over a cell, Save of a floor, the
// copies from the estimate and to the floors above, and the percentage adjustment.
#include "tenders/frmAdjustRates1.h"
#include "tenders/frmPCRates.h"
#include "tenders/frmPTR.h"
#include "core/Openers.h"
#include "core/base/Numbers.h"
#include "core/base/Words.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "support/app/WindowTest.h"
#include "support/ui/GridHelpers.h"

#include <QStringList>

#include <functional>

using namespace ui;

namespace {

// One contractor's rate rows of tender T1: "floor/work quote final [words] chk", in key order.
QStringList storedContractRates(const char* contractor = "C1")
{
    // Read-only query over the rates table for project P and tender T1, with the contractor bound
    // as a parameter. Ordering by SectionID and then WorkID keeps the returned list in a fixed
    // order, so it can be compared whole.
    db::Recordset rs;
    rs.open(QStringLiteral("select SectionID, WorkID, quoterate, itemRate, RateInWords, chk from [PTRates] where "
                           "ProjectID = 'P' and TenderID = 'T1' and ContractorID = ? order by SectionID, WorkID"),
            {QString::fromLatin1(contractor)}, db::Recordset::ReadOnly);
    QStringList out;
    // A null RateInWords prints as "-". That sets a row whose words were never written apart from
    // one whose words were written, such as "1/3001 0 0 [ Only] 0".
    for (; !rs.eof(); rs.moveNext())
        out << QStringLiteral("%1/%2 %3 %4 [%5] %6")
                   .arg(rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                        rs.field(3).toString(), rs.field(4).isNull() ? QStringLiteral("-") : rs.field(4).toString(),
                        rs.field(5).toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    return out;
}

} // namespace

// Seeds works, two contractors, project P with three floors and tender T1 with its items and some
// rates. The helpers drive the receipts window until it opens the contract rates window.
class ContractRatesWindow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // TypeID is the id divided by 1000 in integer arithmetic, so 1001 gives 1 and 9001 gives
        // 9. The tests expect the grid in type and work order.
        for (auto [id, name, unit] : {std::tuple{1001, "EARTH WORK", "m3"}, {3001, "BRICK WORK", "m3"},
                                      {5001, "PLASTER", "m2"}, {9001, "EMULSION PAINT", "m2"}})
            TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"Unit", unit}, {"TypeID", id / 1000}});
        // C2 exists so the tests can check that writes for C1 never touch another contractor's
        // rows.
        for (const char* id : {"C1", "C2"})
            TestData::insert("Contractors", {{"ContractorID", id}, {"CName", id}});
        TestData::insert("Projects", {{"ProjectID", "P"}});
        // Floors are inserted as 3, 1, 2. The first test still expects "1" as the floor list's
        // first entry.
        for (long floor : {3, 1, 2})
            TestData::insert("Project Sections", {{"ProjectID", "P"}, {"SectionID", floor}});
        TestData::insert("PTenders", {{"ProjectID", "P"}, {"TenderID", "T1"}});
        // Floor 1's estimate holds three works; 5001 is tendered there but no longer estimated.
        // Floors 2 and 3 hold 1001 and 9001.
        for (long work : {9001, 1001, 3001})
            estimate(1, work);
        for (long floor : {2, 3})
            for (long work : {1001, 9001})
                estimate(floor, work);
        // Floor 1 tenders 5001, which its estimate lacks. The grid, expected only with works that
        // are both estimated and tendered, leaves 5001 out.
        for (long work : {9001, 5001, 3001, 1001})
            item(1, work);
        for (long floor : {2, 3})
            for (long work : {1001, 9001})
                item(floor, work);
        // C1 has rows on floors 1 and 2, including 5001, all checked; C2 has one unchecked row.
        // The tests use these to see which floor's or contractor's rows an action rewrites or
        // leaves alone.
        rate("C1", 1, 1001, 100, 90, true);
        rate("C1", 1, 5001, 7, 7, true);
        rate("C1", 2, 1001, 40, 40, true);
        rate("C2", 1, 1001, 60, 60, false);
    }

    // Both rates are derived from floor and work. With integer division of work by 1000, floor 1
    // and work 1001 give ConfRate 10 + 1 + 0.5 = 11.5 and MLRate 100 + 1 + 0.25 = 101.25. Those
    // are the values the estimate copies must produce.
    static void estimate(long floor, long work)
    {
        TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work},
                                           {"ConfRate", 10.0 * floor + work / 1000 + 0.5},
                                           {"MLRate", 100.0 * floor + work / 1000 + 0.25}});
    }
    static void item(long floor, long work)
    {
        TestData::insert("PTItems", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"SectionID", floor}, {"WorkID", work}});
    }
    // RateInWords is left unset, so these seeded rows read back with "[-]". chk is false unless
    // given.
    static void rate(const char* contractor, long floor, long work, double quote, double final, bool chk = false)
    {
        TestData::insert("PTRates", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"ContractorID", contractor},
                                     {"SectionID", floor}, {"WorkID", work}, {"quoterate", quote},
                                     {"itemRate", final}, {"chk", chk}});
    }

    // The receipts window on tender T1 for the contractor, its "&Enter Rates" chosen:
    // `inside` drives the contract rates window it opens.
    void enterRates(const char* contractor, const std::function<void(frmPCRates&)>& inside)
    {
        // The receipts window is filled in order: project, then tender, then the contractor. A
        // null contractor leaves that combo as it is, which the blank-contractor test relies on.
        auto& receipts = form<frmPTR>();
        choose(receipts.cmbProjectID, QStringLiteral("P"));
        choose(receipts.cmbTenderID, QStringLiteral("T1"));
        if (contractor)
            choose(receipts.cmbCntID, QString::fromLatin1(contractor));
        bool shown = false;
        // The handler is registered before anything is clicked, because the rates window runs
        // modally inside that click. The flag proves the window actually opened.
        runtime.onModal<frmPCRates>([&](frmPCRates& f) {
            shown = true;
            inside(f);
        });
        // The popup choice is queued first, so that when the grid click shows the receipts menu,
        // "mnuCR" is taken from it.
        runtime.choosePopup(QStringLiteral("mnuCR"));
        clickCell(receipts.grd, 1, 1);
        EXPECT_TRUE(shown);
    }
    // Types into a rate cell as the user does: click the cell, "Edit" from the menu, type.
    void typeRate(frmPCRates& f, int row, int col, const QString& text)
    {
        // The menu choice is queued before the click that shows the grid menu. The editor must
        // then be over the cell, or the test stops at once rather than typing into nothing.
        runtime.choosePopup(QStringLiteral("mnuEdit"));
        clickCell(f.grd, row, col);
        ASSERT_TRUE(f.txt.Visible());
        // Keys go to the editor as typed, so "\b" empties the cell and refused keys are dropped.
        typeHere(f, text);
    }
    // A grid menu item chosen after a left click on the cell, then the messages it
    // shows with their answers.
    void menu(frmPCRates& f, const char* item, std::initializer_list<std::pair<QString, int>> messages = {},
              int row = 1, int col = 1)
    {
        // Expected messages are registered before the click, since each appears and is answered
        // while the menu item is handled.
        runtime.choosePopup(QString::fromLatin1(item));
        for (const auto& [prompt, answer] : messages)
            runtime.expectMessage(prompt, answer);
        // The default row 1 and column 1 is a cell inside the grid's body.
        clickCell(f.grd, row, col);
    }
};

TEST_F(ContractRatesWindow, OpensOnTheReceiptsContractorAndFloorWithTheTenderedWorksOfTheEstimate)
{
    // Both windows must be known to the command table before the receipts menu can open them.
    EXPECT_TRUE(commands::built(QStringLiteral("frmPCRates")));
    EXPECT_TRUE(commands::built(QStringLiteral("frmAdjustRates1")));
    enterRates("C1", [&](frmPCRates& f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Contract Rates"));
        EXPECT_EQ(f.Label4.Caption(), QStringLiteral("&Floor ID"));
        EXPECT_EQ(f.Label8.Caption(), QStringLiteral("&Contractor ID"));
        EXPECT_EQ(f.cmdOK.Caption(), QStringLiteral("&Save"));
        EXPECT_EQ(f.cmdCancel.Caption(), QStringLiteral("E&xit"));
        EXPECT_EQ(f.grd.FormatString(), QStringLiteral("ID|<Description |Quote Rate|Final Rate"));
        EXPECT_EQ(f.grd.Width(), 6100);
        const int widths[] = {700, 3000, 1000, 1000};
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(f.grd.ColWidth(c), widths[c]);
        EXPECT_EQ(f.cmbCntID.Text(), QStringLiteral("C1"));
        EXPECT_EQ(f.cmbSectionID.Text(), QStringLiteral("1"));
        // All three floors of P are listed.
        EXPECT_EQ(f.cmbSectionID.ListCount(), 3);
        EXPECT_EQ(f.cmbSectionID.List(0), QStringLiteral("1"));
        // The editor stays hidden until "Edit" is chosen on a cell.
        EXPECT_FALSE(f.txt.Visible());
        // Ordered by type and work; 5001 has left the floor's estimate.
        EXPECT_EQ(keyedRows(f.grd), QStringList({"1001|Earth Work /m3|100|90", "3001|Brick Work /m3||",
                                                        "9001|Emulsion Paint /m2||"}));
        // Changing the contractor reloads the grid, here with C2's 60/60 row.
        choose(f.cmbCntID, QStringLiteral("C2"));
        EXPECT_EQ(keyedRows(f.grd).first(), QStringLiteral("1001|Earth Work /m3|60|60"));
        // C2 has no floor 2 rows, so both rate columns are blank.
        choose(f.cmbSectionID, QStringLiteral("2"));
        EXPECT_EQ(keyedRows(f.grd), QStringList({"1001|Earth Work /m3||", "9001|Emulsion Paint /m2||"}));
        // The menu: its items in order, on a left click anywhere in the grid, the titles included.
        QStringList items;
        // The separators are menu items too; their caption is "-".
        for (Menu* m : {&f.mnuEdit, &f.mnuAdjust, &f.mnuCopy, &f.mnuSep1, &f.mnuCER, &f.mnuCAR, &f.mnuSep2, &f.mnuC})
            items << m->Caption();
        EXPECT_EQ(items, QStringList({"Edit", "&Adjust Rates", "Copy To Following Floors", "-",
                                      "Copy &Estimated Rates", "Copy &Analysed Rates", "-", "Cancel &Menu"}));
        // Row 0 is the fixed header. The menu still shows for it, and it shows again on the right
        // click that follows.
        menu(f, "mnuC", {}, 0, 1);
        clickCell(f.grd, 1, 2, vbRightButton);
        // Each of the two clicks shows the grid's popup once.
        EXPECT_EQ(runtime.popupsShown(), QStringList({"mnugrd", "mnugrd"}));
    });
}

TEST_F(ContractRatesWindow, SaveReplacesTheFloorsRowsWithTheTypedRatesAndTheirWords)
{
    enterRates("C1", [&](frmPCRates& f) {
        // Quote of row 1 (1001); its final is emptied next.
        typeRate(f, 1, 2, QStringLiteral("125.5"));
        typeRate(f, 1, 3, QStringLiteral("\b")); // the final rate emptied
        // Row 3 is 9001: final 0 here, quote typed just below.
        typeRate(f, 3, 3, QStringLiteral("0"));
        // typed and saved at once: the click on Save writes the cell first
        typeRate(f, 3, 2, QStringLiteral("12.5.3"));
        // The message is registered before the click because Save shows it while handling the
        // click.
        runtime.expectMessage(QStringLiteral("Saved.."));
        click(f.cmdOK);
        EXPECT_FALSE(f.txt.Visible());
        // A blank or zero final takes the quote: 1001 gets 125.5 from its blank final and 9001
        // gets 12.5 from its final of 0. 3001, with nothing typed, saves 0 and 0. "12.5.3" reads
        // as 12.5.
        EXPECT_EQ(keyedRows(f.grd), QStringList({"1001|Earth Work /m3|125.5|125.5", "3001|Brick Work /m3|0|0",
                                                        "9001|Emulsion Paint /m2|12.5|12.5"}));
    });
    // Floor 1's rows are replaced, not updated. The out-of-estimate 5001 row is gone, chk falls to
    // 0, and words are written from the final rate. Floor 2 keeps its row unchanged.
    EXPECT_EQ(storedContractRates(),
              QStringList({"1/1001 125.5 125.5 [ One Hundred and Twenty Five Point Five Only] 0",
                           "1/3001 0 0 [ Only] 0",
                           "1/9001 12.5 12.5 [" + base::amountInWords(12.5) + "] 0",
                           "2/1001 40 40 [-] 1"}));
    // The other contractor's row is untouched by C1's Save.
    EXPECT_EQ(storedContractRates("C2"), QStringList({"1/1001 60 60 [-] 0"}));
}

TEST_F(ContractRatesWindow, OnlyNumberKeysReachARateCellAndAnEditLeftByScrollingIsKept)
{
    // Enough works on the floor for the grid to scroll.
    for (long work = 10001; work <= 10020; ++work) {
        TestData::insert("Works", {{"WorkID", work}, {"WorkName", "W"}, {"Unit", "m"}, {"TypeID", 10}});
        estimate(1, work);
        item(1, work);
    }
    enterRates("C1", [&](frmPCRates& f) {
        // Letters and the comma are dropped and the carriage return adds nothing, leaving "125".
        typeRate(f, 2, 2, QStringLiteral("a1b2,5\r"));
        EXPECT_EQ(f.txt.Text(), QStringLiteral("125"));
        // Scrolling hides the editor, but its text has already been written into the cell.
        scrollGrid(f.grd, 2);
        EXPECT_FALSE(f.txt.Visible());
        EXPECT_EQ(f.grd.TextMatrix(2, 2), QStringLiteral("125"));
        // "Edit" on a cell that is not a rate of a work does nothing.
        runtime.choosePopup(QStringLiteral("mnuEdit"));
        // Column 1 is the description, so "Edit" shows no editor there.
        clickCell(f.grd, 2, 1);
        EXPECT_FALSE(f.txt.Visible());
        runtime.choosePopup(QStringLiteral("mnuEdit"));
        // The grid's last row is likewise refused by "Edit".
        clickCell(f.grd, f.grd.Rows() - 1, 2);
        EXPECT_FALSE(f.txt.Visible());
        // Another floor and back drops what was not saved.
        choose(f.cmbSectionID, QStringLiteral("2"));
        choose(f.cmbSectionID, QStringLiteral("1"));
        EXPECT_EQ(f.grd.TextMatrix(2, 2), QString());
    });
}

TEST_F(ContractRatesWindow, ASaveThatFailsLeavesTheFloorsRowsAsTheyWere)
{
    // Taken once: every failing case must leave the table exactly as seeded.
    const QStringList before = storedContractRates();
    struct Case {
        const char* what;
        const char* quote;
        const char* final;
        QString message;
    };
    // The expected text is whatever amountInWords throws for the value, so the case follows that
    // function's own refusal. An empty result means it threw nothing, and the assert below stops
    // such a case.
    const auto wordsError = [](double v) {
        try {
            base::amountInWords(v);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    const Case cases[] = {
        {"a negative final rate", "10", "-5", wordsError(-5)},
        {"a final rate of ten whole digits", "1234567890", "", wordsError(1234567890)},
        {"a row the database refuses after the floor's rows were deleted", "5", "5", QStringLiteral("efused")},
    };
    // The trigger aborts only the insert of 9001 with quote 5. Save deletes the floor's rows
    // before inserting, so an unchanged table proves the delete is undone as well.
    gConn.execute(QStringLiteral("create temp trigger refuse9001 before insert on [PTRates] when new.WorkID = 9001 "
                                 "and new.quoterate = 5 begin select raise(abort, 'refused'); end"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.message.isEmpty());
        enterRates("C1", [&](frmPCRates& f) {
            typeRate(f, 3, 2, QLatin1String(c.quote));
            typeRate(f, 3, 3, QLatin1String(c.final));
            runtime.expectMessageContaining(c.message);
            click(f.cmdOK);
            // The grid keeps the typed text after the failure.
            EXPECT_EQ(f.grd.TextMatrix(3, 2), QLatin1String(c.quote)); // the grid as typed
            // Exit closes the window, so the next case reopens it fresh from the receipts.
            click(f.cmdCancel);
        });
        EXPECT_EQ(storedContractRates(), before);
        // The last message shown must not be the success message.
        EXPECT_EQ(runtime.messages().back().prompt.contains(QStringLiteral("Saved")), false);
    }
}

TEST_F(ContractRatesWindow, ABlankContractorIsRefusedBySaveAndByTheCopies)
{
    // Rows under an empty contractor id are included so that anything written for a blank
    // contractor would show up.
    const QStringList before = storedContractRates() + storedContractRates("");
    enterRates(nullptr, [&](frmPCRates& f) {
        EXPECT_EQ(f.cmbCntID.Text(), QString());
        // A null item stands for clicking Save instead of a menu item.
        const struct {
            const char* item; // null: Save
        } commands[] = {{nullptr}, {"mnuCER"}, {"mnuCAR"}, {"mnuCopy"}};
        for (const auto& c : commands) {
            SCOPED_TRACE(c.item ? c.item : "Save");
            const QString blank = QStringLiteral("Contractor can't be blank");
            if (c.item) {
                menu(f, c.item, {{blank, vbOK}});
            } else {
                runtime.expectMessage(blank);
                click(f.cmdOK);
            }
            // After each refusal, focus returns to the contractor combo.
            EXPECT_EQ(runtime.focused(), &f.cmbCntID);
        }
    });
    EXPECT_EQ(storedContractRates() + storedContractRates(""), before);
}

TEST_F(ContractRatesWindow, TheEstimatesRatesReachEveryFloorOfTheTender)
{
    struct Case {
        const char* item;
        QStringList after;
    };
    // After either copy, 5001 is gone from floor 1 and floor 2's checked row is rewritten with chk
    // 0. Words stay null, and the quote equals the final rate.
    const Case cases[] = {
        {"mnuCER", {"1/1001 11.5 11.5 [-] 0", "1/3001 13.5 13.5 [-] 0", "1/9001 19.5 19.5 [-] 0",
                    "2/1001 21.5 21.5 [-] 0", "2/9001 29.5 29.5 [-] 0", "3/1001 31.5 31.5 [-] 0",
                    "3/9001 39.5 39.5 [-] 0"}},
        {"mnuCAR", {"1/1001 101.25 101.25 [-] 0", "1/3001 103.25 103.25 [-] 0", "1/9001 109.25 109.25 [-] 0",
                    "2/1001 201.25 201.25 [-] 0", "2/9001 209.25 209.25 [-] 0", "3/1001 301.25 301.25 [-] 0",
                    "3/9001 309.25 309.25 [-] 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Taken inside the loop, because the second copy starts from the first copy's result.
        const QStringList before = storedContractRates();
        enterRates("C1", [&](frmPCRates& f) {
            // No leaves everything as it was.
            menu(f, c.item, {{QStringLiteral("Are You Sure?"), vbNo}});
            EXPECT_EQ(storedContractRates(), before);
            menu(f, c.item, {{QStringLiteral("Are You Sure?"), vbYes}, {QStringLiteral("Rate Copied.."), vbOK}});
            // The expected row's middle fields "11.5 11.5" become "11.5|11.5", to match the grid
            // row's quote and final columns.
            EXPECT_EQ(keyedRows(f.grd).first().section('|', 2), c.after.first().section(' ', 1, 2).replace(' ', '|'));
            click(f.cmdCancel);
        });
        // Every floor of the tender is rewritten, not only the floor shown.
        EXPECT_EQ(storedContractRates(), c.after);
        EXPECT_EQ(storedContractRates("C2"), QStringList({"1/1001 60 60 [-] 0"}));
    }
    // The first message of the run is the confirmation, with Yes/No buttons and the information
    // icon.
    EXPECT_EQ(runtime.messages().front().buttons, vbYesNo | vbInformation);
}

TEST_F(ContractRatesWindow, CopyingToTheFloorsAboveCarriesTheGridsValuesAndLeavesTheFloorShown)
{
    const QString question = QStringLiteral("Do you want to copy these rates to all the folowing floors?");
    enterRates("C1", [&](frmPCRates& f) {
        // Row 1 is 1001 and row 3 is 9001. The final of 9001 is set to 0 to see whether a copy
        // keeps a zero.
        typeRate(f, 1, 2, QStringLiteral("7"));
        typeRate(f, 3, 2, QStringLiteral("8"));
        typeRate(f, 3, 3, QStringLiteral("0"));
        // The click lands on row 2, column 1; the copy takes every row of the grid whatever cell
        // was clicked.
        menu(f, "mnuCopy", {{question, vbNo}}, 2, 1);
        menu(f, "mnuCopy", {{question, vbYes}, {QStringLiteral("Rate Copied.."), vbOK}}, 2, 1);
        // Not refilled: the typed values stay in the grid.
        EXPECT_EQ(f.grd.TextMatrix(1, 2), QStringLiteral("7"));
    });
    // Floors 2 and 3 receive the grid's values as they stand. 1001 keeps its shown final 90, and
    // 9001's final stays 0, unlike Save. Floor 1 itself is not written, so 5001 and chk 1 remain.
    // Words are not written.
    EXPECT_EQ(storedContractRates(), QStringList({"1/1001 100 90 [-] 1", "1/5001 7 7 [-] 1", "2/1001 7 90 [-] 0",
                                                  "2/9001 8 0 [-] 0", "3/1001 7 90 [-] 0", "3/9001 8 0 [-] 0"}));
    // From the top floor nothing is written, and the message still shows.
    const QStringList before = storedContractRates();
    // Floor 3 is the top floor, so there is no floor above to receive the rates.
    enterRates("C1", [&](frmPCRates& f) {
        choose(f.cmbSectionID, QStringLiteral("3"));
        typeRate(f, 1, 2, QStringLiteral("99"));
        menu(f, "mnuCopy", {{question, vbYes}, {QStringLiteral("Rate Copied.."), vbOK}}, 2, 1);
    });
    EXPECT_EQ(storedContractRates(), before);
}

// A rate past what a rate can be is not copied to the floors above: "Overflow", nothing written.
TEST_F(ContractRatesWindow, CopyingARateOutOfRangeIsRefused)
{
    // The message text is the exact text the window shows.
    const QString question = QStringLiteral("Do you want to copy these rates to all the folowing floors?");
    const QStringList before = storedContractRates();
    // Each case types one too-large rate into row 3 of floor 1, in the quote or the final column.
    const struct {
        const char* what;
        int col;
        QString rate;
    } cases[] = {
        {"a quoted rate of eleven whole digits", 2, QStringLiteral("12345678901")},
        {"a final rate of ten whole digits", 3, QStringLiteral("9999999999.999")},
        {"a rate past what a number holds", 2, QString(400, QLatin1Char('9'))},
    };
    // Each case reopens the window, so no typed value carries over into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enterRates("C1", [&](frmPCRates& f) {
            typeRate(f, 3, c.col, c.rate);
            menu(f, "mnuCopy", {{question, vbYes}, {QStringLiteral("Overflow"), vbOK}}, 2, 1);
        });
        // The refused copy leaves the stored rows as seeded, floor 1 included.
        EXPECT_EQ(storedContractRates(), before);
    }
}

// ---- the adjustment -------------------------------------------------------------------------

class AdjustContractRates : public ContractRatesWindow {
protected:
    // Builds floor 1 for the adjustment tests on top of the base fixture's data.
    void SetUp() override
    {
        ContractRatesWindow::SetUp();
        // Floor 1 lists 1001, 2001, 3001, 4001, 6001, 7001, 9001 and, enough to scroll, twenty more
        // works; the first six are rated.
        std::vector<long> added{2001, 4001, 6001, 7001};
        for (long work = 10001; work <= 10020; ++work)
            added.push_back(work);
        for (long work : added) {
            TestData::insert("Works", {{"WorkID", work}, {"WorkName", "W"}, {"Unit", "m"}, {"TypeID", work / 1000}});
            estimate(1, work);
            item(1, work);
        }
        // Only six C1 floor 1 rows remain, each 100/100, unchecked, with the words " One Hundred
        // Only". The tests check that quote, chk and words never move.
        gConn.execute(QStringLiteral("delete from [PTRates]"));
        for (long work : {1001, 2001, 3001, 4001, 6001, 7001})
            rate("C1", 1, work, 100, 100);
        // Words are set to a known text, so any change to them by the adjustment shows up.
        gConn.execute(QStringLiteral("update [PTRates] set RateInWords = ' One Hundred Only'"));
    }

    // The dialog opened from "&Adjust Rates" over rows dragged from one to the other.
    void adjust(frmPCRates& f, int fromRow, int toRow, const std::function<void(frmAdjustRates1&)>& inside)
    {
        bool shown = false;
        // While the dialog is open, the shared gAdjustForm must point at the rates window it works
        // on.
        runtime.onModal<frmAdjustRates1>([&](frmAdjustRates1& d) {
            shown = true;
            EXPECT_EQ(gAdjustForm, &f);
            inside(d);
        });
        runtime.choosePopup(QStringLiteral("mnuAdjust"));
        // Dragging over column 1 from one row to the other makes the selection the dialog applies
        // to.
        dragCells(f.grd, fromRow, 1, toRow, 1);
        EXPECT_TRUE(shown);
    }

public: // the table of cases below drives it
    // A null price keeps the dialog's default, "Quoted Rate". all switches to every item, and said
    // is the closing message expected.
    void adjustBy(frmPCRates& f, int fromRow, int toRow, const char* per, const char* price, bool all = false,
                  const char* said = "Rate Adjusted.")
    {
        adjust(f, fromRow, toRow, [&](frmAdjustRates1& d) {
            if (all)
                click(d.optAll);
            type(d.cmbPer, QLatin1String(per));
            if (price)
                choose(d.cmbPrice, QLatin1String(price));
            runtime.expectMessage(QString::fromLatin1(said));
            click(d.cmdAdjust);
            // On success the dialog unloads itself.
            EXPECT_FALSE(d.loaded());
        });
    }
    // Floor 1 final rates as "work:rate", read straight from the table.
    static QStringList finals()
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select WorkID, itemRate from [PTRates] where SectionID = 1 order by WorkID"), {},
                db::Recordset::ReadOnly);
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + ':' + base::numText(rs.field(1).toDouble());
        return out;
    }
};

TEST_F(AdjustContractRates, OpensOnTheQuotedRateWithTheSelectedItemsAndABlankPercentage)
{
    enterRates("C1", [&](frmPCRates& f) {
        adjust(f, 2, 2, [&](frmAdjustRates1& d) {
            EXPECT_EQ(d.Caption(), QStringLiteral("Adjust Rates"));
            EXPECT_EQ(d.Frame1.Caption(), QStringLiteral("Apply To"));
            EXPECT_EQ(d.optSel.Caption(), QStringLiteral("&Selected Items"));
            EXPECT_EQ(d.optAll.Caption(), QStringLiteral("&All Items"));
            EXPECT_TRUE(d.optSel.Value());
            EXPECT_EQ(d.Label1.Caption(), QStringLiteral("&%"));
            EXPECT_EQ(d.Label3.Caption(), QStringLiteral("&Rate"));
            EXPECT_EQ(d.cmdAdjust.Caption(), QStringLiteral("&Adjust"));
            EXPECT_EQ(d.cmbPer.Text(), QString());
            // 201 entries running from -100 to 100, the two ends checked.
            ASSERT_EQ(d.cmbPer.ListCount(), 201);
            EXPECT_EQ(d.cmbPer.List(0), QStringLiteral("-100"));
            EXPECT_EQ(d.cmbPer.List(200), QStringLiteral("100"));
            EXPECT_EQ(d.cmbPrice.Text(), QStringLiteral("Quoted Rate"));
            ASSERT_EQ(d.cmbPrice.ListCount(), 2);
            EXPECT_EQ(d.cmbPrice.List(0), QStringLiteral("Final Rate"));
            EXPECT_EQ(d.cmbPrice.List(1), QStringLiteral("Quoted Rate"));
            // Number keys only, nothing of the list added.
            type(d.cmbPer, QStringLiteral("2x"));
            EXPECT_EQ(d.cmbPer.Text(), QStringLiteral("2"));
            // The text typed into the price box does not stay as typed; the box shows the list
            // item "Final Rate" instead.
            retype(d.cmbPrice, QStringLiteral("Fz"));
            EXPECT_EQ(d.cmbPrice.Text(), QStringLiteral("Final Rate"));
            // Closing without Adjust must change no rate.
            closeBox(d);
        });
    });
    EXPECT_EQ(finals(), QStringList({"1001:100", "2001:100", "3001:100", "4001:100", "6001:100", "7001:100"}));
}

TEST_F(AdjustContractRates, TheFinalRatesOfTheChosenRowsFollowThePercentage)
{
    struct Case {
        const char* what;
        std::function<void(AdjustContractRates&, frmPCRates&)> steps;
        QStringList finals;
    };
    const Case cases[] = {
        {"25 % from the final rate twice compounds",
         [](AdjustContractRates& t, frmPCRates& f) {
             // Each pass builds on the last final: 100 × 1.25 = 125, then 125 × 1.25 = 156.25.
             t.adjustBy(f, 1, 1, "25", "Final Rate");
             t.adjustBy(f, 1, 1, "25", "Final Rate");
         },
         {"1001:156.25", "2001:100", "3001:100", "4001:100", "6001:100", "7001:100"}},
        {"25 % from the quoted rate gives the same every time, the second time changing nothing",
         [](AdjustContractRates& t, frmPCRates& f) {
             t.adjustBy(f, 1, 1, "25", nullptr);
             // Starting again from quote 100 gives 125, the final already stored, so nothing
             // changes and the dialog says so.
             t.adjustBy(f, 1, 1, "25", "Quoted Rate", false, "No rate was changed.");
         },
         {"1001:125", "2001:100", "3001:100", "4001:100", "6001:100", "7001:100"}},
        {"-100 % gives 0",
         [](AdjustContractRates& t, frmPCRates& f) { t.adjustBy(f, 2, 2, "-100", "Final Rate"); },
         {"1001:100", "2001:0", "3001:100", "4001:100", "6001:100", "7001:100"}},
        {"0 % from the quoted rate resets the final rate; from the final rate it changes nothing and says so",
         [](AdjustContractRates& t, frmPCRates& f) {
             // Every final is set to 80 first. Rows 1 and 2 then go back to their quote 100, while
             // row 3 at 0% from its final stays 80.
             gConn.execute(QStringLiteral("update [PTRates] set itemRate = 80"));
             t.adjustBy(f, 1, 1, "0", nullptr);
             t.adjustBy(f, 2, 2, "0", nullptr);
             t.adjustBy(f, 3, 3, "0", "Final Rate", false, "No rate was changed.");
         },
         {"1001:100", "2001:100", "3001:80", "4001:80", "6001:80", "7001:80"}},
        {"row 5 with the selection's other end at row 3 adjusts rows 3 to 5",
         [](AdjustContractRates& t, frmPCRates& f) { t.adjustBy(f, 5, 3, "10", nullptr); },
         {"1001:100", "2001:100", "3001:110", "4001:110", "6001:110", "7001:100"}},
        {"all items with the grid scrolled adjusts from row 1; the work without rates is passed over",
         [](AdjustContractRates& t, frmPCRates& f) {
             // With the grid scrolled so row 4 is at the top, All must still start at row 1 and
             // reach every rated row. 9001 has no row and is skipped.
             scrollGrid(f.grd, 4);
             ASSERT_EQ(f.grd.TopRow(), 4);
             t.adjustBy(f, 5, 5, "10", nullptr, true);
         },
         {"1001:110", "2001:110", "3001:110", "4001:110", "6001:110", "7001:110"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from finals of 100, whatever the previous case left.
        gConn.execute(QStringLiteral("update [PTRates] set itemRate = 100"));
        enterRates("C1", [&](frmPCRates& f) {
            c.steps(*this, f);
            // Activation refilled the grid from the table.
            EXPECT_EQ(f.grd.TextMatrix(1, 3), c.finals.first().section(':', 1));
        });
        EXPECT_EQ(finals(), c.finals);
        // No row is added, for example for the unrated 9001, and quotes, chk and words keep their
        // seeded values.
        EXPECT_EQ(TestData::count(QStringLiteral("PTRates")), 6);
        EXPECT_EQ(TestData::count(QStringLiteral("PTRates"), QStringLiteral("quoterate <> 100 or chk <> 0 or "
                                                                             "RateInWords <> ' One Hundred Only'")),
                  0);
    }
}

// What is typed is the percentage: the box adds nothing of its list to it ("-5" stays
// "-5", not the first item that begins with it); a pick from the list is one too.
TEST_F(AdjustContractRates, APercentageIsTakenAsItIsTypedOrPicked)
{
    // Each case types or picks the percentage and adjusts row 1 only, from the quoted rate of 100.
    const struct {
        const char* per;
        bool picked;
        const char* final;
    } cases[] = {
        {"-5", false, "95"},  {"-1", false, "99"},    {"5", false, "105"},     {"1", false, "101"},
        {"-10", false, "90"}, {"2.5", false, "102.5"}, {"-0.5", false, "99.5"}, {"-5", true, "95"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.per) + (c.picked ? " picked" : ""));
        // Finals go back to 100 before each case.
        gConn.execute(QStringLiteral("update [PTRates] set itemRate = 100"));
        enterRates("C1", [&](frmPCRates& f) {
            adjust(f, 1, 1, [&](frmAdjustRates1& d) {
                if (c.picked)
                    ui::choose(d.cmbPer, QLatin1String(c.per));
                else
                    type(d.cmbPer, QLatin1String(c.per));
                // The box holds exactly what was typed or picked, with nothing completed from the
                // list.
                EXPECT_EQ(d.cmbPer.Text(), QLatin1String(c.per));
                runtime.expectMessage(QStringLiteral("Rate Adjusted."));
                click(d.cmdAdjust);
            });
        });
        EXPECT_EQ(finals(), QStringList({QStringLiteral("1001:") + QLatin1String(c.final), "2001:100", "3001:100",
                                         "4001:100", "6001:100", "7001:100"}));
    }
}

// A percentage that is no number, or that takes a final rate past what a rate can be,
// is refused in the open dialog with every rate as it was.
TEST_F(AdjustContractRates, APercentageThatIsNoNumberOrTakesARateOutOfRangeIsRefused)
{
    // "9999999900" gives 100 × (1 + 9999999900 / 100), which is 10,000,000,000.
    const struct {
        const char* per;
        const char* message;
    } cases[] = {
        {"", "The percentage must be a number."},
        {".", "The percentage must be a number."},
        {"1.2.3", "The percentage must be a number."},
        {"-101", "The percentage can't be less than -100."},
        {"99999999999999999999", "Overflow"},
        {"9999999900", "Overflow"}, // a rate of 10,000,000,000
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.per);
        enterRates("C1", [&](frmPCRates& f) {
            adjust(f, 1, 1, [&](frmAdjustRates1& d) {
                // All is chosen so that every rated row would be changed if the percentage were
                // accepted.
                click(d.optAll);
                type(d.cmbPer, QLatin1String(c.per));
                ASSERT_EQ(d.cmbPer.Text(), QLatin1String(c.per));
                runtime.expectMessage(QString::fromLatin1(c.message));
                click(d.cmdAdjust);
                // The dialog stays open and focus returns to the percentage for another try.
                EXPECT_TRUE(d.loaded());
                EXPECT_EQ(runtime.focused(), &d.cmbPer);
                closeBox(d);
            });
        });
        // No case changed any final rate.
        EXPECT_EQ(finals(), QStringList({"1001:100", "2001:100", "3001:100", "4001:100", "6001:100", "7001:100"}));
    }
}

// With no rates row among the chosen works nothing changes, and no success is told.
TEST_F(AdjustContractRates, AnAdjustmentThatFindsNoRatesRowSaysNothingChanged)
{
    enterRates("C1", [&](frmPCRates& f) {
        // Row 7 holds the work listed without a rates row.
        const int unrated = 7; // 9001, listed without a rates row
        ASSERT_EQ(f.grd.TextMatrix(unrated, 0), QStringLiteral("9001"));
        adjustBy(f, unrated, unrated, "10", nullptr, false, "No rate was changed.");
    });
    EXPECT_EQ(finals(), QStringList({"1001:100", "2001:100", "3001:100", "4001:100", "6001:100", "7001:100"}));
}

TEST_F(AdjustContractRates, AnAdjustmentThatFailsLeavesEveryRateAndTheDialogOpen)
{
    // Only the update of 6001 is aborted.
    gConn.execute(QStringLiteral("create temp trigger refuse6001 before update on [PTRates] when new.WorkID = 6001 "
                                 "begin select raise(abort, 'refused'); end"));
    enterRates("C1", [&](frmPCRates& f) {
        adjust(f, 1, 1, [&](frmAdjustRates1& d) {
            click(d.optAll);
            type(d.cmbPer, QStringLiteral("50"));
            runtime.expectMessageContaining(QStringLiteral("efused"));
            click(d.cmdAdjust);
            EXPECT_TRUE(d.loaded());
            // Read while the dialog is still open: every final still reads 100, so no row keeps a
            // change even though only 6001 was refused.
            EXPECT_EQ(finals(), QStringList({"1001:100", "2001:100", "3001:100", "4001:100", "6001:100", "7001:100"}));
            closeBox(d);
        });
    });
}
