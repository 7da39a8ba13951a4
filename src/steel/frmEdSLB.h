// The editor of a line of pieces by length and breadth (list 2).
#pragma once

#include "steel/SteelRowEditor.h"

class frmEdSLB : public steel::SteelRowEditor {
public:
    frmEdSLB();

protected:
    Cells cells(ui::FlexGrid& grid, int row) override;
};
