// The sheet of lines of L x H x Nos less the deductions; its lines have no breadth.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLHD : public sheets::GridSheet {
public:
    frmPWLHD();
};
