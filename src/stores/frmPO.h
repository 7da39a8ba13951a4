// The purchase order: what a project has requested and not yet ordered, listed for one
// supplier with its rates, optionally for one request; saved and printed through its
// save dialog, after which the grid shows what remains to order.
#pragma once

#include "accounts/DocumentForm.h"

class frmPO : public accounts::DocumentForm {
public:
    frmPO();

    ui::Label Label1, Label2, Label3, Label4;
    ui::ComboBox cmbProjectID;
    ui::ComboBox cmbSupID;
    ui::CommandButton cmdEl;
    ui::ComboBox cmbPRid;
    ui::CheckBox chklst;
    ui::Label lblTot;
    ui::CommandButton cmdAdd;
    ui::CommandButton cmdDelAll;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;
    ui::Menu mnuAdd, mnuEdit, mnuDel, mnuDelAll, mnuSep, mnuCR, mnuSep2, mnuC;

    void prjFill();
    void cntFill();
    void prFill();
    void grdFill() override;
    void calcTot() override;

    void Form_Load() override;
    void Form_Activate() override;
    void cmbProjectID_Click();
    void cmbSupID_Click();
    void cmbPRid_Click();
    void chklst_Click();
    void cmdEl_Click();
    void mnuAdd_Click();
    void mnuEdit_Click();
    void mnuDel_Click();
    void mnuDelAll_Click();
    void mnuCR_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void design() override;
};
