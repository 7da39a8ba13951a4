// The editor of a line of bars by length (list 1): its bar chosen from the bars of
// [Metals], with the bar's unit weight, the length and the number.
#pragma once

#include "steel/SteelRowEditor.h"

class frmEdSL : public steel::SteelRowEditor {
public:
    frmEdSL();

    void matFill();
    void Form_Load() override;
    void Form_Activate() override;
    void cmbMaterials_Click();

protected:
    Cells cells(ui::FlexGrid& grid, int row) override;

private:
    // The line's own bar is being shown: its description stays the line's.
    bool showingLine_ = false;
};
