/*
 * Lets the logged-in user set a new password. When both boxes match, the password's hash replaces
 * pwd on the login row of gUserID.
 */
#include "admin/chpass.h"

#include "core/Passwords.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

using namespace ui;

chpass::chpass() : Form("chpass") {}

void chpass::design()
{
    setCaption(QStringLiteral("Change Password"));
    setClientSize(4200, 1680);
    build({
        {Label1, "Label1", QStringLiteral("&New Password"), {180, 240, 1350, 255}, 0},
        {txtpass, "txtpass", {}, {1620, 180, 2400, 315}, 1, Password},
        {Label2, "Label2", QStringLiteral("&Verify"), {180, 660, 1350, 255}, 2},
        {txtverify, "txtverify", {}, {1620, 600, 2400, 315}, 3, Password},
        {apply, "apply", QStringLiteral("&Save"), {1500, 1140, 1215, 390}, 4, Default},
        {cancel, "cancel", QStringLiteral("&E&xit"), {2805, 1140, 1215, 390}, 5, Cancel},
    });
    apply.Click = on(&chpass::apply_Click);
    cancel.Click = on(&chpass::cancel_Click);
}

void chpass::Form_Activate()
{
    setBackColor(gBgColor);
}

void chpass::apply_Click()
{
    if (txtverify.Text() != txtpass.Text()) {
        MsgBox(QStringLiteral("Passwords doesn't match"));
        txtverify.SetFocus();
        // The whole verify text is selected, so retyping replaces it.
        txtverify.setSelStart(0);
        txtverify.setSelLength(int(txtverify.Text().size()));
        return;
    }
    // Only the hash is stored. The window stays open after the confirmation, so Exit is what
    // closes it.
    gConn.execute(QStringLiteral("update login set pwd = ? where uid = ?"),
                  {pw::hashPassword(txtpass.Text()), gUserID});
    MsgBox(QStringLiteral("Your Password Has been Changed"));
}

void chpass::cancel_Click()
{
    Unload();
}
