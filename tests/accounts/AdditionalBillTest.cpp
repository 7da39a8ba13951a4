// The additional bill: items of the labour master or free ones added through the item
// dialog, deleted one by one or all at once, and saved with their tax, retention,
// deductions and additions, numbered per project with the contractor's earlier sums.
#include "BillsFixture.h"

#include "accounts/frmAB.h"
#include "accounts/frmABInfo.h"
#include "accounts/frmABPaymentInfo.h"
#include "core/ReportSelection.h"

using namespace ui;

// Fixture for the additional bill tests. It adds two labour master items and fixes the clock, so
// every line's date and the stored bill date are known in advance.
class AdditionalBill : public BillsTest {
protected:
    void SetUp() override
    {
        BillsTest::SetUp();
        TestData::insert("Labours", {{"LabourID", 7}, {"Desc", "MASON"}, {"Unit", "Days"}, {"Wage", 350.5}});
        TestData::insert("Labours", {{"LabourID", 3}, {"Desc", "HELPER"}, {"Unit", "Nos"}, {"Wage", 12.5}});
        // Every line takes its date from this clock, so column 0 of the grid and SBDate in the
        // stored bill both read this day.
        runtime.setNow(QDateTime(QDate(2009, 3, 7), QTime(9, 0)));
    }
    // The fixture's open first asserts that the mnuAB command is available. If the form is still
    // loaded after the body runs, it is cancelled.
    void additionalBill(const std::function<void(frmAB&)>& body) { open<frmAB>("mnuAB", "frmAB", body); }
    // P, floor 1, contractor C1.
    void onC1(const std::function<void(frmAB&)>& body)
    {
        additionalBill([&](frmAB& f) {
            choose(f.cmbProjectID, "P");
            choose(f.cmbSectionID, "1");
            choose(f.cmbCntID, "C1");
            body(f);
        });
    }
    // Adds lines through the item dialog: item, quantity, rate (null: as offered), tax.
    void add(frmAB& f, std::initializer_list<std::array<const char*, 4>> lines)
    {
        // The item dialog is modal, so its handler must be registered before cmdShip opens it. The
        // handler enters each line in turn, then clicks Cancel to close the dialog.
        runtime.onModal<frmABInfo>([lines](frmABInfo& d) {
            for (const auto& l : lines) {
                type(d.txtDesc, l[0]);
                // Leaving the description looks the item up in the labour master. For HELPER this
                // fills lblID with 3 and the rate with 12.5, so a null rate keeps the master's
                // wage.
                leave(d.txtDesc);
                type(d.txtQty, l[1]);
                if (l[2])
                    retype(d.txtRate, l[2]);
                type(d.txtTax, l[3]);
                click(d.cmdOK);
            }
            click(d.cmdCancel);
        });
        click(f.cmdShip);
    }
    void save(frmAB& f, const std::function<void(frmABPaymentInfo&)>& body)
    {
        // The payment dialog's handler is registered before cmdOK, because that click opens the
        // dialog modally.
        runtime.onModal<frmABPaymentInfo>(body);
        click(f.cmdOK);
    }
};

TEST_F(AdditionalBill, ItemsOfTheMasterAndFreeOnesMakeTheLines)
{
    onC1([&](frmAB& f) {
        EXPECT_EQ(f.Caption(), "Bill");
        EXPECT_EQ(f.grd.TextMatrix(0, 3), "Unit ");
        // An empty quantity and the quantity -2 both turn into a line of quantity 1. PAINTING is
        // not in the master, so its ID is 0. At 2 x 12.5 = 25 with a tax of 4, it makes 25 x 1.04
        // = 26.
        add(f, {{{"MASON", "2", nullptr, ""}},
                {{"PAINTING", "2", "12.5", "4"}},
                {{"MASON", "", nullptr, ""}},
                {{"MASON", "-2", nullptr, ""}}});
        EXPECT_EQ(gridOf(f.grd, {0, 1, 2, 3, 4, 5, 6, 7}),
                  "07-03-2009|7|MASON|Days|2|350.5|0|701;"
                  "07-03-2009|0|PAINTING|Days|2|12.5|4|26;"
                  "07-03-2009|7|MASON|Days|1|350.5|0|350.5;"
                  "07-03-2009|7|MASON|Days|1|350.5|0|350.5");
        // The total is 701 + 26 + 350.5 + 350.5 = 1428.
        EXPECT_EQ(f.lblTot.Caption(), "1428");
        runtime.onModal<frmABInfo>([&](frmABInfo& d) {
            // The message is expected before the click. Clicking OK with no item refuses the line
            // and moves the focus back to the description.
            runtime.expectMessage("Select an Item");
            click(d.cmdOK);
            EXPECT_EQ(runtime.focused(), &d.txtDesc);
            type(d.txtDesc, "HELPER");
            leave(d.txtDesc);
            EXPECT_EQ(d.lblID.Caption(), "3");
            EXPECT_EQ(d.txtRate.Text(), "12.5");
            type(d.txtQty, "3");
            EXPECT_EQ(d.lblAmount.Text(), "37.5");
            // An amount typed over the computed 37.5 stands as typed. The bill total therefore
            // grows by 40, giving 1468, instead of by 37.5.
            retype(d.lblAmount, "40"); // overtyped, kept until a recompute
            click(d.cmdOK);
            click(d.cmdCancel);
        });
        click(f.cmdShip);
        EXPECT_EQ(f.lblTot.Caption(), "1468");
    });
}

