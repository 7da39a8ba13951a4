// The row editor of a line measured by length, breadth and height.
#pragma once

#include "sheets/LineEditor.h"

class frmEdLBH : public sheets::LineEditor {
public:
    frmEdLBH();
};
