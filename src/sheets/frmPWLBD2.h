// The sub-contract sheet of a work's dated lines of a length, a breadth and a
// number, less the openings, kept per contractor.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLBD2 : public sheets::GridSheet {
public:
    frmPWLBD2();
};
