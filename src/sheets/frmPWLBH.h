// The sheet of lines of L x B x H x Nos, without deductions; its total is the quantity.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLBH : public sheets::GridSheet {
public:
    frmPWLBH();
};
