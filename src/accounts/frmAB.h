// The additional bill: dated labour or free items billed to a contractor on a floor,
// added through the line dialog and deleted one by one or all at once.
#pragma once

#include "accounts/DocumentForm.h"

class frmAB : public accounts::DocumentForm {
public:
    frmAB();

    ui::Label Label1, Label2, Label3, Label4;
    ui::ComboBox cmbProjectID;
    ui::ComboBox cmbSectionID;
    ui::ComboBox cmbCntID;
    ui::Label lblTot;
    ui::CommandButton cmdShip;
    ui::CommandButton cmdShipAll;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;
    ui::Menu mnuShip, mnuDel, mnuDelAll;

    void grdFill() override;
    void calcTot() override;
    void prjFill();
    void cntFill();
    void sectFill();

    void Form_Load() override;
    void Form_Activate() override;
    void cmbProjectID_Click();
    void cmbSectionID_Click();
    void mnuShip_Click();
    void mnuDel_Click();
    void mnuDelAll_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void design() override;
};
