// The rooms of a floor: each room's size, number alike, finish, PCC height and
// skirting. The skirting length follows the length and breadth as they are typed.
#pragma once

#include "components/PerFloorList.h"

class frmPRooms : public components::PerFloorList {
public:
    frmPRooms();

    ui::Label Label3;
    ui::ComboBox txtRDesc;
    ui::Label Label4;
    ui::ComboBox cmbFloor;
    ui::CommandButton cmdElipse;
    ui::Label Label5;
    ui::TextBox txtL;
    ui::Label Label6;
    ui::TextBox txtb;
    ui::Label Label7;
    ui::TextBox txtNos;
    ui::Label Label8;
    ui::ComboBox cmbH;
    ui::Label Label9;
    ui::ComboBox cmbSkirting;
    ui::Label Label10;
    ui::TextBox txtLSkirting;

    void fFill();

    // 2 x L + 2 x B, whatever the number of rooms.
    void skirtingLength();
    void cmdElipse_Click();

protected:
    void designEntry() override;
    std::vector<Check> entryChecks() override;
    QString entryLine() override;
    void entryAdded() override;
    void openEditor(int row) override;
    void memberLoad() override;
    void memberActivate() override;
};
