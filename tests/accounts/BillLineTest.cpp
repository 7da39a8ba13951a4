// The bill's line dialog: the quantity held to the row's balance, the amount rounded,
// and the row and the opener's total written back only on OK.
#include "BillsFixture.h"

using namespace ui;

class BillLine : public BillsTest {
protected:
    // Opens the dialog on work 101 (balance 12.35, rate 101.25) and drives it.
    void onLine(const std::function<void(frmSBInfo&)>& body, const std::function<void(frmCB&)>& after)
    {
        contractBillOnT1([&](frmCB& f) {
            billLine(f, "102", "2"); // a total to be recomputed
            runtime.onModal<frmSBInfo>(body);
            runtime.choosePopup("mnuShip");
            clickCell(f.grd, rowOf(f.grd, "101"), 1);
            after(f);
        });
    }
};

TEST_F(BillLine, TheDialogShowsTheRowAndOpensWithoutAnAmount)
{
    onLine(
        [&](frmSBInfo& d) {
            EXPECT_EQ(d.Caption(), "Billing Info");
            EXPECT_EQ(d.lblrow.Caption(), "1");
            EXPECT_EQ(d.lblWorkID.Caption(), "101");
            EXPECT_EQ(d.lblWorkName.Caption(), "EXCAVATION");
            EXPECT_EQ(d.lblUnit.Caption(), "CUM");
            EXPECT_EQ(d.lblQM.Caption(), "12.35");
            EXPECT_EQ(d.lblQB.Caption(), "0");
            EXPECT_EQ(d.lblBalance.Caption(), "12.35");
            EXPECT_EQ(d.txtRate.Text(), "101.25");
            EXPECT_EQ(d.txtQty.Text(), "");
            EXPECT_EQ(d.lblAmount.Caption(), "");
            EXPECT_EQ(runtime.focused(), &d.txtQty);
            click(d.cmdCancel);
        },
        [](frmCB& f) {
            EXPECT_EQ(gridOf(f.grd, {0, 7, 8, 10}), "101||101.25|;102|2|5|10;901|||");
            EXPECT_EQ(f.lblTot.Caption(), "10");
        });
}

TEST_F(BillLine, QuantitiesAgainstTheBalance)
{
    struct Case {
        const char* qty;
        const char* rate; // null: as offered
        const char* row;  // columns 7, 8 and 10 after OK
        const char* total;
    };
    const Case cases[] = {
        {"12.35", nullptr, "12.35|101.25|1250.44", "1260.44"}, // the whole balance
        {"", nullptr, "0|101.25|0", "10"},                    // empty counts 0
        {"-2", nullptr, "-2|101.25|-202.5", "-192.5"},        // a minus passes the check
        {"2", "7.125", "2|7.125|14.25", "24.25"},              // another rate
        {"2.5.1", "x4", "2.5|4|10", "20"},                     // keys a number cannot hold are kept out
    };
    for (const Case& c : cases) {
        onLine(
            [&](frmSBInfo& d) {
                type(d.txtQty, c.qty);
                if (c.rate)
                    retype(d.txtRate, c.rate);
                click(d.cmdOK);
                EXPECT_FALSE(d.loaded()) << c.qty;
            },
            [&](frmCB& f) {
                const int r = rowOf(f.grd, "101");
                EXPECT_EQ(f.grd.TextMatrix(r, 7) + "|" + f.grd.TextMatrix(r, 8) + "|" + f.grd.TextMatrix(r, 10),
                          c.row)
                    << c.qty;
                EXPECT_EQ(f.lblTot.Caption(), c.total) << c.qty;
                EXPECT_EQ(f.lblPreTot.Caption(), "0");
            });
    }
}

TEST_F(BillLine, AQuantityAboveTheBalanceIsRefusedWithItsTextSelected)
{
    onLine(
        [&](frmSBInfo& d) {
            type(d.txtQty, "12.36");
            EXPECT_EQ(d.lblAmount.Caption(), "1251.45");
            runtime.expectMessage("Quantity exceeds Measurements.");
            click(d.cmdOK);
            EXPECT_TRUE(d.loaded());
            EXPECT_EQ(runtime.focused(), &d.txtQty);
            EXPECT_EQ(d.txtQty.SelStart(), 0);
            EXPECT_EQ(d.txtQty.SelLength(), 5);
            // too large a number for any box: refused, nothing written
            runtime.expectMessage("Overflow");
            d.txtQty.userEdited(QStringLiteral("1") + QString(400, QLatin1Char('0')), 401, 0);
            runtime.expectMessage("Overflow");
            click(d.cmdOK);
            click(d.cmdCancel);
        },
        [](frmCB& f) {
            EXPECT_EQ(gridOf(f.grd, {0, 7, 10}), "101||;102|2|10;901||");
            EXPECT_EQ(f.lblTot.Caption(), "10");
        });
}

// An amount too large to hold is refused, as typed and on OK, instead of reaching the
// bill as 0.
TEST_F(BillLine, AnAmountTooLargeToHoldIsRefused)
{
    onLine(
        [&](frmSBInfo& d) {
            type(d.txtQty, "10");
            focus(d.txtRate);
            runtime.expectMessage("Overflow");
            d.txtRate.userEdited(QStringLiteral("1") + QString(308, QLatin1Char('0')), 309, 0);
            EXPECT_EQ(d.lblAmount.Caption(), "");
            runtime.expectMessage("Overflow");
            click(d.cmdOK);
            EXPECT_TRUE(d.loaded());
            click(d.cmdCancel);
        },
        [](frmCB& f) {
            EXPECT_EQ(gridOf(f.grd, {0, 7, 8, 10}), "101||101.25|;102|2|5|10;901|||");
            EXPECT_EQ(f.lblTot.Caption(), "10");
        });
}
