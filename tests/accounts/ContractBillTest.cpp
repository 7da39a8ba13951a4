// The contract bill form: a work order's works on a floor measured for the bill's
// contractor, with the estimate, the earlier bills of that contractor under any order,
// the balance, billing a line or every balance, and the checks before the save.
#include "BillsFixture.h"

using namespace ui;

namespace {

const char* const kAllColumns = nullptr;

QString billRows(const FlexGrid& g)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 0).isEmpty())
            continue;
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c)
            cells << g.TextMatrix(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char(';'));
}

} // namespace

class ContractBill : public BillsTest {};

TEST_F(ContractBill, FromTheMenuTheListWaitsForAnOrderWhichPresetsItsContractor)
{
    (void)kAllColumns;
    contractBill([&](frmCB& f) {
        EXPECT_EQ(f.Caption(), "Contracts-Bill");
        EXPECT_EQ(f.grd.Cols(), 11);
        EXPECT_EQ(f.grd.TextMatrix(0, 1), "Item");
        EXPECT_EQ(f.grd.TextMatrix(0, 10), "Amount");
        EXPECT_EQ(f.grd.ColWidth(1), 2500);
        EXPECT_EQ(f.grd.ColWidth(8), 1050);
        EXPECT_EQ(listOf(f.cmbProjectID), "10|P"); // sorted as text
        EXPECT_EQ(listOf(f.cmbCntID), "C1|C2");
        EXPECT_EQ(billRows(f.grd), "");
        EXPECT_EQ(f.lblTot.Caption(), "");
        EXPECT_EQ(f.lblPreTot.Caption(), "");

        choose(f.cmbProjectID, "P");
        EXPECT_EQ(listOf(f.cmbSectionID), "1|2");
        EXPECT_EQ(f.cmbSectionID.Text(), "1");
        EXPECT_EQ(listOf(f.cmbTenderID), "T1|T2|T3"); // fill order
        EXPECT_EQ(billRows(f.grd), "");
        EXPECT_EQ(f.lblTot.Caption(), "0");

        choose(f.cmbTenderID, "T1");
        EXPECT_EQ(f.cmbCntID.Text(), "C1");
        // by category, type and work; 103 is measured for C2 and is not C1's to bill
        EXPECT_EQ(billRows(f.grd), "101|EXCAVATION|CUM|20|12.35|0|12.35||101.25|0|;"
                                   "102|FILLING|CUM|0|10|0|10||5|0|;"
                                   "901|EMULSION|CUM|0|3|0|3|||0|");
        EXPECT_EQ(f.lblPreTot.Caption(), "0");

        choose(f.cmbCntID, "C2"); // another contractor: his own measured works
        EXPECT_EQ(gridOf(f.grd, {0, 4, 8}), "103|4|7");

        choose(f.cmbTenderID, "T3"); // not awarded
        EXPECT_EQ(f.cmbCntID.Text(), "");
        EXPECT_EQ(billRows(f.grd), "");

        choose(f.cmbTenderID, "T1");
        choose(f.cmbProjectID, "10");
        EXPECT_EQ(f.cmbCntID.Text(), "");
        EXPECT_EQ(f.cmbTenderID.Text(), "");
        EXPECT_EQ(f.cmbTenderID.ListCount(), 0);
        EXPECT_EQ(billRows(f.grd), "");
        EXPECT_EQ(f.lblTot.Caption(), "0");
        EXPECT_EQ(f.lblPreTot.Caption(), "0");
    });
}

TEST_F(ContractBill, HandedAFloorAndOrderTheListIsFilledAtOnce)
{
    // as the measured works' "&Bill" button hands them over
    frmCB& f = form<frmCB>();
    f.cmbProjectID.setText("P");
    f.sectFill();
    f.tndFill();
    f.cmbSectionID.setText("1");
    f.cmbTenderID.setText("T1");
    bool shown = false;
    runtime.onModal<frmCB>([&](frmCB& g) {
        shown = true;
        EXPECT_EQ(g.cmbCntID.Text(), "C1");
        EXPECT_EQ(gridOf(g.grd, {0}), "101;102;901");
        click(g.cmdCancel);
    });
    f.showModal();
    EXPECT_TRUE(shown);
}

