// The row editors on their own: the Nos editor and the quantities they work out.
#include "SheetsFixture.h"

#include "sheets/frmEdL.h"
#include "sheets/frmEdNos.h"
#include "sheets/frmPWL.h"

using namespace ui;

class RowEditor : public SheetTest {};

TEST_F(RowEditor, TheNumberEditorKeepsTheNumberAndRoundsTheQuantity)
{
    auto& sheet = form<frmPWL>();
    // Row 1 of the sheet gets tab-separated cells: description, Nos, L and quantity.
    sheet.grd.AddItem(QStringLiteral("Posts\t1\t1\t1"), 1);
    // The editor writes back into the grid of gCaller, so gCaller must be set before the editor is
    // shown.
    gCaller = &sheet;
    auto& e = form<frmEdNos>();
    // The caption names the grid row that OK writes into.
    e.lblSrow.setCaption(QStringLiteral("1"));
    e.txtDesc.setText(QStringLiteral("Posts"));
    e.txtNos.setText(QStringLiteral("1.125"));
    runtime.onModal<frmEdNos>([&](frmEdNos& ed) {
        // The Nos editor has no L box at all.
        EXPECT_EQ(ed.control(QStringLiteral("cmbL")), nullptr);
        click(ed.cmdOK);
    });
    e.showModal();
    EXPECT_EQ(sheet.grd.TextMatrix(1, 0), "Posts");
    EXPECT_EQ(sheet.grd.TextMatrix(1, 1), "1.125");
    // Nos is kept as typed, 1.125, while the quantity is shown rounded to two places, 1.12.
    EXPECT_EQ(sheet.grd.TextMatrix(1, 2), "1.12");
}

TEST_F(RowEditor, AnOpenerWithoutTheGridIsToldAndNothingIsWritten)
{
    auto& sheet = form<frmPWL>();
    gCaller = existing<frmPWL>();
    auto& e = form<frmEdL>();
    // Row 5 is past the sheet's two rows, so OK reports "Subscript out of range" and the editor
    // closes.
    e.lblSrow.setCaption(QStringLiteral("5"));
    e.txtDesc.setText(QStringLiteral("x"));
    e.txtNos.setText(QStringLiteral("-2"));
    e.cmbL.setText(QStringLiteral("3"));
    runtime.onModal<frmEdL>([&](frmEdL& ed) {
        runtime.expectMessage(QStringLiteral("Subscript out of range"));
        click(ed.cmdOK);
        EXPECT_FALSE(ed.loaded());
    });
    e.showModal();
    // The grid still has its header and one empty row, so nothing was written.
    EXPECT_EQ(sheet.grd.Rows(), 2);
}
