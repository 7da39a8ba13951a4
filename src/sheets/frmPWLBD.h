// The sheet of lines of L x B x Nos less the deductions; its lines have no height.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLBD : public sheets::GridSheet {
public:
    frmPWLBD();
};
