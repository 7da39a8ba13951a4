// The machine master: machines with their unit and master rate. Saving one
// re-rates the machine charge of every master work.
#pragma once

#include "masters/MasterForm.h"

class frmMachines : public ResourceMaster {
public:
    frmMachines();

    ui::ComboBox txtUnit;
    ui::TextBox txtWage; // the rate; both resource windows name their value box so

    void macFill() { fill(); }
    // Re-rates every master work from its machine lines at the current rates.
    void rateUpdate();

    void txtUnit_KeyPress(int& key);
    void txtWage_KeyPress(int& key);

protected:
    void rowSaved() override { rateUpdate(); }
};
