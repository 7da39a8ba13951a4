// The row editor of a material line of a project work's rate analysis, at the project's rates.
#pragma once

#include "rateanalysis/RateRowEditor.h"

class frmRAEdMat0 : public RateRowEditor {
public:
    frmRAEdMat0();
    void matFill() { fillList(); }
};
