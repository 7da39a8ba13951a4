// The contractors quoting for one work; picking one writes its item rate, labour rate
// and ID into the opener.
#pragma once

#include "masters/RatePicker.h"

class frmCRates1 : public RatePicker {
public:
    frmCRates1();

    ui::Label lblWork;
    ui::Label lblWorkID;

protected:
    void pickRow(int row) override;
};
