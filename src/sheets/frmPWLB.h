// The sheet of areas: lines of L x B x Nos, taken from the floor's masonry items,
// rooms, ceilings or roof members or typed; its total is the quantity.
#pragma once

#include "sheets/GridSheet.h"

class frmPWLB : public sheets::GridSheet {
public:
    frmPWLB();
};
