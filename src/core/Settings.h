// The settings row of the data file (table cnt, one row that every data file
// carries): the eleven report options, the background colour and the company texts,
// and the shared variables they are copied into.
#pragma once

#include "core/ui/Constants.h"

#include <QString>

#include <array>

namespace db {
class Recordset;
class Value;
}

namespace settings {

// A report option: its column and the shared variable that holds it.
struct OptionColumn {
    const char* column;
    bool* variable;
};
// The eleven report options in the order the options window writes them
// (bgClr is written between LH and noLines).
const std::array<OptionColumn, 11>& reportOptions();

// A company text: its column (stored scrambled) and its shared variable (plain).
struct TextColumn {
    const char* column;
    QString* variable;
};
// lisensedTo, ph1 to ph4, pf1, pf2.
const std::array<TextColumn, 7>& companyTexts();

// bgClr as a colour: the 32-bit number as stored; Null (or no number) gives the
// button face, the colour windows have before the row is read.
ui::Color colourFromValue(const db::Value& bgClr);
// A colour as bgClr and the options window write it: a signed 32-bit decimal.
QString colourText(ui::Color c);
// The colour a decimal text stands for, read as a 32-bit whole number; false when the
// text is not a whole number.
bool colourFromText(const QString& text, ui::Color& out);

// A column of the row as plain text: Null gives an empty text.
QString text(const db::Recordset& row, const char* column);
// A company text column decoded (Null gives an empty text).
QString plainText(const db::Recordset& row, const char* column);

// Opens the settings row on gConn (the table by its name); raises an error when the
// data file holds no row.
void openRow(db::Recordset& rs);

// Copies the options, the background colour and the company texts of the row into
// the shared variables. Every value is read before any variable changes.
void loadIntoGlobals(const db::Recordset& row);
// Reads the settings row of the open data file into the shared variables.
void readSettings();

// The background picture of the main window: "img.jpg" in the data home. Its
// presence is the setting.
QString backgroundPicturePath();

} // namespace settings
