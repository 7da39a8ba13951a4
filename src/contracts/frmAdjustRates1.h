// Raises or lowers a contractor's final rates of the works chosen in the contract
// rates window by one percentage, from the quoted or from the final rates, in one
// transaction; the rates window shows the new rates once this closes.
#pragma once

#include "works/ApplyToDialog.h"

class frmAdjustRates1 : public works::ApplyToDialog {
public:
    frmAdjustRates1();

    ui::Label Label1;
    ui::ComboBox cmbPer;
    ui::Label Label3;
    ui::ComboBox cmbPrice;
    ui::CommandButton cmdAdjust;

    void perFill();
    void adjustRates();

    void Form_Load() override;
    void cmbPer_KeyPress(int& key);
    void cmbPrice_KeyPress(int& key);
    void cmdAdjust_Click();

protected:
    void design() override;
    // The grid of the contract rates window, handed over in gAdjustForm.
    works::WorksGridHost* rowsHost() const override;
};
