// The row editor of a line measured by length and height.
#pragma once

#include "sheets/LineEditor.h"

class frmEdLH : public sheets::LineEditor {
public:
    frmEdLH();
};
