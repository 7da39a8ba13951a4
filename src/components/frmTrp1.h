// The strip foundation calculator: a top block, a sloped block and a base block
// stacked. Each time it becomes active it offers the centre-line length of the main
// walls of the floor the project details window shows as the length of all three.
#pragma once

#include "components/VolumeCalculator.h"
#include "components/frmTrp.h"

class frmTrp1 : public components::VolumeCalculator {
public:
    frmTrp1();

    ui::Frame Frame1, Frame2, Frame3; // top, sloped and base portions
    ui::Label Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10, Label11;
    ui::TextBox txtTL, txtTB, txtTH, txtH, txtl1, txtl2, txtb1, txtb2, txtBL, txtBB, txtBH;

    // The lengths from the floor's centre line, the rest 0; nothing when the floor has
    // no row.
    void popCL(long floor);
    void recompute();
    components::Prismoid sloped() const;

protected:
    int designEntries(int top) override;
    Cells cells(bool edit, double total) override;
    void activated() override;
    std::vector<ui::Control*> painted() override { return {&Frame1, &Frame2, &Frame3}; }
};
