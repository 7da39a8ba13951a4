// A measured work's dated lines of L x B x Nos, less its dated deductions; the breadth boxes are the H boxes.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLBD1 : public sheets::GridSheet {
public:
    frmPWLBD1();
};
