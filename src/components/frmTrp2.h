// The sloped roof slab calculator: one plane piece of a sloped roof, a triangle (by
// base and altitude, or by its three sides) or a trapezoid, times the slab thickness.
// The shape picked sets the boxes' labels and the formula; the shape text at OK sets
// the cells written.
#pragma once

#include "components/VolumeCalculator.h"

class frmTrp2 : public components::VolumeCalculator {
public:
    frmTrp2();

    ui::Label Label1;
    ui::ComboBox Combo1; // the shape
    ui::Frame Frame1;    // its caption names the shape the formula follows
    ui::Label lbla, lblb, lblc, lblH;
    ui::TextBox txta, txtb, txtc;
    ui::ComboBox cmbH; // the thickness

    void Form_Load() override;
    void Combo1_Click();
    // The volume of one piece by the shape of Frame1's caption.
    void calcVol();

protected:
    int designEntries(int top) override;
    Cells cells(bool edit, double total) override;
    std::vector<ui::Control*> painted() override { return {&Frame1}; }

private:
    void layout(const QString& shape);
};
