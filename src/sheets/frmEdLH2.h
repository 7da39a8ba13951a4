// The row editor of a deduction measured by length and height.
#pragma once

#include "sheets/LineEditor.h"

class frmEdLH2 : public sheets::LineEditor {
public:
    frmEdLH2();
};
