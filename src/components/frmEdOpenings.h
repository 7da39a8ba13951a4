// The row editor of an opening line: its description, sizes, frame and shutter; the
// area and the volume are worked out again, the type is kept.
#pragma once

#include "components/PerFloorListEditor.h"

class frmEdOpenings : public components::PerFloorListEditor {
public:
    frmEdOpenings();

    ui::Label Label1;
    ui::TextBox txtDesc;
    ui::Label Label2;
    ui::TextBox txtNos;
    ui::Label Label3;
    ui::TextBox txtL;
    ui::Label Label4;
    ui::ComboBox cmbB;
    ui::Label Label5;
    ui::TextBox txtH;
    ui::Label Label6;
    ui::TextBox txtFL;
    ui::Label Label7;
    ui::TextBox txtFB;
    ui::Label Label8;
    ui::TextBox txtFH;
    ui::Label Label9;
    ui::ComboBox cmbFrame;
    ui::Label Label10;
    ui::ComboBox cmbShutter;

    void fFill();
    void sFill();
    // The wall breadths the openings window offers now.
    void wFill();

protected:
    void designFields() override;
    ui::Control& descBox() override { return txtDesc; }
    QString descText() const override { return txtDesc.Text(); }
    std::vector<Check> checks() override;
    Cells cells() override;
};
