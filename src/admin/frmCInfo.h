// The company information window: the organisation name and the page header and
// footer lines of the reports, stored scrambled in the settings row.
#pragma once

#include "core/ui/Controls.h"

#include <array>

class frmCInfo : public ui::Form {
public:
    frmCInfo();

    ui::Label Label1;
    ui::TextBox txtLTo;
    ui::Label Label2;
    ui::TextBox txtH1;
    ui::Label Label3;
    ui::TextBox txtH2;
    ui::Label Label4;
    ui::TextBox txtH3;
    ui::Label Label5;
    ui::TextBox txtH4;
    ui::Label Label6;
    ui::TextBox txtF1;
    ui::Label Label7;
    ui::TextBox txtF2;
    ui::CommandButton cmdSave;
    ui::CommandButton cmdExit;

    void Form_Activate() override;
    void cmdSave_Click();
    void cmdExit_Click();

protected:
    void design() override;

private:
    // The boxes in the order of the company texts (lisensedTo, ph1..ph4, pf1, pf2).
    std::array<ui::TextBox*, 7> textBoxes();
};
