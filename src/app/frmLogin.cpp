#include "app/frmLogin.h"

#include "core/Passwords.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

using namespace ui;

frmLogin::frmLogin() : Form("frmLogin") {}

void frmLogin::design()
{
    setCaption(QStringLiteral("Login"));
    setClientSize(3750, 1560);
    build({
        {lblLabels(0), "lblLabels", QStringLiteral("&User Name:"), {105, 150, 1080, 270}, 0},
        {txtUserName, "txtUserName", {}, {1290, 135, 2325, 345}, 1, 0, QStringLiteral("Default User: ADMIN")},
        {lblLabels(1), "lblLabels", QStringLiteral("&Password:"), {105, 540, 1080, 270}, 2},
        // No tool tip: a password is never shown anywhere.
        {txtPassword, "txtPassword", {}, {1290, 525, 2325, 345}, 3, Password},
        {cmdOK, "cmdOK", QStringLiteral("&OK"), {495, 1020, 1140, 390}, 4, Default},
        {cmdCancel, "cmdCancel", QStringLiteral("&Cancel"), {2100, 1020, 1140, 390}, 5, Cancel},
    });
    cmdOK.Click = on(&frmLogin::cmdOK_Click);
    cmdCancel.Click = on(&frmLogin::cmdCancel_Click);
}

void frmLogin::Form_Load()
{
    loggedIn_ = false;
}

void frmLogin::Form_Activate()
{
    setBackColor(gBgColor);
}

void frmLogin::Form_QueryUnload(int& cancel, int)
{
    if (!loggedIn_)
        cancel = 1;
}

void frmLogin::cmdOK_Click()
{
    // Both texts as typed; the ID is a bound value, the password is checked against
    // its stored hash, so no typed character can widen the match.
    if (pw::logIn(txtUserName.Text(), txtPassword.Text())) {
        loggedIn_ = true;
        Hide();
        Unload();
        return;
    }
    MsgBox(QStringLiteral("Invalid User Name or Password, try again!"), vbOKOnly, QStringLiteral("Login"));
    txtPassword.SetFocus();
    txtPassword.setSelStart(0);
    txtPassword.setSelLength(int(txtPassword.Text().size()));
}

void frmLogin::cmdCancel_Click()
{
    Hide();
    End();
}
