// The metal master: steel bars and sections with their unit, rate, weight,
// perimeter and sectional area per unit length, and a category.
#pragma once

#include "masters/MasterForm.h"

class frmMetals : public ResourceMaster {
public:
    frmMetals();

    ui::ComboBox txtUnit;
    ui::TextBox txtRate;
    ui::TextBox txtWeight;
    ui::TextBox txtPerimeter;
    ui::TextBox txtSecArea;
    ui::ComboBox cmbCategory;

    void matFill() { fill(); }

    void txtUnit_KeyPress(int& key);
    void txtRate_KeyPress(int& key);
    void txtWeight_KeyPress(int& key);
    void txtPerimeter_KeyPress(int& key);
    void txtSecArea_KeyPress(int& key);
    void cmbCategory_KeyPress(int& key);
};
