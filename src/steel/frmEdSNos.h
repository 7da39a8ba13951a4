// The editor of a line of pieces by number (list 3).
#pragma once

#include "steel/SteelRowEditor.h"

class frmEdSNos : public steel::SteelRowEditor {
public:
    frmEdSNos();

protected:
    Cells cells(ui::FlexGrid& grid, int row) override;
};
