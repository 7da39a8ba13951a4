// The row editor of a dated machine line of a measured work's consumptions, at the
// project's rates where its list holds the item.
#pragma once

#include "rateanalysis/RateRowEditor.h"

class frmRAEdMac1 : public RateRowEditor {
public:
    frmRAEdMac1();
    void macFill() { fillList(); }
};
