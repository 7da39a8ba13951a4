// Grid-row routines the list windows share: clearing keyed rows, and rate figures as shown.
#pragma once

#include <QString>

namespace db {
class Value;
}
namespace ui {
class FlexGrid;
}

// Removes every row below the titles whose key column holds something (each followed
// by an empty row added before the last one when refillRemoved, by default while
// gNewGrid is false); rows without one stay, the empty last row among them. The grid
// keeps one row below its titles.
void clearKeyedRows(ui::FlexGrid& grid, int keyColumn, bool refillRemoved);
void clearKeyedRows(ui::FlexGrid& grid, int keyColumn = 0);

// Removes the grid's current row when its key column holds something (an empty row
// added before the last one while gNewGrid is false) and says "Deleted."; false,
// saying nothing, when the row holds no key.
bool deleteKeyedRow(ui::FlexGrid& grid, int keyColumn = 0);

// The amounts of a grid's last column added, row by row below the titles, to the
// start text, the running sum kept as its "0.00" text after every row.
QString runningTotal(const ui::FlexGrid& grid, const QString& start);

// A stored figure as the grid shows it: its plain number text, nothing when the
// party has no row.
QString figureText(const db::Value& v);
