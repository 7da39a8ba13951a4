// The row editor of a dated line measured by length, breadth and height.
#pragma once

#include "sheets/LineEditor.h"

class frmEdLBHMB : public sheets::LineEditor {
public:
    frmEdLBHMB();
};
