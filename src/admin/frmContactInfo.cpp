/*
 * Runs on first start to collect the organisation and contact details and to create the first user
 * account. OK checks the boxes in a fixed order and stops at the first failure. It also refuses a
 * user name already present in Login. It then writes the settings row and adds the account, with
 * every right set, in one transaction. A database error naming one of the saved columns is shown
 * against that column's box. The window can be left only by a successful OK or by confirming Exit,
 * which ends the program.
 */
#include "admin/frmContactInfo.h"

#include "core/Passwords.h"
#include "core/Settings.h"
#include "core/base/Codec.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

using namespace ui;

frmContactInfo::frmContactInfo() : Form("frmContactInfo") {}

void frmContactInfo::design()
{
    setCaption(QStringLiteral("Contact Info"));
    setClientSize(6600, 5160);
    // Tab indexes follow the screen from top to bottom, with OK and Cancel last.
    build({
        {Label1, "Label1", QStringLiteral("&User Name"), {180, 240, 1500, 255}, 0},
        {cmbLogID, "cmbLogID", {}, {1800, 180, 4620, 315}, 1},
        {Label2, "Label2", QStringLiteral("&Password"), {180, 660, 1500, 255}, 2},
        // masked like every other password box: a password on screen is read over a shoulder
        {txtPWD, "txtPWD", {}, {1800, 600, 4620, 315}, 3, Password},
        {Label3, "Label3", QStringLiteral("&Licensed To"), {180, 1200, 1500, 255}, 4},
        {txtLTo, "txtLTo", {}, {1800, 1140, 4620, 315}, 5},
        {Label4, "Label4", QStringLiteral("Contact Name"), {180, 1620, 1500, 255}, 6},
        {txtCName, "txtCName", {}, {1800, 1560, 4620, 315}, 7},
        {Label5, "Label5", QStringLiteral("Address"), {180, 2040, 1500, 255}, 8},
        {txtAddress, "txtAddress", {}, {1800, 1980, 4620, 900}, 9, MultiLine | VScroll},
        {Label6, "Label6", QStringLiteral("ZIP/PIN"), {180, 3060, 1500, 255}, 10},
        {txtPIN, "txtPIN", {}, {1800, 3000, 4620, 315}, 11},
        {Label7, "Label7", QStringLiteral("Phone"), {180, 3480, 1500, 255}, 12},
        {txtPhone, "txtPhone", {}, {1800, 3420, 4620, 315}, 13},
        {Label8, "Label8", QStringLiteral("Email"), {180, 3900, 1500, 255}, 14},
        {txtEmail, "txtEmail", {}, {1800, 3840, 4620, 315}, 15},
        {cmdSave, "cmdSave", QStringLiteral("&OK"), {3870, 4560, 1215, 390}, 16, Default},
        {cmdExit, "cmdExit", QStringLiteral("&Cancel"), {5205, 4560, 1215, 390}, 17, Cancel},
    });
    // The user name box is capped at the same length that OK checks, since a paste can get past
    // this cap.
    cmbLogID.setMaxLength(pw::longestUserId());
    txtPWD.setMaxLength(50);
    txtLTo.setMaxLength(50);
    txtCName.setMaxLength(90);
    txtAddress.setMaxLength(100);
    txtPIN.setMaxLength(50);
    txtPhone.setMaxLength(50);
    txtEmail.setMaxLength(50);

    cmdSave.Click = on(&frmContactInfo::cmdSave_Click);
    cmdExit.Click = on(&frmContactInfo::cmdExit_Click);
}

void frmContactInfo::Form_Load()
{
    // Reset on each load, so a reloaded window again refuses to close until OK succeeds.
    done_ = false;
}

void frmContactInfo::Form_Activate()
{
    db::Recordset rs;
    settings::openRow(rs);
    // Only the licensed name is stored scrambled and read through plainText; the contact fields
    // are read as they are stored.
    txtLTo.setText(settings::plainText(rs, "lisensedTo"));
    txtCName.setText(settings::text(rs, "CName"));
    txtAddress.setText(settings::text(rs, "address"));
    txtPIN.setText(settings::text(rs, "pin"));
    txtPhone.setText(settings::text(rs, "phone"));
    txtEmail.setText(settings::text(rs, "email"));
    rs.close();
    setBackColor(gBgColor);
}

void frmContactInfo::Form_QueryUnload(int& cancel, int)
{
    // Every close request is cancelled, whatever the unload mode, until done_ is set.
    if (!done_)
        cancel = 1;
}

void frmContactInfo::refuse(const QString& message, TextBox& box)
{
    MsgBox(message);
    box.SetFocus();
}

