// The measurement book's sheet of a measured work's dated lines counted by number.
// Its save replaces the lines of every work, the steel works' painting included.
#pragma once

#include "sheets/GridSheet.h"

class frmPWNos1 : public sheets::GridSheet {
public:
    frmPWNos1();

    bool linesKept() const override { return false; }
};
