// The measurement book's sheet of a measured work's dated lines of a length, a height and a number.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLH1 : public sheets::GridSheet {
public:
    frmPWLH1();
};
