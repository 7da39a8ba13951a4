// A measured work's dated lines of L x B x H x Nos, without deductions; its total is the net.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLBH1 : public sheets::GridSheet {
public:
    frmPWLBH1();
};
