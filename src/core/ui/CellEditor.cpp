/*
 * Keeps one text box laid over one grid cell at a time. open() copies the cell's text into the
 * box, places the box over the cell and focuses it, then records the cell in row_/col_ and sets
 * open_. boxLeft() writes the text back to the recorded cell, hides the box and calls the written
 * callback. leaveCell() does the same and also hands the keys back to the grid. The open_ flag
 * means the text goes back once per opening, whichever path comes first.
 */
#include "core/ui/CellEditor.h"

#include "core/ui/FlexGrid.h"
#include "core/ui/TextBox.h"

#include <algorithm>
#include <utility>

namespace ui {

namespace {
constexpr int kRightAligned = 1;
constexpr int kNarrower = 10; // twips: the box leaves the cell's right grid line showing
}

CellEditor::CellEditor(FlexGrid& grid, TextBox& box, std::vector<int> columns, OpenRule opens, Written written)
    : grid_(grid), box_(box), columns_(std::move(columns)), opens_(std::move(opens)), written_(std::move(written))
{
}

// A column listed twice still counts once.
bool CellEditor::edited(int col) const
{
    return std::find(columns_.begin(), columns_.end(), col) != columns_.end();
}

void CellEditor::enterCell()
{
    // This only preloads the text; the box stays where it is, and stays hidden if it is hidden.
    if (!edited(grid_.Col()))
        return;
    box_.setText(grid_.Text());
    box_.setAlignment(kRightAligned);
}

void CellEditor::click()
{
    open();
}

void CellEditor::open()
{
    const int row = grid_.Row(), col = grid_.Col();
    // Fixed rows, unlisted columns and cells the rule refuses leave the box untouched; an empty
    // rule lets every edited cell open.
    if (row < grid_.FixedRows() || !edited(col) || (opens_ && !opens_(row, col)))
        return;
    box_.setText(grid_.TextMatrix(row, col));
    box_.setAlignment(kRightAligned);
    // Cell positions are relative to the grid, so the grid's own Left and Top are added. For
    // example, grid Left 120 and CellLeft 300 put the box at 420.
    box_.Move(grid_.Left() + grid_.CellLeft(), grid_.Top() + grid_.CellTop(), grid_.CellWidth() - kNarrower,
              grid_.CellHeight());
    box_.setVisible(true);
    box_.ZOrder(0);
    row_ = row;
    col_ = col;
    open_ = true;
    box_.SetFocus();
    // typing replaces the figure rather than running into it
    box_.setSelStart(0);
    box_.setSelLength(int(box_.Text().size()));
}

void CellEditor::boxLeft()
{
    if (!open_)
        return;
    // Cleared first, so whichever of leaveCell and the box's lost-focus handler comes second finds
    // nothing to write.
    open_ = false;
    // Rows or columns may have been removed while the box was open. The text is then dropped, and
    // no callback runs.
    const bool inGrid = row_ < grid_.Rows() && col_ < grid_.Cols();
    if (inGrid)
        grid_.setTextMatrix(row_, col_, box_.Text());
    box_.setVisible(false);
    if (inGrid && written_)
        written_(row_, col_);
}

void CellEditor::leaveCell()
{
    if (!open_)
        return;
    // Read before boxLeft hides the box.
    const bool focused = box_.hasFocus();
    boxLeft();
    // a hidden box must not keep the keys
    if (focused && grid_.focusable())
        grid_.SetFocus();
}

} // namespace ui
