// The users window: lists the accounts, shows the rights of one, adds and changes
// accounts and deletes them. Passwords are stored only as hashes, so the password
// box never shows a stored one: for a stored ID an empty box keeps its password.
#pragma once

#include "core/ui/Controls.h"

#include <array>

class frmUsers : public ui::Form {
public:
    frmUsers();

    ui::Label Label1;
    ui::ComboBox cmbLogID;
    ui::Label Label2;
    ui::TextBox txtPWD;
    ui::Frame Frame1;
    ui::CheckBox chkProjects;
    ui::CheckBox chkMasters;
    ui::CheckBox chkPurchase;
    ui::CheckBox chkReports;
    ui::CheckBox chkReprints;
    ui::CheckBox chkAdmin;
    ui::CheckBox chkDelData;
    ui::CheckBox chkTender;
    ui::CheckBox chkContract;
    ui::CheckBox chkSubcon;
    ui::CommandButton cmdSave;
    ui::CommandButton cmdDel;
    ui::CommandButton cmdExit;

    // Refills the ID list.
    void logFill();

    void Form_Load() override;
    void Form_Activate() override;
    void cmbLogID_Click();
    void cmbLogID_KeyPress(int& key);
    void cmbLogID_KeyUp(int& keyCode, int shift);
    void cmbLogID_LostFocus();
    void cmdSave_Click();
    void cmdDel_Click();
    void cmdExit_Click();

protected:
    void design() override;

private:
    // The check boxes in the order of the rights table (projects ... subcontracts).
    std::array<ui::CheckBox*, 10> rightBoxes();
};
