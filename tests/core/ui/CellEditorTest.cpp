// The text box laid over a grid cell: opened by a click or by a menu's Edit, written
// back into the cell it lies over when the cell is left, the grid scrolls or the box
// loses the focus, and the window told which cell it wrote so it can work out what
// follows from it.
#include "support/ui/GridHelpers.h"
#include "support/ui/UiTest.h"

#include "core/ui/CellEditor.h"
#include "core/ui/FlexGrid.h"

#include <QStringList>

using namespace ui;

namespace {

// Pieces of a length and a count; column 2 is their product, worked out by the
// window after each edit.
class frmCells : public Form {
public:
    frmCells()
        : Form("frmCells"),
          editor(grd, txt, {0, 1}, [this](int row, int) { return !grd.TextMatrix(row, 0).isEmpty(); },
                 [this](int row, int col) {
                     written << QStringLiteral("%1,%2").arg(row).arg(col);
                     grd.setTextMatrix(row, 2, QString::number(grd.TextMatrix(row, 0).toDouble()
                                                               * grd.TextMatrix(row, 1).toDouble()));
                 })
    {
        grd.EnterCell = [this] { editor.enterCell(); };
        grd.LeaveCell = [this] { editor.leaveCell(); };
        grd.Click = [this] { editor.click(); };
        grd.Scroll = [this] { editor.leaveCell(); };
        txt.LostFocus = [this] { editor.boxLeft(); };
    }

    FlexGrid grd;
    TextBox txt;
    CommandButton cmdOK;
    CellEditor editor;
    QStringList written;

protected:
    void design() override
    {
        build({
            {grd, "grd", "Length|Nos|Product", {120, 120, 4000, 1200}, 0},
            {cmdOK, "cmdOK", "&OK", {120, 1500, 1200, 375}, 1},
            {txt, "txt", {}, {120, 120, 1000, 285}, 2, Hidden},
        });
        setClientSize(4400, 2100);
    }
};

class CellEditing : public UiTest {
protected:
    frmCells& fresh()
    {
        auto& f = form<frmCells>();
        f.Show();
        f.written.clear();
        for (int i = 1; i <= 8; ++i)
            f.grd.AddItem(QStringLiteral("%1\t2\t%2").arg(i).arg(i * 2), f.grd.Rows() - 1);
        return f;
    }
};

} // namespace

TEST_F(CellEditing, AMenusEditOpensTheBoxOverTheCurrentCellAndLeavingItWorksTheRowOut)
{
    auto& f = fresh();
    f.grd.setRow(3); // the current cell moves without a click
    f.grd.setCol(1);
    EXPECT_FALSE(f.txt.Visible());
    f.editor.open(); // the menu item "Edit"
    ASSERT_TRUE(f.editor.isOpen());
    EXPECT_EQ(f.editor.row(), 3);
    EXPECT_TRUE(f.txt.Visible());
    EXPECT_TRUE(f.txt.hasFocus());
    EXPECT_EQ(f.txt.Text(), "2");
    EXPECT_EQ(f.txt.Left(), f.grd.Left() + f.grd.CellLeft());
    EXPECT_EQ(f.txt.Top(), f.grd.Top() + f.grd.CellTop());
    typeHere(f, "5");
    click(f.cmdOK); // the box loses the focus
    EXPECT_FALSE(f.txt.Visible());
    EXPECT_FALSE(f.editor.isOpen());
    EXPECT_EQ(f.editor.row(), 0);
    EXPECT_EQ(f.grd.TextMatrix(3, 1), "5");
    EXPECT_EQ(f.grd.TextMatrix(3, 2), "15");
    EXPECT_EQ(f.written, QStringList({"3,1"}));
}

TEST_F(CellEditing, TheTextGoesIntoTheCellTheBoxLayOverWhicheverWayItIsLeft)
{
    struct Case {
        const char* how;
        std::function<void(frmCells&)> leave;
    };
    const Case cases[] = {
        {"a click on a cell not edited", [](frmCells& f) { clickCell(f.grd, 6, 2); }},
        {"the grid scrolled", [](frmCells& f) { scrollGrid(f.grd, 4); }},
        {"a button clicked", [](frmCells& f) { click(f.cmdOK); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto& f = fresh();
        clickCell(f.grd, 2, 0);
        ASSERT_TRUE(f.editor.isOpen());
        typeHere(f, "7");
        c.leave(f);
        EXPECT_FALSE(f.editor.isOpen());
        EXPECT_FALSE(f.txt.Visible());
        EXPECT_EQ(f.grd.TextMatrix(2, 0), "7");
        EXPECT_EQ(f.grd.TextMatrix(2, 2), "14");
        EXPECT_EQ(f.grd.TextMatrix(6, 0), "6");
        EXPECT_EQ(f.written, QStringList({"2,0"}));
        f.Unload();
    }
}

TEST_F(CellEditing, NothingOpensOnARowTheRuleRefusesOrAColumnNotEditedAndNothingIsWrittenThen)
{
    auto& f = fresh();
    const int empty = f.grd.Rows() - 1;
    for (auto [row, col] : {std::pair{empty, 0}, std::pair{2, 2}}) {
        clickCell(f.grd, row, col);
        EXPECT_FALSE(f.editor.isOpen());
        f.editor.open();
        EXPECT_FALSE(f.editor.isOpen());
        EXPECT_FALSE(f.txt.Visible());
    }
    // moving through the cells without opening the box writes nothing back
    f.grd.setRow(1);
    f.grd.setCol(0);
    f.grd.setRow(4);
    f.grd.setCol(1);
    f.editor.boxLeft();
    EXPECT_TRUE(f.written.isEmpty());
    EXPECT_EQ(f.grd.TextMatrix(1, 0), "1");
}
