// The row editor of a dated deduction measured by length and height.
#pragma once

#include "sheets/LineEditor.h"

class frmEdLH2MB : public sheets::LineEditor {
public:
    frmEdLH2MB();
};
