// The tiled walls of a floor: wall surfaces with a tiled or other finish. The
// description list offers the walls and the floor's concrete members from type 400
// up; picking a member presets the sizes, a staircase's both sides.
#pragma once

#include "components/PerFloorList.h"

class frmPTWalls : public components::PerFloorList {
public:
    frmPTWalls();

    ui::Label Label3;
    ui::ComboBox txtWDesc;
    ui::Label Label4;
    ui::TextBox txtL;
    ui::Label Label5;
    ui::TextBox txtH;
    ui::Label Label6;
    ui::TextBox txtNos;
    ui::Label Label7;
    ui::ComboBox cmbTiles;

    void fFill();
    void wallFill();
    void txtWDesc_Click();

protected:
    void designEntry() override;
    std::vector<Check> entryChecks() override;
    QString entryLine() override;
    void entryAdded() override;
    void openEditor(int row) override;
    void memberLoad() override { fFill(); }
    void floorChosen() override;
};