TEST_F(ContractBill, EarlierBillsOfTheContractorOnTheFloorUnderAnyOrderAreBilledBefore)
{
    // C1's bill under T2 counts; C2's on the floor and C1's on floor 2 do not
    earlierBill("CB", 1, 1, "C1", "T2", {{102, 4, 5}, {101, 1, 0.125}, {101, 1, 0.125}});
    earlierBill("CB", 2, 1, "C2", "T1", {{102, 100, 1}});
    earlierBill("CB", 3, 2, "C1", "T1", {{102, 100, 1}});
    contractBillOnT1([&](frmCB& f) {
        // amounts summed, then rounded once: 0.25, not 0.12 + 0.12
        EXPECT_EQ(gridOf(f.grd, {0, 5, 6, 9}), "101|2|10.35|0.25;102|4|6|20;901|0|3|0");
        EXPECT_EQ(f.lblPreTot.Caption(), "20.25");
    });
}

// Billed all at once, a line's amount is rounded as the line dialog rounds it: 12.35 x
// 101.25 = 1250.4375 bills 1250.44.
TEST_F(ContractBill, BillAllTakesEveryPositiveBalanceAtItsRoundedAmount)
{
    earlierBill("CB", 1, 1, "C1", "T2", {{102, 10, 5}, {901, 5, 1}});
    contractBillOnT1([&](frmCB& f) {
        EXPECT_EQ(gridOf(f.grd, {0, 6}), "101|12.35;102|0;901|-2");
        click(f.cmdShipAll);
        EXPECT_EQ(gridOf(f.grd, {0, 7, 10}), "101|12.35|1250.44;102||;901||");
        EXPECT_EQ(f.lblTot.Caption(), "1250.44");
        // the grid menu's item does the same
        runtime.choosePopup("mnuShipAll");
        clickCell(f.grd, 1, 1, vbRightButton);
        EXPECT_EQ(runtime.popupsShown().last(), "mnugrd");
        EXPECT_EQ(f.lblTot.Caption(), "1250.44");
    });
}

TEST_F(ContractBill, TheLineDialogRoundsTheAmount)
{
    contractBillOnT1([&](frmCB& f) {
        billLine(f, "101", "12.35");
        EXPECT_EQ(gridOf(f.grd, {0, 7, 8, 10}), "101|12.35|101.25|1250.44;102||5|;901|||");
        EXPECT_EQ(f.lblTot.Caption(), "1250.44");
        EXPECT_EQ(f.lblPreTot.Caption(), "0");
    });
}

TEST_F(ContractBill, SavingAsksForTheChoicesInOrder)
{
    contractBill([&](frmCB& f) {
        struct Step {
            std::function<void()> choose;
            const char* message;
            Control* focus;
        };
        const Step steps[] = {
            {[] {}, "Select a Project", &f.cmbProjectID},
            {[&] { choose(f.cmbProjectID, "P"); }, "Select a Tender", &f.cmbTenderID},
            {[&] { choose(f.cmbTenderID, "T3"); }, "Select a Contractor", &f.cmbCntID},
            {[&] { choose(f.cmbCntID, "C2"); }, "No Items selected.", &f.cmdOK},
        };
        for (const Step& s : steps) {
            s.choose();
            runtime.expectMessage(QString::fromLatin1(s.message));
            click(f.cmdOK);
            EXPECT_EQ(runtime.focused(), s.focus) << s.message;
        }
        EXPECT_EQ(runtime.modalRuns().count("frmCBPaymentInfo"), 0);
        // lines listed but nothing billed: the save dialog opens all the same
        choose(f.cmbTenderID, "T1");
        bool opened = false;
        runtime.onModal<frmCBPaymentInfo>([&](frmCBPaymentInfo& d) {
            opened = true;
            EXPECT_EQ(d.cmbProjectID.Caption(), "P");
            EXPECT_EQ(d.cmbTenderID.Caption(), "T1");
            click(d.cmdCancel);
        });
        click(f.cmdOK);
        EXPECT_TRUE(opened);
        EXPECT_EQ(TestData::count("CB"), 0);
    });
}
