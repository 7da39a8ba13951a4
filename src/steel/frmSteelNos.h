// The bar count calculator: the number of bars over a span at a spacing. The
// member's length and breadth less 0.1 are offered as spans; OK hands the number to
// the bar schedule's number box.
#pragma once

#include "core/ui/Controls.h"

class frmSteelNos : public ui::Form {
public:
    frmSteelNos();

    ui::Label Label1;
    ui::ComboBox cmbSpan;
    ui::Label Label2;
    ui::ComboBox cmbSpacing;
    ui::Label Label3;
    ui::TextBox txtNos;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;

    void Form_Activate() override;
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void design() override;

private:
    void compute();
};
