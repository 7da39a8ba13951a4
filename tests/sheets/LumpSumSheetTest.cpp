// The lump-sum sheet: a save drops the work's lines, stores the quantity 1 and hands
// back amounts equal to the rates, for a steel work too.
#include "SheetsFixture.h"

#include "sheets/frmPWLS.h"

using namespace ui;

class LumpSumSheet : public SheetTest {
protected:
    // Joins works grid columns 2 to 13 for the work's row, leaving out column 3.
    static QString gridRow(frmPWorks& f, long workId)
    {
        const int r = rowOf(f, workId);
        QStringList cells;
        for (int c = 2; c < 14; ++c)
            if (c != 3)
                cells << f.grd.TextMatrix(r, c);
        return cells.join(QLatin1Char('|'));
    }
};

TEST_F(LumpSumSheet, SavingDropsTheLinesAndStoresOneWithAmountsEqualToTheRates)
{
    // a take-off work and a steel work, each with a painting work that must stay
    for (const long id : {31500L, 39100L}) {
        SCOPED_TRACE(id);
        // Quantity 7 and rate 3, with three lines that the save must drop.
        work(id, "L.S.", 7, 3);
        for (int seg = 1; seg <= 3; ++seg)
            line(id, seg, QStringLiteral("Generated %1").arg(seg), "1.00", "2.00", "-", "-", "2.00");
        // The painting work, id + 1000, keeps its line and quantity through the save.
        work(id + 1000, "L", 4);
        line(id + 1000, 1, "Paint", "1.00", "4.00", "-", "-", "4.00");
        edit<frmPWLS>(id, [&](frmPWLS& s, frmPWorks& f) {
            EXPECT_EQ(s.Caption(), "Work Details");
            // This sheet has no grid control.
            EXPECT_EQ(s.control(QStringLiteral("grd")), nullptr);
            EXPECT_EQ(s.txtRate1.Text(), "3.00");
            type(s.txtRate1, "x");
            retype(s.txtRate1, "2500");
            // The cleared customer rate is saved and shown as 0.
            s.txtRate2.setText({});
            retype(s.txtLRate, "12.5");
            runtime.expectMessage(QStringLiteral("Works Saved.."));
            click(s.cmdOK);
            // With quantity 1, each amount in the works grid equals its rate, 2500.00 or 12.50.
            EXPECT_EQ(gridRow(f, id), "1.00|2500.00|0.00|0.00|0.00|12.50|2500.00|0.00|0.00|0.00|12.50");
            EXPECT_TRUE(s.loaded());
            // saving again gives the same
            runtime.expectMessage(QStringLiteral("Works Saved.."));
            click(s.cmdOK);
        });
        // The lump-sum work has no lines left. Its stored quantity is 1 and its rates are as
        // entered.
        EXPECT_EQ(linesOf(id), "");
        EXPECT_EQ(rows(QStringLiteral("select Quantity, MarketRate, CustomerRate, LRate from [Project Works] where "
                                      "WorkID = ?"),
                       {id}),
                  "1|2500|0|12.5");
        EXPECT_EQ(linesOf(id + 1000), "1|Paint|1.00|4.00|-|-|4.00");
        EXPECT_EQ(rows(QStringLiteral("select Quantity from [Project Works] where WorkID = ?"), {id + 1000}), "4");
    }
}

TEST_F(LumpSumSheet, ABlankDescriptionChangesNothing)
{
    work(31500, "L.S.", 7, 3);
    line(31500, 1, "Generated", "1.00", "2.00", "-", "-", "2.00");
    edit<frmPWLS>(31500, [&](frmPWLS& s, frmPWorks& f) {
        const QString row = gridRow(f, 31500);
        s.lblDesc.setText({});
        // With a blank description the save stops at the message and puts the focus on lblDesc.
        runtime.expectMessage(QStringLiteral("Work Description can't be blank."));
        click(s.cmdOK);
        EXPECT_EQ(runtime.focused(), &s.lblDesc);
        EXPECT_EQ(gridRow(f, 31500), row);
    });
    // Lines and the quantity of 7 are left as seeded.
    EXPECT_EQ(linesOf(31500), "1|Generated|1.00|2.00|-|-|2.00");
    EXPECT_EQ(rows(QStringLiteral("select Quantity from [Project Works] where WorkID = 31500")), "7");
}
