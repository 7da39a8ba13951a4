// A text box laid over a grid cell, the way the rate lists let the user type figures
// into their grids (the grid itself takes no typing):
// - entering a cell of an edited column gives the box that cell's text, aligned right;
// - a click on such a cell, where the window allows it, lays the box over the cell,
//   shows it and gives it the focus;
// - leaving the cell, scrolling the grid, or the box losing the focus (a click on
//   anything else, the window's buttons included) writes the box's text into the
//   cell and hides the box; a window that works something out of the cell (a row's
//   product, the totals) is told which cell was written.
// The window's own handlers call these steps: grd_EnterCell enterCell(), grd_Click
// click() (or a menu item's Edit open()), grd_LeaveCell and grd_Scroll leaveCell(),
// txt_LostFocus boxLeft(). Its txt_KeyPress filters the keys itself.
#pragma once

#include <functional>
#include <vector>

namespace ui {

class FlexGrid;
class TextBox;

class CellEditor {
public:
    // Whether a click on the current cell (row, col), in one of the edited columns,
    // opens the editor.
    using OpenRule = std::function<bool(int row, int col)>;
    // Runs after the box's text went back into the cell (row, col).
    using Written = std::function<void(int row, int col)>;

    CellEditor(FlexGrid& grid, TextBox& box, std::vector<int> columns, OpenRule opens, Written written = {});

    void enterCell();
    // Lays the box over the current cell when the open rule allows it.
    void open();
    // A click on the grid: the same as open().
    void click();
    // Writes the text back and hides the box; a box that still has the focus (the
    // grid scrolled under it) hands it to the grid.
    void leaveCell();
    // The same when the focus is already leaving the box.
    void boxLeft();

    // The box is shown over a cell and its text not yet written back.
    bool isOpen() const { return open_; }
    // The row of the cell the box lies over (0 while it is not open).
    int row() const { return open_ ? row_ : 0; }

private:
    bool edited(int col) const;

    FlexGrid& grid_;
    TextBox& box_;
    std::vector<int> columns_;
    OpenRule opens_;
    Written written_;
    bool open_ = false;
    // The cell the box lies over.
    int row_ = 0, col_ = 0;
};

} // namespace ui
