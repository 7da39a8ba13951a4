// The round member calculator: a cylinder from its radius and height, pi taken as
// 3.14. The row keeps the radius in B and the height in H, so an edit reads them back.
#pragma once

#include "components/VolumeCalculator.h"

class frmCyl : public components::VolumeCalculator {
public:
    frmCyl();

    ui::Label Label1, Label2;
    ui::TextBox txtR, txtH;

    void recompute();

protected:
    int designEntries(int top) override;
    Cells cells(bool edit, double total) override;
};
