// The measurement book's sheet of a measured work's dated lines of a length times a number.
#pragma once

#include "sheets/GridSheet.h"

class frmPWL1 : public sheets::GridSheet {
public:
    frmPWL1();
};
