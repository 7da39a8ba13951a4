// The row editor of a machine line of a project work's rate analysis, at the project's rates.
#pragma once

#include "rateanalysis/RateRowEditor.h"

class frmRAEdMac0 : public RateRowEditor {
public:
    frmRAEdMac0();
    void macFill() { fillList(); }
};
