// The sub-contract sheet of a work's dated lines of a length, a breadth and a number, kept per contractor.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLB2 : public sheets::GridSheet {
public:
    frmPWLB2();
};
