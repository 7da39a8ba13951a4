// The sub-contract sheet of a work's dated lines of a length, a breadth, a height and a
// number, less the openings, kept per contractor.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLBHD2 : public sheets::GridSheet {
public:
    frmPWLBHD2();
};
