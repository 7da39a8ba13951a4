// The row editor of a length line.
#pragma once

#include "sheets/LineEditor.h"

class frmEdL : public sheets::LineEditor {
public:
    frmEdL();
};
