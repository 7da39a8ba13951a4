// The row editor of a labour line of the master rate analysis.
#pragma once

#include "rateanalysis/RateRowEditor.h"

class frmRAEdLab : public RateRowEditor {
public:
    frmRAEdLab();
    void labFill() { fillList(); }
};
