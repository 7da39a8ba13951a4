// The row editor of a deduction measured by length and breadth.
#pragma once

#include "sheets/LineEditor.h"

class frmEdLB2 : public sheets::LineEditor {
public:
    frmEdLB2();
};
