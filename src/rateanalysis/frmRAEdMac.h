// The row editor of a machine line of the master rate analysis.
#pragma once

#include "rateanalysis/RateRowEditor.h"

class frmRAEdMac : public RateRowEditor {
public:
    frmRAEdMac();
    void macFill() { fillList(); }
};
