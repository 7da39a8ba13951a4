// The engineers: a code, a name and contact details. They cannot be deleted
// from this window.
#pragma once

#include "masters/MasterForm.h"

class frmEngineers : public PartyMaster {
public:
    frmEngineers();

    ui::ComboBox cmbEngID;

    void engFill() { fill(); }

    void cmbEngID_Click() { lookupKey(); }
    void cmbEngID_KeyPress(int& key) { keyPressed(key); }
    void cmbEngID_KeyUp(int& keyCode, int shift) { lookupKey(); }
    void cmbEngID_LostFocus() { lookupKey(); }
};
