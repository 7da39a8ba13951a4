// The sub-contract sheet of a work's dated lines of a length, a breadth, a height and a number, kept per contractor.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLBH2 : public sheets::GridSheet {
public:
    frmPWLBH2();
};
