// Sets the four percentage charges of every work of one work type, or of every
// work, at once, then re-rates the whole master schedule from the parts each work
// stores.
#pragma once

#include "core/ui/Controls.h"

class frmRatesPer : public ui::Form {
public:
    frmRatesPer();

    ui::Label Label1;
    ui::ComboBox cmbTypeID;
    ui::Label Label2;
    ui::TextBox txtMac;
    ui::Label Label3;
    ui::TextBox txtContigencies;
    ui::Label Label4;
    ui::TextBox txtWater;
    ui::Label Label5;
    ui::TextBox txtOH;
    ui::CommandButton cmdSave;
    ui::CommandButton cmdExit;

    // The work types by name, with "All Items" in its sorted place.
    void typeFill();
    // Every work's net cost, charges and total from its stored parts.
    void rateUpdate();

    void Form_Load() override;
    void Form_Activate() override;
    void cmbTypeID_KeyPress(int& key);
    void cmdSave_Click();
    void cmdExit_Click();

protected:
    void design() override;
};
