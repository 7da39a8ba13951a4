// The row editors of the measurement sheets: a dialog that edits one line of a grid
// of the sheet that opened it (gCaller), checks it, writes the line back with its
// quantity worked out again and closes. It never touches the database: the line is
// stored by the sheet's Save. The sheet sets lblSrow to the row and the boxes to the
// row's cells. Each member says which grid it writes and which sizes a line has.
#pragma once

#include "core/ui/Controls.h"

#include <QString>

namespace sheets {

class LineEditor : public ui::Form {
public:
    ui::Label Label1;
    ui::TextBox txtDesc;
    ui::Label Label2;
    ui::TextBox txtNos;
    ui::Label Label3;
    ui::ComboBox cmbL;
    ui::Label Label4;
    ui::ComboBox cmbB;
    ui::Label Label5;
    ui::ComboBox cmbH;
    ui::Label Label6;
    ui::DatePicker dtpdom; // the line's date, for grids whose lines have one
    ui::Label lblSrow; // the grid row being edited
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;

    void Form_Activate() override;
    void cmdOK_Click();
    void cmdCancel_Click();

    // The sizes of a line, in column order after its Nos: "L", "LB", "LH", "LBH" or
    // "" (a number line, whose quantity is its Nos).
    const QString& sizes() const { return cfg_.sizes; }
    bool dated() const { return cfg_.dated; }
    ui::ComboBox* sizeBox(QChar size);

protected:
    struct Config {
        QString grid = QStringLiteral("grd"); // the caller's grid it writes
        QString sizes;
        // The line begins with its date.
        bool dated = false;
    };
    LineEditor(const char* name, Config config);
    void design() override;

private:
    Config cfg_;
};

} // namespace sheets
