// The project groups: a code typed in capitals, a name and a description. Groups
// are added and renamed, never deleted.
#pragma once

#include "masters/MasterForm.h"

class frmPG : public MasterForm {
public:
    frmPG();

    ui::ComboBox cmbPGID;
    ui::TextBox txtName;
    ui::TextBox txtDesc;

    void pgFill() { fill(); }

    void cmbPGID_Click() { lookupKey(); }
    void cmbPGID_KeyPress(int& key) { keyPressed(key); }
    void cmbPGID_KeyUp(int& keyCode, int shift) { lookupKey(); }
    void cmbPGID_LostFocus() { lookupKey(); }
};