TEST_F(AdditionalBill, DeletingLeavesAnEmptyRowAndDeletingAllRemovesThem)
{
    onC1([&](frmAB& f) {
        add(f, {{{"MASON", "1", nullptr, ""}}, {{"HELPER", "2", nullptr, ""}}});
        // The row count is kept so the test can show that deleting a line empties its row rather
        // than removing it.
        const int rows = f.grd.Rows();
        runtime.choosePopup("mnuDel");
        runtime.expectMessage("Deleted.");
        // The popup choice is registered first. Clicking the cell shows the grid's menu, and its
        // mnuDel clears row 1 (MASON). That leaves HELPER at 2 x 12.5 = 25.
        clickCell(f.grd, 1, 2);
        EXPECT_EQ(f.grd.Rows(), rows);
        EXPECT_EQ(gridOf(f.grd, {2}), "HELPER");
        EXPECT_EQ(f.lblTot.Caption(), "25");
        runtime.choosePopup("mnuDel"); // on an empty row: nothing
        clickCell(f.grd, f.grd.Rows() - 1, 2);
        runtime.expectMessage("Are you sure ?", vbNo);
        click(f.cmdShipAll);
        EXPECT_EQ(gridOf(f.grd, {2}), "HELPER");
        runtime.expectMessage("Are you sure ?", vbYes);
        runtime.expectMessage("Deleted");
        click(f.cmdShipAll);
        EXPECT_EQ(gridOf(f.grd, {2}), "");
        EXPECT_EQ(f.lblTot.Caption(), "0");
        // A bill with no lines cannot reach the save dialog.
        runtime.expectMessage("No Items selected.");
        click(f.cmdOK);
        // a contractor change keeps the lines, a floor change empties them
        add(f, {{{"MASON", "1", nullptr, ""}}});
        choose(f.cmbCntID, "C2");
        EXPECT_EQ(gridOf(f.grd, {2}), "MASON");
        choose(f.cmbSectionID, "2");
        EXPECT_EQ(gridOf(f.grd, {2}), "");
    });
}

