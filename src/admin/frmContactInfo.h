// The first-run window: the organisation and contact details, and the first user
// account. Start-up shows it while the settings row lacks the contact or the
// organisation name; only a successful OK, or Cancel answered Yes, leaves it.
#pragma once

#include "core/ui/Controls.h"

class frmContactInfo : public ui::Form {
public:
    frmContactInfo();

    ui::Label Label1;
    ui::TextBox cmbLogID;   // the user name (a text box, whatever its name says)
    ui::Label Label2;
    ui::TextBox txtPWD;
    ui::Label Label3;
    ui::TextBox txtLTo;
    ui::Label Label4;
    ui::TextBox txtCName;
    ui::Label Label5;
    ui::TextBox txtAddress;
    ui::Label Label6;
    ui::TextBox txtPIN;
    ui::Label Label7;
    ui::TextBox txtPhone;
    ui::Label Label8;
    ui::TextBox txtEmail;
    ui::CommandButton cmdSave;
    ui::CommandButton cmdExit;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void cmdSave_Click();
    void cmdExit_Click();

protected:
    void design() override;

private:
    // A check of the OK button failed: its message, then the focus into the box.
    void refuse(const QString& message, ui::TextBox& box);
    bool done_ = false; // set just before the window unloads itself
};