void frmContactInfo::cmdSave_Click()
{
    const QString uid = cmbLogID.Text();
    const QString password = txtPWD.Text();
    struct Check {
        bool failed;
        const char* message;
        TextBox& box;
    };
    // Only the first failing check is reported. For example, a blank Contact Name and a blank
    // Phone together report only Contact Name. Contact Name alone is trimmed, so only it rejects
    // text that is all spaces. Email has no check and may be left empty.
    const Check checks[] = {
        {txtLTo.Text().isEmpty(), "Licensed To can't be blank.", txtLTo},
        {txtCName.Text().trimmed().isEmpty(), "Contact Name can't be blank.", txtCName},
        {txtAddress.Text().isEmpty(), "Address can't be blank.", txtAddress},
        {txtPIN.Text().isEmpty(), "ZIP/PIN can't be blank.", txtPIN},
        {txtPhone.Text().isEmpty(), "Phone can't be blank.", txtPhone},
        {pw::isBuiltInAccount(uid), "Can't update built-in accounts", cmbLogID},
        {uid.isEmpty(), "User Name can't be blank. Give a new User Name", cmbLogID},
        // a pasted name passes the box's limit
        {uid.size() > pw::longestUserId(), "User Name can't be longer than %1 characters.", cmbLogID},
        {password.isEmpty(), "Password can't be blank. Give a new Password", txtPWD},
    };
    for (const Check& c : checks) {
        if (c.failed) {
            QString message = QString::fromUtf8(c.message);
            // Only the length message has a %1, and it is filled with the same limit the box uses.
            if (message.contains(QLatin1String("%1")))
                message = message.arg(pw::longestUserId());
            refuse(message, c.box);
            return;
        }
    }
    // The first-run window makes a new account; it never takes over a stored one.
    if (gConn.scalar(QStringLiteral("select count(*) from [Login] where [UID] = ?"), {uid}).toLongLong() > 0) {
        refuse(QStringLiteral("User ID already exists."), cmbLogID);
        return;
    }

    const QString hash = pw::hashPassword(password);
    try {
        // The settings row and the new account are committed together by trans.commit().
        db::Transaction trans;
        db::Recordset rs;
        settings::openRow(rs);
        rs.setField("lisensedTo", base::scrambleText(txtLTo.Text()));
        rs.setField("CName", txtCName.Text());
        rs.setField("address", txtAddress.Text());
        rs.setField("pin", txtPIN.Text());
        rs.setField("phone", txtPhone.Text());
        rs.setField("email", txtEmail.Text());
        rs.update();
        rs.close();

        db::Recordset account;
        // The uid filter selects no row, since the count above found none. The result is just an
        // editable set for addNew to append the account to.
        account.open(QStringLiteral("select * from [Login] where [UID] = ?"), {uid}, db::Recordset::Editable);
        account.addNew();
        account.setField("UID", uid);
        account.setField("PWD", hash);
        // The first account is given every right column.
        for (const auto& right : pw::rightColumns())
            account.setField(right.column, true);
        account.update();
        account.close();
        trans.commit();
    } catch (const db::Error& e) {
        // A value the file refuses (a pasted NUL, a text past its column) is told
        // about the box it came from; nothing was written.
        const struct {
            const char* column;
            const char* caption;
            TextBox& box;
        } boxes[] = {
            {"UID", "User Name", cmbLogID}, {"CName", "Contact Name", txtCName},
            {"address", "Address", txtAddress}, {"pin", "ZIP/PIN", txtPIN},
            {"phone", "Phone", txtPhone}, {"email", "Email", txtEmail},
        };
        for (const auto& b : boxes) {
            // Column names are compared without regard to case. An error naming a column that is
            // not listed here, such as lisensedTo or PWD, is rethrown unchanged.
            if (e.column().compare(QLatin1String(b.column), Qt::CaseInsensitive) == 0) {
                refuse(e.describeAs(QString::fromLatin1(b.caption)), b.box);
                return;
            }
        }
        throw;
    }
    // gOrgName takes the plain name only once the commit has succeeded.
    gOrgName = txtLTo.Text();

    MsgBox(QStringLiteral("You need to remember the User Name and Password to access Corvantis later."));
    // done_ is set just before Unload, so Form_QueryUnload lets this one close through.
    done_ = true;
    Unload();
}

void frmContactInfo::cmdExit_Click()
{
    // Yes ends the whole program; No leaves the window open for another try.
    if (MsgBox(QStringLiteral("Are you sure to exit Corvantis?"), vbYesNo + vbInformation, gAppTitle) == vbYes)
        End();
}
