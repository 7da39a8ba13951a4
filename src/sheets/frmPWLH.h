// The sheet of wall areas: lines of H x L x Nos, taken from the floor's masonry items
// or openings or typed; its total is the quantity.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLH : public sheets::GridSheet {
public:
    frmPWLH();
};
