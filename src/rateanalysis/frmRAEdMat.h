// The row editor of a material line of the master rate analysis.
#pragma once

#include "rateanalysis/RateRowEditor.h"

class frmRAEdMat : public RateRowEditor {
public:
    frmRAEdMat();
    void matFill() { fillList(); }
};
