// The row editor of a line counted by number: its quantity is its Nos.
#pragma once

#include "sheets/LineEditor.h"

class frmEdNos : public sheets::LineEditor {
public:
    frmEdNos();
};
