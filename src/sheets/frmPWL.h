// The length sheet: lines of Nos x L; an add clears its boxes, Insert puts a line at the current row.
#pragma once

#include "sheets/GridSheet.h"

class frmPWL : public sheets::GridSheet {
public:
    frmPWL();
};
