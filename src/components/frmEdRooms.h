// The row editor of a room line; the skirting length follows the length and breadth.
#pragma once

#include "components/PerFloorListEditor.h"

class frmEdRooms : public components::PerFloorListEditor {
public:
    frmEdRooms();

    ui::Label Label1;
    ui::TextBox txtRDesc;
    ui::Label Label2;
    ui::ComboBox cmbFloor;
    ui::Label Label3;
    ui::TextBox txtNos;
    ui::Label Label4;
    ui::TextBox txtL;
    ui::Label Label5;
    ui::TextBox txtB;
    ui::Label Label6;
    ui::ComboBox cmbH;
    ui::Label Label7;
    ui::ComboBox cmbSkirting;
    ui::Label Label8;
    ui::TextBox txtLSkirting;

    void fFill();
    // 2 x L + 2 x B, rounded.
    void skirtingLength();

protected:
    void designFields() override;
    ui::Control& descBox() override { return txtRDesc; }
    QString descText() const override { return txtRDesc.Text(); }
    std::vector<Check> checks() override;
    Cells cells() override;
};
