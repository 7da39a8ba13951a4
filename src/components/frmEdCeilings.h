// The row editor of a ceiling line.
#pragma once

#include "components/PerFloorListEditor.h"

class frmEdCeilings : public components::PerFloorListEditor {
public:
    frmEdCeilings();

    ui::Label Label1;
    ui::TextBox txtCDesc;
    ui::Label Label2;
    ui::TextBox txtNos;
    ui::Label Label3;
    ui::TextBox txtL;
    ui::Label Label4;
    ui::TextBox txtB;

protected:
    void designFields() override;
    // Ceiling description box: it takes the focus when the description is blank. Its text,
    // returned below, is what gets compared against column 0 of the other lines.
    ui::Control& descBox() override { return txtCDesc; }
    QString descText() const override { return txtCDesc.Text(); }
    std::vector<Check> checks() override;
    Cells cells() override;
};
