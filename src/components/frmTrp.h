// The footing calculator: a sloped block (a frustum with rectangular top and bottom)
// on a rectangular base block. Some boxes copy their text on into others, so that a
// square footing needs each size typed once.
#pragma once

#include "components/VolumeCalculator.h"

namespace components {

// The sloped block of a footing or strip: its top, bottom and mid-height areas and
// its volume by the prismoidal formula, rounded to two decimals.
struct Prismoid {
    double a1 = 0, a2 = 0, am = 0, volume = 0;
    Prismoid(double l1, double l2, double b1, double b2, double h);
    // "/6(A1+A2+4*Am))", as the descriptions write it after the height.
    QString formula() const;
};

} // namespace components

class frmTrp : public components::VolumeCalculator {
public:
    frmTrp();

    ui::Label Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8;
    ui::TextBox txtH, txtl1, txtl2, txtb1, txtb2, txtBL, txtBB, txtBH;

    void recompute();
    components::Prismoid sloped() const;

protected:
    int designEntries(int top) override;
    Cells cells(bool edit, double total) override;
};
