// The floors a project may have, each with the increases of material and labour
// rates that its works take. Floors are added and renamed, never deleted.
#pragma once

#include "masters/MasterForm.h"

class frmSections : public MasterForm {
public:
    frmSections();

    ui::ComboBox cmbSectionID;
    ui::TextBox txtSectionName;
    ui::TextBox txtMargin;
    ui::TextBox txtLMargin;
    ui::CommandButton& cmdOK = cmdSave;
    ui::CommandButton& cmdCancel = cmdExit;

    void sectionFill() { fill(); }

    void cmbSectionID_Click() { lookupKey(); }
    void cmbSectionID_KeyPress(int& key) { keyPressed(key); }
    void cmbSectionID_KeyUp(int& keyCode, int shift) { lookupKey(); }
    void cmbSectionID_LostFocus() { keyLeft(); }
    void txtMargin_KeyPress(int& key);
    void txtLMargin_KeyPress(int& key);
    void cmdOK_Click() { cmdSave_Click(); }
    void cmdCancel_Click() { cmdExit_Click(); }
};
