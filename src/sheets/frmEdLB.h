// The row editor of a line measured by length and breadth.
#pragma once

#include "sheets/LineEditor.h"

class frmEdLB : public sheets::LineEditor {
public:
    frmEdLB();
};
