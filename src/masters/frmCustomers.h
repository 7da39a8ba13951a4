// The clients: a code, a name and contact details.
#pragma once

#include "masters/MasterForm.h"

class frmCustomers : public PartyMaster {
public:
    frmCustomers();

    ui::ComboBox cmbCustID;

    void custFill() { fill(); }

    void cmbCustID_Click() { lookupKey(); }
    void cmbCustID_KeyPress(int& key) { keyPressed(key); }
    void cmbCustID_KeyUp(int& keyCode, int shift) { lookupKey(); }
    void cmbCustID_LostFocus() { lookupKey(); }
};
