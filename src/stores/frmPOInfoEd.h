// Changes one line of the purchase order being prepared: its material among those the
// order's supplier quotes, specification, quantity, required date, rate and tax. A new
// material brings its own figures but leaves the quantity, rate, tax and amount.
#pragma once

#include "stores/MaterialLine.h"

class frmPOInfoEd : public stores::MaterialLine {
public:
    frmPOInfoEd();

protected:
    void design() override;
};
