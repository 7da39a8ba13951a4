// The additional bill's line dialog: a labour of the master or a free item with its
// date, unit, quantity, rate and tax, added before the last row of the opener's grid;
// it stays open for the next line.
#pragma once

#include "core/ui/Controls.h"
#include "core/ui/Form.h"

class frmABInfo : public ui::Form {
public:
    frmABInfo();

    ui::Label Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8;
    ui::Label lblID;
    ui::ComboBox txtDesc;
    ui::CommandButton cmdEl;
    ui::TextBox txtQty;
    ui::ComboBox lblUnit;
    ui::TextBox txtRate;
    ui::TextBox txtTax;
    ui::TextBox lblAmount;
    ui::DatePicker dtpdod;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;

    void matFill();

    void Form_Activate() override;
    void txtDesc_LostFocus();
    void txtRate_Change();
    void cmdEl_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void design() override;

private:
    double amount() const;
};
