// The sub-contract sheets with deductions (kinds LBHD, LBD and LHD): main lines and
// openings per contractor, the net as his share.
#include "SubContractFixture.h"

#include "sheets/frmPWLBD2.h"
#include "sheets/frmPWLBHD2.h"
#include "sheets/frmPWLHD2.h"

TEST_F(SubContractSheet, TheNetOfLinesLessOpeningsIsTheShareAndTheLayoutIsStored)
{
    worksRow(1001);
    opening("W1", 4, 1.5, 0.23, 1.2);
    openSub<frmPWLBHD2>("frmPWLBHD2", 1001, [&](frmPWLBHD2& s) {
        EXPECT_EQ(s.cmbL.ListCount(), 23);
        choose(s, "C");
        add(s, false, "wall 1", "2", "2.5", "1.2", "3");
        add(s, false, "----", "1", "1", "1", "1");
        ui::choose(s.cmbSegID2, QStringLiteral("W1"));
        click(s.Command2);
        EXPECT_EQ(s.lblTot.Text(), "19");
        EXPECT_EQ(s.lblTot2.Caption(), "1.66");
        EXPECT_EQ(s.lblTotX.Text(), "17.34");
        save(s);
        const QString day = Now().date().toString(Qt::ISODate);
        EXPECT_EQ(subSegs(1001, "C"),
                  QStringLiteral("1|wall 1|%1|2.00|2.50|1.20|3.00|18.00;2|----|%1|1.00|1.00|1.00|1.00|1.00;"
                                 "3|----|<null>|<null>|<null>|<null>|<null>|----;4|Total|<null>|<null>|<null>|<null>|<null>|19.00;"
                                 "5|Deduction for Openings|<null>|<null>|<null>|<null>|<null>|<null>;"
                                 "6|W1|%1|4.00|1.50|0.23|1.20|1.66;7|----|<null>|<null>|<null>|<null>|<null>|----;"
                                 "8|Total|<null>|<null>|<null>|<null>|<null>|1.66")
                      .arg(day));
        EXPECT_EQ(shares(1001), "C|17.34|100|25");
        // reloaded, the dated "----" stays a line of the main grid
        choose(s, "a");
        EXPECT_EQ(s.lblTotX.Text(), "0");
        choose(s, "C");
        EXPECT_EQ(s.grd.Rows(), 4);
        EXPECT_EQ(s.grd.TextMatrix(2, 1), "----");
        EXPECT_EQ(s.grd2.TextMatrix(1, 1), "W1");
        EXPECT_EQ(s.lblTotX.Text(), "17.34");
    });
    EXPECT_EQ(workQty(1001), "17.34");
}

TEST_F(SubContractSheet, WithNoLinesFiveRowsAreStoredAndTheShareIsZero)
{
    worksRow(1001);
    openSub<frmPWLHD2>("frmPWLHD2", 1001, [&](frmPWLHD2& s) {
        EXPECT_EQ(s.cmbL.ListCount(), 22);
        choose(s, "C");
        save(s);
    });
    EXPECT_EQ(rows("select count(*) from [PWork Segments2] where ContractorID = 'C'"), "5");
    EXPECT_EQ(shares(1001), "C|0|100|25");
}

TEST_F(SubContractSheet, TheBreadthSheetTellsTheBreadthOnAddAndUpdateApart)
{
    worksRow(1001);
    openSub<frmPWLBD2>("frmPWLBD2", 1001, [&](frmPWLBD2& s) {
        choose(s, "C");
        add(s, false, "floor", "3", "2.5", "1.2", "");
        EXPECT_EQ(s.lblTot.Text(), "9");
        enter(s, false, "floor", "3", "2.5", "0", "");
        runtime.expectMessage("Breadth can't be zero");
        click(s.Command1);
        EXPECT_EQ(runtime.focused(), &s.cmbH);
        menu(s.grd, 1, "mnuUpdate", "Bredth can't be zero");
        s.lblTotX.setText("5");
        save(s);
    });
    EXPECT_EQ(shares(1001), "C|5|100|25");
    EXPECT_TRUE(subSegs(1001, "C").startsWith(
        QStringLiteral("1|floor|%1|3.00|2.50|1.20|-|9.00").arg(Now().date().toString(Qt::ISODate))));
}
