// A text box laid over a grid cell, the way the rate lists let the user type figures
// into their grids (the grid itself takes no typing):
// - entering a cell of an edited column gives the box that cell's text, aligned right;
// - a click on such a cell, where the window allows it, lays the box over the cell,
//   shows it and gives it the focus;
// - leaving the cell, scrolling the grid, or the box losing the focus (a click on
//   anything else, the window's buttons included) writes the box's text into the
//   cell and hides the box.
// The window's own handlers call these steps: grd_EnterCell enterCell(), grd_Click
// click(), grd_LeaveCell and grd_Scroll leaveCell(), txt_LostFocus boxLeft(). Its
// txt_KeyPress filters the keys itself.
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

    CellEditor(FlexGrid& grid, TextBox& box, std::vector<int> columns, OpenRule opens);

    void enterCell();
    void click();
    // Writes the text back and hides the box; a box that still has the focus (the
    // grid scrolled under it) hands it to the grid.
    void leaveCell();
    // The same when the focus is already leaving the box.
    void boxLeft();

    // The box is shown over a cell and its text not yet written back.
    bool isOpen() const { return open_; }

private:
    bool edited(int col) const;

    FlexGrid& grid_;
    TextBox& box_;
    std::vector<int> columns_;
    OpenRule opens_;
    bool open_ = false;
    // The cell the box lies over.
    int row_ = 0, col_ = 0;
};

} // namespace ui
