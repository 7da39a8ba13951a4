// The contractors: a code, a name and contact details.
#pragma once

#include "masters/MasterForm.h"

class frmContractors : public PartyMaster {
public:
    frmContractors();

    ui::ComboBox cmbCntID;

    void cntFill() { fill(); }

    void cmbCntID_Click() { lookupKey(); }
    void cmbCntID_KeyPress(int& key) { keyPressed(key); }
    void cmbCntID_KeyUp(int& keyCode, int shift) { lookupKey(); }
    void cmbCntID_LostFocus() { lookupKey(); }

protected:
    void openRateList() override;
};
