// The labour master: labour categories with their unit and master wage. Saving one
// re-rates the labour charge of every master work.
#pragma once

#include "masters/MasterForm.h"

class frmLabours : public ResourceMaster {
public:
    frmLabours();

    ui::ComboBox txtUnit;
    ui::TextBox txtWage; // any character may be typed into the wage

    void labFill() { fill(); }
    // Re-rates every master work from its labour lines at the current wages.
    void rateUpdate();

    void txtUnit_KeyPress(int& key);

protected:
    void rowSaved() override { rateUpdate(); }
};
