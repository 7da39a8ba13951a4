// The line dialog of the bill forms: the quantity billed now and its rate for one row
// of the opener's grid, held to the row's balance, written back with its amount and
// the opener's total.
#pragma once

#include "core/ui/Controls.h"
#include "core/ui/Form.h"

class frmSBInfo : public ui::Form {
public:
    frmSBInfo();

    ui::Label Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9;
    ui::Label lblWorkID;
    ui::Label lblWorkName;
    ui::Label lblQM;
    ui::Label lblQB;
    ui::Label lblBalance;
    ui::TextBox txtQty;
    ui::Label lblUnit;
    ui::TextBox txtRate;
    ui::Label lblAmount;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;
    ui::Label lblrow;

    void Form_Activate() override;
    void txtQty_Change();
    void txtRate_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void design() override;

private:
    double amount() const;
};
