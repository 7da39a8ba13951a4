// The row editor of a deduction measured by length, breadth and height.
#pragma once

#include "sheets/LineEditor.h"

class frmEdLBH2 : public sheets::LineEditor {
public:
    frmEdLBH2();
};
