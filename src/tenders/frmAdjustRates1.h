// Raises or lowers a contractor's final rates of the works chosen in the contract
// rates window by one percentage, from the quoted or from the final rates, in one
// transaction; the rates window shows the new rates once this closes.
#pragma once

#include "works/AdjustRatesDialog.h"

class frmAdjustRates1 : public works::AdjustRatesDialog {
public:
    frmAdjustRates1();

    void Form_Load() override;
    void cmbPrice_KeyPress(int& key);

protected:
    // The grid of the contract rates window, handed over in gAdjustForm.
    works::WorksGridHost* rowsHost() const override;
    // The contractor's final rates of the chosen works of the rates window's floor.
    int adjust(double percent) override;
};
