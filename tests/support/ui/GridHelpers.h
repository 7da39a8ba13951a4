// Driving a grid as a user does: a click or a double click on a cell, a drag over
// cells, the scroll bar. Each enters the grid's user paths with the cell's middle
// as the mouse position, as the desktop adapter does for a real mouse. And reading
// what it lists.
#pragma once

#include "core/ui/FlexGrid.h"

#include <QStringList>

namespace ui {

// Press and release over a cell. row and col -1 press beside the cells.
void clickCell(FlexGrid& g, int row, int col, int button = vbLeftButton, int shift = 0);
// A double click: press, release, the second press (DblClick), release.
void dblClickCell(FlexGrid& g, int row, int col);
// Press on one cell, move to another with the left button held, release there:
// Row and Col stay at the first cell, RowSel and ColSel go to the second.
void dragCells(FlexGrid& g, int fromRow, int fromCol, int toRow, int toCol);
// The scroll bar moved so that topRow is the first row shown below the fixed rows.
void scrollGrid(FlexGrid& g, int topRow);

// The rows below the titles whose first cell holds something, each row's cells
// joined by '|'.
QStringList keyedRows(const FlexGrid& g);

} // namespace ui
