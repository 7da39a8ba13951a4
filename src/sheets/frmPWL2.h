// The sub-contract sheet of a work's dated lines of a length times a number, kept per contractor.
#pragma once

#include "sheets/GridSheet.h"

class frmPWL2 : public sheets::GridSheet {
public:
    frmPWL2();
};
