// The material master: materials with their unit, master rate, weight and
// category. Saving one re-rates the material cost of every master work.
#pragma once

#include "masters/MasterForm.h"

class frmMaterials : public ResourceMaster {
public:
    frmMaterials();

    ui::ComboBox txtUnit;
    ui::TextBox txtRate;
    ui::TextBox txtWeight;
    ui::ComboBox cmbCategory;

    void matFill() { fill(); }
    // Re-rates every master work from its material lines at the current rates.
    void rateUpdate();

    void txtUnit_KeyPress(int& key);
    void txtRate_KeyPress(int& key);
    void txtWeight_KeyPress(int& key);
    void cmbCategory_KeyPress(int& key);

protected:
    void rowSaved() override { rateUpdate(); }
};
