// The row editor of a dated deduction measured by length, breadth and height.
#pragma once

#include "sheets/LineEditor.h"

class frmEdLBH2MB : public sheets::LineEditor {
public:
    frmEdLBH2MB();
};
