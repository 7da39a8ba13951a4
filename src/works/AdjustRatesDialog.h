// The dialogs that raise or lower rates of the rows chosen in a works grid by one
// percentage: the percentage box (the whole numbers from -100 to 100, type-ahead over
// them and then number keys only, so decimals can be typed), the box of the rate
// adjusted or adjusted from, and the Adjust button. Each member lists its rates and
// does the adjustment.
#pragma once

#include "works/ApplyToDialog.h"

namespace works {

class AdjustRatesDialog : public ApplyToDialog {
public:
    ui::Label Label1;
    ui::ComboBox cmbPer;
    ui::Label Label3;
    ui::ComboBox cmbPrice;
    ui::CommandButton cmdAdjust;

    void perFill();
    virtual void adjustRates() = 0;

    void cmbPer_KeyPress(int& key);
    void cmdAdjust_Click();

protected:
    explicit AdjustRatesDialog(const char* name);
    void design() override;
};

} // namespace works
