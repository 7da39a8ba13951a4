// The sub-contract sheet of a work's dated lines of a length, a height and a number, kept per contractor.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLH2 : public sheets::GridSheet {
public:
    frmPWLH2();
};
