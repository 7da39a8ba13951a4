// The log-in window: asks for a user name and password and, when they match an
// account, loads its ID and rights. Only a successful log-in or Cancel leaves it.
#pragma once

#include "core/ui/Controls.h"

class frmLogin : public ui::Form {
public:
    frmLogin();

    ui::ControlArray<ui::Label> lblLabels;
    ui::TextBox txtUserName;
    ui::TextBox txtPassword;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void design() override;

private:
    bool loggedIn_ = false; // set just before the window unloads itself
};
