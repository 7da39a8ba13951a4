// Changing the logged-in user's own password.
#pragma once

#include "core/ui/Controls.h"

// Both password boxes are masked. Save compares them before writing anything, and Exit only
// unloads the window.
class chpass : public ui::Form {
public:
    chpass();

    ui::Label Label1;
    ui::TextBox txtpass;
    ui::Label Label2;
    ui::TextBox txtverify;
    ui::CommandButton apply;
    ui::CommandButton cancel;

    void Form_Activate() override;
    void apply_Click();
    void cancel_Click();

protected:
    void design() override;
};
