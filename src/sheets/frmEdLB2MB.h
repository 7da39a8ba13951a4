// The row editor of a dated deduction measured by length and breadth.
#pragma once

#include "sheets/LineEditor.h"

class frmEdLB2MB : public sheets::LineEditor {
public:
    frmEdLB2MB();
};
