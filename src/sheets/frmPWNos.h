// The number sheet: a line is a description and its number, whose quantity is the
// number itself. Work 35002 keeps its stored lines and quantity.
#pragma once

#include "sheets/GridSheet.h"

class frmPWNos : public sheets::GridSheet {
public:
    frmPWNos();

    bool linesKept() const override { return workId() == 35002; }
    bool quantityKept() const override { return workId() == 35002; }
};
