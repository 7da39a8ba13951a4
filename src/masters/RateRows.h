// What the rate lists and the rate pickers share about their grid rows.
#pragma once

#include <QString>

namespace db {
class Value;
}
namespace ui {
class FlexGrid;
}

// Removes every row below the titles whose column 0 holds something (each followed
// by an empty row added before the last one while gNewGrid is false); rows without
// one stay, the empty last row among them. The grid keeps one row below its titles.
void clearKeyedRows(ui::FlexGrid& grid);

// A stored figure as the grid shows it: its plain number text, nothing when the
// party has no row.
QString figureText(const db::Value& v);
