// The sub-contract sheet of a work's dated lines of a length, a height and a
// number, less the openings, kept per contractor.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLHD2 : public sheets::GridSheet {
public:
    frmPWLHD2();
};
