// The works grid's Edit: the sheet of the work's kind opens with the row handed over;
// a steel work of a kind without a steel sheet opens nothing.
#include "SheetsFixture.h"

#include "sheets/frmPWLBHD.h"
#include "works/Takeoff.h"

using namespace ui;

// Tests of the works grid's Edit and Det menu items.
class EditMenu : public SheetTest {};

TEST_F(EditMenu, TheSheetOpensWithTheRowAndTheTakeOffLinesInBothGrids)
{
    // Quantity 0 and rate 120. The take-off below supplies the quantity.
    work(9001, "LBHD", 0, 120);
    gConn.execute(QStringLiteral("update [Project Works] set CustomerRate = 2.5, LRate = 7 where WorkID = 9001"));
    // A masonry wall and a structure entry for project P, section 1. generateLines turns them into
    // a line and a deduction.
    TestData::insert("Project Masonries", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 6},
                                           {"Desc", "Wall A"}, {"l", 5.0}, {"b", 0.23}, {"h", 3.0}, {"nos", 1.0}});
    TestData::insert("Project Structures", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 1},
                                            {"StructureDesc", "D1"}, {"l", 1.0}, {"b", 0.23}, {"h", 2.1},
                                            {"nos", 1.0}, {"volume", 0.48}});
    {
        works::LineWriter writer(QStringLiteral("P"), 1, 9001);
        works::generateLines(writer, 9001, works::floorData(QStringLiteral("P"), 1));
        // The stored quantity is the added minus the deducted quantity: 3.45 − 0.48 = 2.97.
        gConn.execute(QStringLiteral("update [Project Works] set Quantity = ? where WorkID = 9001"),
                      {writer.addQty - writer.dedQty});
    }
    edit<frmPWLBHD>(9001, [&](frmPWLBHD& s, frmPWorks& f) {
        // lblrow holds the work's row in the works grid.
        EXPECT_EQ(s.lblrow.Caption(), QString::number(rowOf(f, 9001)));
        EXPECT_EQ(s.lblPID.Caption(), "P");
        EXPECT_EQ(s.lblSID.Caption(), "1");
        EXPECT_EQ(s.lblWorkID.Caption(), "9001");
        EXPECT_EQ(s.lblWork.Caption(), "WORK 9001");
        EXPECT_EQ(s.lblDesc.Text(), "work 9001");
        // Market, customer and labour rates are shown with two decimals.
        EXPECT_EQ(QStringList({s.txtRate1.Text(), s.txtRate2.Text(), s.txtLRate.Text()}).join('|'), "120.00|2.50|7.00");
        EXPECT_EQ(gridRows(s.grd), "Wall A|1.00|5.00|0.23|3.00|3.45;|||||");
        // The structure becomes a deduction in grd2, with its stored volume 0.48 as the quantity.
        EXPECT_EQ(gridRows(s.grd2), "D1|1.00|1.00|0.23|2.10|0.48;|||||");
        EXPECT_EQ(s.lblTotX.Text(), "2.97");
    });
}

TEST_F(EditMenu, ASteelWorkOfAKindWithoutASteelSheetOpensNothing)
{
    work(39002, "LH", 2);
    // While the works window is open, Det is chosen on work 39002's row, and the window is then
    // cancelled.
    runtime.onModal<frmPWorks>([&](frmPWorks& f) {
        runtime.choosePopup(QStringLiteral("mnuDet"));
        clickCell(f.grd, rowOf(f, 39002), 1);
        click(f.cmdCancel);
    });
    commands::openWindow(QStringLiteral("frmPWorks"));
    // Only the works window ran modal, and no message was shown, so no sheet opened for this work.
    EXPECT_EQ(runtime.modalRuns(), QStringList{"frmPWorks"});
    EXPECT_TRUE(runtime.messages().empty());
}
