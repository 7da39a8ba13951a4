// The row editor of a dated material line of a measured work's consumptions, at the
// project's rates where its list holds the item.
#pragma once

#include "rateanalysis/RateRowEditor.h"

class frmRAEdMat1 : public RateRowEditor {
public:
    frmRAEdMat1();
    void matFill() { fillList(); }
};
