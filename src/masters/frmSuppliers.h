// The suppliers of materials: a code, a name and contact details.
#pragma once

#include "masters/MasterForm.h"

class frmSuppliers : public PartyMaster {
public:
    frmSuppliers();

    ui::ComboBox cmbSupID;

    void cntFill() { fill(); }

    void cmbSupID_Click() { lookupKey(); }
    void cmbSupID_KeyPress(int& key) { keyPressed(key); }
    void cmbSupID_KeyUp(int& keyCode, int shift) { lookupKey(); }
    void cmbSupID_LostFocus() { lookupKey(); }

protected:
    void openRateList() override;
};