TEST_F(AdditionalBill, SavedWithTheEarlierSumsAndEveryLineWithAQuantity)
{
    // Two earlier bills exist for C1 on P, one on floor 1 and one on floor 2. Only the floor 1
    // bill's 10, 9 and 1 reach TotPre, NetPre and TaxPre. The floor 2 bill's 100 and 90 are left
    // out.
    TestData::insert("AB", {{"SBID", 1}, {"BillNo", "1"}, {"ProjectID", "P"}, {"SectionID", 1},
                            {"ContractorID", "C1"}, {"Tot", 10.0}, {"Net", 9.0}, {"Tax", 1.0}});
    TestData::insert("AB", {{"SBID", 2}, {"BillNo", "2"}, {"ProjectID", "P"}, {"SectionID", 2},
                            {"ContractorID", "C1"}, {"Tot", 100.0}, {"Net", 90.0}});
    onC1([&](frmAB& f) {
        // 3 x 3.375 = 10.125, exactly half: the line is 10.12
        add(f, {{{"TILING", "3", "3.375", ""}}, {{"GROUT", "1", "100", "-1"}}});
        // GROUT is 1 x 100 at tax -1, giving 100 x 0.99 = 99. With TILING's 10.12, the sub total
        // is 109.12.
        EXPECT_EQ(gridOf(f.grd, {7}), "10.12;99");
        save(f, [&](frmABPaymentInfo& d) {
            EXPECT_EQ(d.cmbBillNo.Text(), "3");
            EXPECT_EQ(d.lblTot.Caption(), "109.12");
            EXPECT_EQ(d.txtST.Text(), "0");
            EXPECT_EQ(d.lblNet.Caption(), "109.12");
            type(d.txtRT, "0"); // changes nothing
            EXPECT_EQ(d.lblNet.Caption(), "109.12");
            retype(d.txtST, "1");
            type(d.txtAd, "5");
            // The txtST amount is taken off and the additions are put on: 109.12 - 1 + 5 = 113.12.
            EXPECT_EQ(d.lblNet.Caption(), "113.12");
            runtime.expectMessage("Saved..");
            click(d.cmdOK);
            std::optional<ReportSelection> seen;
            // This replaces the opener of the bill viewer, so the second click on cmdOK records
            // the report selection of the calling form instead of showing a report.
            commands::setOpener("frmCrAB", [&] {
                seen = reportSelectionOf(gCaller);
                gCaller->activate(); // back from the viewer
            });
            // After the save, cmdOK prints. The selection names the contractor, the stored SBID 3
            // and the bill number "3".
            click(d.cmdOK);
            ASSERT_TRUE(seen.has_value());
            EXPECT_EQ(seen->party, "C1");
            EXPECT_EQ(seen->document, 3);
            EXPECT_EQ(seen->number, "3");
            EXPECT_EQ(d.lblNet.Caption(), "113.12"); // as saved
            EXPECT_EQ(d.txtST.Text(), "1");
            closeBox(d); // after a save the close box empties the bill, as "E&xit" does
        });
        EXPECT_EQ(gridOf(f.grd, {2}), "");
        EXPECT_EQ(f.lblTot.Caption(), "0");
    });
    EXPECT_EQ(rows("select SBID, BillNo, SectionID, SBDate, Tot, Tax, RT, Net, Ad, TotPre, NetPre, TaxPre from [AB] "
                   "where SBID = 3"),
              "3|3|1|07-03-2009|109.12|1|0|113.12|5|10|9|1");
    // the line of quantity 1 at tax -1 is stored: the lines add up to the sub total
    EXPECT_EQ(rows("select SlNo, Dt, ID, [Desc], Quantity, Rate, Tax, Amount from [AB Details] where SBID = 3 "
                   "order by SlNo"),
              "1|07-03-2009|0|TILING|3|3.375|0|10.12;2|07-03-2009|0|GROUT|1|100|-1|99");
}

