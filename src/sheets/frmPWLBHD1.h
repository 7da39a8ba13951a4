// A measured work's dated lines of L x B x H x Nos, less its dated deductions.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLBHD1 : public sheets::GridSheet {
public:
    frmPWLBHD1();
};
