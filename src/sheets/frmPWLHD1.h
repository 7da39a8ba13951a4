// A measured work's dated lines of L x H x Nos, less its dated deductions.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLHD1 : public sheets::GridSheet {
public:
    frmPWLHD1();
};
