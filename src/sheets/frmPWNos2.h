// The sub-contract sheet of a work's dated lines counted by number, kept per contractor.
#pragma once

#include "sheets/GridSheet.h"

class frmPWNos2 : public sheets::GridSheet {
public:
    frmPWNos2();

    // The save replaces the lines of every work, the steel works' painting included.
    bool linesKept() const override { return false; }
};
