// The row editor of a labour line of a project work's rate analysis, at the project's rates.
#pragma once

#include "rateanalysis/RateRowEditor.h"

class frmRAEdLab0 : public RateRowEditor {
public:
    frmRAEdLab0();
    void labFill() { fillList(); }
};
