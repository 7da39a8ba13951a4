// The row editor of a dated line counted by number: its quantity is its Nos.
#pragma once

#include "sheets/LineEditor.h"

class frmEdNosMB : public sheets::LineEditor {
public:
    frmEdNosMB();
};
