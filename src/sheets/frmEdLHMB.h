// The row editor of a dated line measured by length and height.
#pragma once

#include "sheets/LineEditor.h"

class frmEdLHMB : public sheets::LineEditor {
public:
    frmEdLHMB();
};
