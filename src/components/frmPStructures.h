// The openings of a floor: doors, windows and ventilators, each of an opening type,
// with its sizes, the wall it sits in, the area and volume it takes out of that wall,
// its frame and its shutter. Choosing a type fills the entry row from it; every
// change of a size works the area, the volume and the frame length out again.
#pragma once

#include "components/PerFloorList.h"

class frmPStructures : public components::PerFloorList {
public:
    frmPStructures();

    ui::Label Label3;
    ui::ComboBox cmbStructureID;
    ui::CommandButton ElipseConc;
    ui::Label Label4;
    ui::TextBox txtDesc;
    ui::Label Label13;
    ui::ComboBox cmbFrame;
    ui::CommandButton cmdElipse;
    ui::Label Label14;
    ui::ComboBox cmbShutter;
    ui::CommandButton cmdElipse1;
    ui::Label Label5;
    ui::TextBox txtL;
    ui::Label Label6;
    ui::ComboBox cmbB;
    ui::Label Label7;
    ui::TextBox txtH;
    ui::Label Label8;
    ui::TextBox txtNos;
    ui::Label Label9;
    ui::TextBox cmbVolume;
    ui::Label Label10;
    ui::TextBox txtArea;
    ui::Label Label11;  // the frame's heading
    ui::Label Label12;
    ui::TextBox txtFL;
    ui::Label Label15;
    ui::TextBox txtFB;
    ui::Label Label16;
    ui::TextBox txtFH;

    void structFill();
    void fFill();
    void sFill();

    // Area, volume and frame length from the sizes and the type's name.
    void recalculate();
    void cmbStructureID_Click();
    void cmbStructureID_LostFocus() { cmbStructureID_Click(); }
    void ElipseConc_Click();
    void cmdElipse_Click();
    void cmdElipse1_Click();

protected:
    void designEntry() override;
    std::vector<Check> entryChecks() override;
    QString entryLine() override;
    void openEditor(int row) override;
    void memberLoad() override;
    void memberActivate() override;
    void floorLoaded() override;

private:
    // The floor's main-wall and partition-wall breadths; false when it has no row.
    bool wallBreadths(QString& mwb, QString& swb);
};
