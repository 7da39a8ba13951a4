// The contractor a tender's bill of quantities is sent to: a contractor picked by code
// shows its contact details, and with the date the quote is due they head the bill that
// "&Tender" shows for the tender of the window that issues tenders.
#pragma once

#include "core/ui/Controls.h"
#include "core/ui/Form.h"

class frmContractors1 : public ui::Form {
public:
    frmContractors1();

    ui::Label Label1;
    ui::ComboBox cmbCntID;
    ui::Label Label2;
    ui::TextBox txtContactName;
    ui::Label Label3;
    ui::TextBox txtAddress;
    ui::Label Label4;
    ui::TextBox txtCity;
    ui::Label Label5;
    ui::TextBox txtPin;
    ui::Label Label6;
    ui::TextBox txtPhone;
    ui::Label Label7;
    ui::DatePicker dtpdue;
    ui::CommandButton cmdSave;
    ui::CommandButton cmdExit;

    // Every contractor's code, the list sorting them.
    void cntFill();

    void Form_Load() override;
    void Form_Activate() override;
    void cmbCntID_Click();
    void cmbCntID_KeyPress(int& key);
    void cmdSave_Click();
    void cmdExit_Click();

protected:
    void design() override;
};
