// The sheet of lines of L x B x H x Nos less the deductions for openings and members.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLBHD : public sheets::GridSheet {
public:
    frmPWLBHD();
};
