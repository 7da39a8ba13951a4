// A supplier's rate and tax for each material, all materials or one category's.
#pragma once

#include "masters/RateListForm.h"

class frmSRates : public RateListForm {
public:
    frmSRates();

    ui::Label Label2;
    ui::ComboBox cmbCategory;

    // Reloads the category list: every category the materials carry.
    void catFill();

    void cmbCategory_Click();
    void cmbCategory_Change();
    void cmbCategory_KeyPress(int& key);

protected:
    Selection selection() const override;
    void filtersFill() override { catFill(); }
};
