// The reception of goods: for a project and a supplier (and, if wanted, one of its
// orders) every ordered material not yet fully received, with what was requested,
// ordered and received, the balance, the quantity received now, the supplier's rate
// and tax and the line's amount; saved and printed through its save dialog.
#pragma once

#include "accounts/DocumentForm.h"

class frmPRec : public accounts::DocumentForm {
public:
    frmPRec();

    ui::Label Label1, Label2, Label3, Label4;
    ui::ComboBox cmbProjectID;
    ui::ComboBox cmbSupID;
    ui::CommandButton cmdEl;
    ui::ComboBox cmbPOid;
    ui::Label lblTot;
    ui::CommandButton cmdAdd;
    ui::CommandButton cmdDelAll;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;
    ui::Menu mnuAdd, mnuEdit, mnuDel, mnuDelAll, mnuSep, mnuC;

    void grdFill() override;
    void prjFill();
    void poFill();
    void cntFill();
    void calcTot() override;

    void Form_Load() override;
    void Form_Activate() override;
    void cmbProjectID_Click();
    void cmbSupID_Click();
    void cmbPOid_Click();
    void cmdEl_Click();
    void cmdAdd_Click();
    void mnuEdit_Click();
    void mnuDel_Click();
    void cmdDelAll_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void design() override;

private:
    bool projectChosen();
};
