// The grid control: a table of texts whose first rows (row 0, the title row) stay
// fixed at the top, shown in a table view with fixed row heights. The grid keeps
// its cells itself, so the windows read and write them freely, with or without a
// widget; the view only shows them. Nothing is edited inside the grid: a form lays
// a text box over a cell, placed with CellLeft/CellTop/CellWidth/CellHeight.
//
// Rows and columns count from 0, fixed ones included. Row, RowSel, TopRow and the
// other row numbers are positions: inserting or removing rows keeps the numbers
// (clamped to the rows left), not the texts they pointed at.
//
// Events, raised through the dispatcher:
// - a mouse press on a cell below the fixed rows and right of the fixed columns
//   makes it current: focus to the grid (LostFocus of the control left), then
//   LeaveCell (Row and Col still the old cell), EnterCell (the new one), then
//   MouseDown; the release raises Click (left button only) and MouseUp. A press
//   on a fixed cell or outside the cells leaves the current cell; Click and MouseUp
//   still follow. With Shift, or by dragging, the press extends the selection
//   (RowSel, ColSel) instead, without cell events. A double click raises DblClick
//   in place of the second press's MouseDown, and its release MouseUp only;
// - arrow keys, Page Up/Down, Home and End (Ctrl for the first/last row) move the
//   current cell: KeyDown (a handler may zero the key to stop the move), LeaveCell,
//   EnterCell, then Scroll when the move scrolled the grid, then KeyUp. With Shift
//   they move RowSel/ColSel. Hidden (zero-width) columns are passed over;
// - setting Row or Col from code to another value raises LeaveCell and EnterCell
//   the same way (a form sets Col to close its cell editor) and collapses the
//   selection onto the current cell;
// - Scroll follows a scroll by the user (scroll bar, wheel, a key moving the
//   current cell out of view) and setting TopRow; rows added or removed by code
//   move the view without raising it.
#pragma once

#include "core/ui/Controls.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace ui {

// Column alignment: horizontal and vertical, or general (texts left, numbers right).
enum GridAlignment : int {
    gridAlignLeftTop = 0,
    gridAlignLeftCenter = 1,
    gridAlignLeftBottom = 2,
    gridAlignCenterTop = 3,
    gridAlignCenterCenter = 4,
    gridAlignCenterBottom = 5,
    gridAlignRightTop = 6,
    gridAlignRightCenter = 7,
    gridAlignRightBottom = 8,
    gridAlignGeneral = 9,
};

class FlexGrid : public Control {
public:
    FlexGrid();
    ~FlexGrid() override;

    // ---- shape. A new grid has 2 rows, 2 columns, 1 fixed row, no fixed column.
    // A grid laid out in a form's design table takes its caption as FormatString.
    int Rows() const;
    // Grows with empty rows or drops rows at the end; the other cells stay.
    // Fewer rows than FixedRows is an error.
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const;
    void setFixedRows(int rows);
    int FixedCols() const;
    void setFixedCols(int cols);

    // ---- cells (an index outside the grid is error 381)
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The text of the current cell.
    QString Text() const;
    void setText(const QString& text);
    // Inserts a row at index (-1: at the end) whose cells are the tab-separated
    // fields of tabText from column 0 on; fields past the last column are dropped.
    void AddItem(const QString& tabText, int index = -1);
    // As AddItem for each row in turn, the first at index (-1: at the end), but each
    // row's cells given whole (a tab is kept in its cell), and the view told of all the
    // rows in one insertion: a window filling thousands of rows fills in one step.
    void AddItems(const std::vector<QStringList>& rows, int index = -1);
    // Removes a row; the fixed rows and the only row below them cannot be removed.
    void RemoveItem(int index);
    // Empties every cell's text; rows, columns and everything else stay.
    void Clear();
    // "<Left|^Centre|>Right|Plain": one title a column, written into row 0; a
    // leading mark aligns the column (its title included), other titles are
    // centred. Blanks belong to the titles. Text after ";" gives the titles of
    // rows 1, 2 ... in column 0, separated by "|". Sets Cols to the number of
    // titles (Rows grows for row titles) and each titled column's width to fit.
    QString FormatString() const;
    void setFormatString(const QString& format);

    // ---- current cell, selection, scrolling
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    // The other corner of the selection, on either side of Row / Col.
    int RowSel() const;
    void setRowSel(int row);
    int ColSel() const;
    void setColSel(int col);
    // The first row shown below the fixed rows.
    int TopRow() const;
    void setTopRow(int row);

    // ---- columns and rows, in twips. Width 0 hides a column (height 0 a row);
    // its cells stay addressable. A negative value goes back to the default.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    // ---- colours and drawing
    // The area of the control outside the cells.
    Color BackColorBkg() const;
    void setBackColorBkg(Color c);
    // The back colour of the current cell; a cell without a colour of its own
    // shows the grid's BackColor.
    Color CellBackColor() const;
    void setCellBackColor(Color c);
    Color cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, Color c);
    // False stops the view from repainting while a form fills the grid.
    bool Redraw() const;
    void setRedraw(bool on);

    // ---- geometry of the current cell in twips, from the grid control's own top
    // left corner: a text box at (grid Left + CellLeft, grid Top + CellTop) lies
    // over the cell.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;
    // The middle of a cell, twips from the grid's top left (for the test helpers).
    QPoint cellCentre(int row, int col) const;

    Event EnterCell;
    Event LeaveCell;
    Event Click;
    Event DblClick;
    Event Scroll;

    // ---- user input: the desktop adapter and the test helpers enter here
    bool canFocus() const override { return true; }
    // The view turns its own mouse events into the grid's (cells, not pixels).
    bool ownsMouse() const override { return true; }
    void userKey(int keyCode, int shift) override;
    void userChar(int ch) override;
    // A click on the grid without a cell given: on the current cell.
    void userClick() override;
    // A mouse button pressed, released or double-clicked over the cell (row, col)
    // (-1, -1 outside the cells) at x, y twips from the grid's top left.
    void userPress(int row, int col, int button, int shift, float x, float y);
    void userRelease(int row, int col, int button, int shift, float x, float y);
    void userDblClick(int row, int col, int button, int shift, float x, float y);
    // The mouse moved with the buttons held (a mask of vbLeftButton...).
    void userMove(int row, int col, int buttons, int shift, float x, float y);
    // The user scrolled the grid so that topRow is the first row shown.
    void userScroll(int topRow);

protected:
    // The cells are an edit field's surface: BackColor and ForeColor paint them.
    bool editLike() const override { return true; }
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    struct Impl;
    class Model;
    class View;
    class Header;
    class Delegate;
    std::unique_ptr<Impl> d;

    void load() const;
    bool alive() const;
    void scrolledByUser();
    void fire(const Event& e);
    void fireMouse(const MouseEvent& e, int button, int shift, float x, float y);
    // Makes (row, col) current with LeaveCell and EnterCell; false when the form
    // went away meanwhile.
    bool moveCurrent(int row, int col);
    void navigate(int keyCode, int shift);
};

} // namespace ui
