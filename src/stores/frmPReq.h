// The purchase request: a project's materials collected in a grid, each line with the
// estimate's quantity, what the project requested before and the balance, the
// quantity requested now and its date; saved and printed through its save dialog.
#pragma once

#include "accounts/DocumentForm.h"

class frmPReq : public accounts::DocumentForm {
public:
    frmPReq();

    ui::Label Label1;
    ui::ComboBox cmbProjectID;
    ui::CommandButton cmdAdd;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdDelAll;
    ui::CommandButton cmdCancel;
    ui::Menu mnuAdd, mnuEdit, mnuDel, mnuDelAll, mnuSep, mnuC;

    void prjFill();
    // A request starts again empty: nothing of it is read back from the database.
    void grdFill() override;

    void Form_Load() override;
    void Form_Activate() override;
    void cmbProjectID_Click();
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
