// The row editor of a dated line measured by length.
#pragma once

#include "sheets/LineEditor.h"

class frmEdLMB : public sheets::LineEditor {
public:
    frmEdLMB();
};
