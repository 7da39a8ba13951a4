// The suppliers quoting a rate for one material; picking one writes its ID into the
// opener's supplier box.
#pragma once

#include "masters/RatePicker.h"

class frmSRates1 : public RatePicker {
public:
    frmSRates1();

    ui::Label lblMat;
    ui::Label lblMatID;

protected:
    void pickRow(int row) override;
};