// What the dialog shows is what the bill stores, whether it is saved as the dialog opens
// or after an amount that changes nothing was typed; an amount typed over a line's is
// rounded as the line is made.
TEST_F(AdditionalBill, TheFiguresShownAreTheFiguresStoredBeforeAndAfterAnEdit)
{
    // Each case leaves the payment dialog in a different state before saving. Each case draws up a
    // fresh bill, so every one stores its own AB row.
    const struct {
        const char* edit;
        std::function<void(frmABPaymentInfo&)> make;
    } cases[] = {
        {"nothing", [](frmABPaymentInfo&) {}},
        {"0 typed into Retention", [](frmABPaymentInfo& d) { type(d.txtRT, "0"); }},
        {"0 typed into Additions", [](frmABPaymentInfo& d) { type(d.txtAd, "0"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        QString tot, net;
        onC1([&](frmAB& f) {
            // 0.15 x 6.03 = 0.9045 and 3 x 3.375 = 10.125 make 0.90 and 10.12
            add(f, {{{"PAINT", "0.15", "6.03", ""}}, {{"TILING", "3", "3.375", ""}}});
            runtime.onModal<frmABInfo>([](frmABInfo& d) {
                type(d.txtDesc, "EXTRA");
                leave(d.txtDesc);
                type(d.txtQty, "1");
                // An amount of 0.125 typed over the line rounds half to even, to 0.12. The sub
                // total is 0.90 + 10.12 + 0.12 = 11.14.
                retype(d.lblAmount, "0.125"); // overtyped
                click(d.cmdOK);
                click(d.cmdCancel);
            });
            click(f.cmdShip);
            EXPECT_EQ(gridOf(f.grd, {7}), "0.9;10.12;0.12");
            save(f, [&](frmABPaymentInfo& d) {
                EXPECT_EQ(d.lblTot.Caption(), "11.14");
                EXPECT_EQ(d.lblNet.Caption(), "11.14");
                c.make(d);
                tot = d.lblTot.Caption();
                net = d.lblNet.Caption();
                EXPECT_EQ(net, "11.14");
                runtime.expectMessage("Saved..");
                click(d.cmdOK);
                click(d.cmdCancel);
            });
        });
        // The highest SBID is the bill this case has just saved. Its stored Tot and Net are
        // compared with the captions the dialog showed.
        const long bill = TestData::value("select max(SBID) from [AB]").toLongLong();
        EXPECT_EQ(TestData::value("select Tot from [AB] where SBID = ?", {bill}).toDouble(), base::val(tot));
        EXPECT_EQ(TestData::value("select Net from [AB] where SBID = ?", {bill}).toDouble(), base::val(net));
        EXPECT_EQ(rows("select Amount from [AB Details] where SBID = ? order by SlNo", {bill}), "0.9;10.12;0.12");
    }
}

TEST_F(AdditionalBill, ABlankOrTooLongEntryStoresNothing)
{
    // A trigger aborts the insert of the second detail line, so the save fails after the header
    // and the first line were written. The counts at the end show that nothing of the bill stays
    // stored.
    gConn.execute("create trigger refuseSecondLine before insert on [AB Details] when new.SlNo = 2 "
                  "begin select raise(abort, 'second line refused'); end");
    onC1([&](frmAB& f) {
        add(f, {{{"MASON", "1", nullptr, ""}}, {{"HELPER", "2", nullptr, ""}}});
        save(f, [&](frmABPaymentInfo& d) {
            // Retyping a backspace empties the bill number, which the save refuses as blank.
            retype(d.cmbBillNo, "\b");
            runtime.expectMessage("Bill No can't be blank.");
            click(d.cmdOK);
            EXPECT_EQ(runtime.focused(), &d.cmbBillNo);
            d.cmbBillNo.userEdited("1\n2", 3, 0); // pasted on two lines
            runtime.expectMessage("Bill No can't contain a line break, a tab or any other control character.");
            click(d.cmdOK);
            EXPECT_EQ(runtime.focused(), &d.cmbBillNo);
            retype(d.cmbBillNo, "\b");
            // Fifty-one digits are refused. Only the mention of "Bill No" in the message is
            // checked.
            type(d.cmbBillNo, QString(51, QLatin1Char('9')));
            runtime.expectMessageContaining("Bill No");
            click(d.cmdOK);
            retype(d.cmbBillNo, "1");
            // The trigger's abort reaches the user as this message. The OK button keeps its
            // "&Save" caption, so the bill can still be saved, and the form keeps both lines.
            runtime.expectMessage("Second line refused.");
            click(d.cmdOK);
            EXPECT_EQ(d.cmdOK.Caption(), "&Save");
            click(d.cmdCancel);
        });
        EXPECT_EQ(gridOf(f.grd, {2}), "MASON;HELPER");
    });
    EXPECT_EQ(TestData::count("AB"), 0);
    EXPECT_EQ(TestData::count("AB Details"), 0);
}

TEST_F(AdditionalBill, ABillForAContractorGoneMeanwhileStoresNothing)
{
    onC1([&](frmAB& f) {
        add(f, {{{"MASON", "1", nullptr, ""}}});
        save(f, [&](frmABPaymentInfo& d) {
            // The contractor is renamed while the payment dialog is open. The save then finds no
            // contractor C1 and stores nothing. Once the name is restored, the same dialog saves.
            gConn.execute("update [Contractors] set ContractorID = 'gone' where ContractorID = 'C1'");
            runtime.expectMessage("The contractor can't be found; nothing was saved.");
            click(d.cmdOK);
            EXPECT_EQ(d.cmdOK.Caption(), "&Save");
            gConn.execute("update [Contractors] set ContractorID = 'C1' where ContractorID = 'gone'");
            runtime.expectMessage("Saved..");
            click(d.cmdOK);
        });
    });
    // Only the second attempt stored a bill: SBID 1, with MASON's single line of 350.5.
    EXPECT_EQ(rows("select SBID, ContractorID, Tot from [AB]"), "1|C1|350.5");
}
