// The row editor of a dated line measured by length and breadth.
#pragma once

#include "sheets/LineEditor.h"

class frmEdLBMB : public sheets::LineEditor {
public:
    frmEdLBMB();
};
