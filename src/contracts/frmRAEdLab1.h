// The row editor of a dated labour line of a measured work's consumptions, at the
// project's rates where its list holds the item.
#pragma once

#include "rateanalysis/RateRowEditor.h"

class frmRAEdLab1 : public RateRowEditor {
public:
    frmRAEdLab1();
    void labFill() { fillList(); }
};
