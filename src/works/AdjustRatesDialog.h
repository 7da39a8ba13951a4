// The dialogs that raise or lower rates of the rows chosen in a works grid by one
// percentage: the percentage box (the whole numbers from -100 to 100 to pick from, or a
// number typed with number keys only, so decimals can be typed), the box of the rate
// adjusted or adjusted from, and the Adjust button. The adjustment's checks and messages
// are one for all; each member lists its rates and writes them.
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
    // The member's own checks, then the percentage: it must be a number, not below -100.
    // The member's rates are adjusted by it; "Rate Adjusted." when a rate changed, "No rate
    // was changed." otherwise, and the dialog unloads. A refusal or an error is shown with
    // the focus back in the percentage box and the dialog open, every rate as it was.
    void adjustRates();

    void cmbPer_KeyPress(int& key);
    void cmdAdjust_Click();

protected:
    explicit AdjustRatesDialog(const char* name);
    void design() override;

    // Checks of the member's own, made before the percentage's; false: refused, said.
    virtual bool adjustable() { return true; }
    // Sets each chosen rate to itself (or the rate it starts from) times (1 + percent / 100)
    // in one transaction and returns the rows whose rate changed. A new rate the member's
    // window cannot show throws std::overflow_error("Overflow") before anything is written.
    virtual int adjust(double percent) = 0;
};

} // namespace works
