// The measurement book's sheet of a measured work's dated lines of a length, a breadth and a number.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLB1 : public sheets::GridSheet {
public:
    frmPWLB1();
};
