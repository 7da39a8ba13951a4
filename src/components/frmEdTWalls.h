// The row editor of a tiled wall line.
#pragma once

#include "components/PerFloorListEditor.h"

// Edits one tiled-wall row; the area is worked out from the height, length and Nos.
class frmEdTWalls : public components::PerFloorListEditor {
public:
    frmEdTWalls();

    ui::Label Label1;
    ui::TextBox txtWDesc;
    ui::Label Label2;
    ui::ComboBox cmbTiles;
    ui::Label Label3;
    ui::TextBox txtNos;
    ui::Label Label4;
    ui::TextBox txtL;
    ui::Label Label5;
    ui::TextBox txtH;

    // Loads the tile types from the flooring names.
    void fFill();

protected:
    void designFields() override;
    ui::Control& descBox() override { return txtWDesc; }
    QString descText() const override { return txtWDesc.Text(); }
    std::vector<Check> checks() override;
    Cells cells() override;
};
