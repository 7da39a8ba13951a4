// The bar length calculator: the cutting length of one bar of the bar schedule's
// member from a span, the laps a bar longer than 12 m needs, hooks and cranks. The
// member's own sizes less 0.1 are offered as spans; OK hands the length to the bar
// schedule's length box.
#pragma once

#include "core/ui/Controls.h"

class frmSteelL : public ui::Form {
public:
    frmSteelL();

    ui::Label Label1;
    ui::ComboBox cmbSpan;
    ui::CheckBox chkHooked;
    ui::CheckBox chkCr;
    ui::OptionButton opt1;
    ui::OptionButton opt2;
    ui::Label Label2;
    ui::TextBox txtD;
    ui::Label Label3;
    ui::TextBox txtL;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;

    void Form_Activate() override;
    void cmdOK_Click();
    void cmdCancel_Click();
    void chkCr_Click();

    // The bar's diameter in metres and the length added for laps, as last worked out.
    double barDia() const { return barDia_; }
    double lapLength() const { return lapLength_; }

    // The diameter in millimetres a bar's description gives: the number that ends it,
    // before a unit of letters that may follow ("TOR 12 MM", "TOR 12MM": 12); 0 when
    // there is none.
    static double diameterOf(const QString& description);

protected:
    void design() override;

private:
    void compute();
    double barDia_ = 0;
    double lapLength_ = 0;
};
