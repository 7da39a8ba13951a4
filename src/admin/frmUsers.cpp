/*
 * Keeps the accounts of the Login table. The combo lists every stored ID except the built-in one,
 * and choosing or typing an ID loads its ten right flags into the check boxes. Save writes the ID,
 * a hashed password and the flags, and Delete removes the row. rightBoxes() and pw::rightColumns()
 * are walked together by index, so both must list the rights in the same order. Each change to the
 * table is followed by logFill() so the list shows it, and the password box is emptied whenever an
 * ID is loaded or saved.
 */
#include "admin/frmUsers.h"

#include "core/KeyRoutines.h"
#include "core/Passwords.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

using namespace ui;

frmUsers::frmUsers() : Form("frmUsers") {}

// The ten right boxes sit inside Frame1 in two columns of five, and their rectangles are measured
// within the frame: the second column's x of 2520 plus width 2100 ends at 4620, inside the frame's
// width of 4830.
void frmUsers::design()
{
    setCaption(QStringLiteral("Users"));
    setClientSize(5310, 4200);
    build({
        {Label1, "Label1", QStringLiteral("&User ID"), {240, 240, 1200, 255}, 0},
        {cmbLogID, "cmbLogID", {}, {1500, 180, 3570, 315}, 1, FillOrder},
        {Label2, "Label2", QStringLiteral("&Password"), {240, 660, 1200, 255}, 2},
        {txtPWD, "txtPWD", {}, {1500, 600, 3570, 315}, 3, Password},
        {Frame1, "Frame1", QStringLiteral("Permissions"), {240, 1080, 4830, 2280}, 4},
        {chkProjects, "chkProjects", QStringLiteral("&Projects"), {240, 300, 2100, 300}, 5, 0, {}, &Frame1},
        {chkMasters, "chkMasters", QStringLiteral("&Masters"), {240, 690, 2100, 300}, 6, 0, {}, &Frame1},
        {chkPurchase, "chkPurchase", QStringLiteral("&Purchase"), {240, 1080, 2100, 300}, 7, 0, {}, &Frame1},
        {chkReports, "chkReports", QStringLiteral("&Reports"), {240, 1470, 2100, 300}, 8, 0, {}, &Frame1},
        {chkReprints, "chkReprints", QStringLiteral("Re&prints"), {240, 1860, 2100, 300}, 9, 0, {}, &Frame1},
        {chkAdmin, "chkAdmin", QStringLiteral("&Admin"), {2520, 300, 2100, 300}, 10, 0, {}, &Frame1},
        {chkDelData, "chkDelData", QStringLiteral("&Delete Data"), {2520, 690, 2100, 300}, 11, 0, {}, &Frame1},
        {chkTender, "chkTender", QStringLiteral("&Tenders"), {2520, 1080, 2100, 300}, 12, 0, {}, &Frame1},
        {chkContract, "chkContract", QStringLiteral("&Contracts"), {2520, 1470, 2100, 300}, 13, 0, {}, &Frame1},
        {chkSubcon, "chkSubcon", QStringLiteral("&SubContracts"), {2520, 1860, 2100, 300}, 14, 0, {}, &Frame1},
        {cmdSave, "cmdSave", QStringLiteral("&Save"), {1230, 3600, 1215, 390}, 15, Default},
        {cmdDel, "cmdDel", QStringLiteral("&Delete"), {2535, 3600, 1215, 390}, 16},
        {cmdExit, "cmdExit", QStringLiteral("E&xit"), {3840, 3600, 1215, 390}, 17, Cancel},
    });
    txtPWD.setMaxLength(50);

    // Click, KeyUp and LostFocus all lead to cmbLogID_Click, so the boxes follow the text however
    // it changes.
    cmbLogID.Click = on(&frmUsers::cmbLogID_Click);
    cmbLogID.KeyPress = on(&frmUsers::cmbLogID_KeyPress);
    cmbLogID.KeyUp = on(&frmUsers::cmbLogID_KeyUp);
    cmbLogID.LostFocus = on(&frmUsers::cmbLogID_LostFocus);
    cmdSave.Click = on(&frmUsers::cmdSave_Click);
    cmdDel.Click = on(&frmUsers::cmdDel_Click);
    cmdExit.Click = on(&frmUsers::cmdExit_Click);
}

// Runs down the left column, then down the right column. The index of each box is the index of its
// column in pw::rightColumns(), and both the load loop and the save loop rely on that pairing.
std::array<CheckBox*, 10> frmUsers::rightBoxes()
{
    return {&chkProjects, &chkMasters, &chkPurchase, &chkReports, &chkReprints,
            &chkAdmin,    &chkDelData, &chkTender,   &chkContract, &chkSubcon};
}

void frmUsers::logFill()
{
    // In the order the accounts were made (the ID index would give them sorted).
    db::Recordset rs;
    rs.open(QStringLiteral("select [UID] from [Login] order by rowid"), db::Recordset::ForwardOnly);
    // The list is cleared first, so each call rebuilds it instead of appending to it.
    cmbLogID.Clear();
    for (; !rs.eof(); rs.moveNext()) {
        const QString uid = rs.field("UID").toString();
        // The built-in account is matched exactly and left out of the list, so it can't be picked
        // from it, though it can still be typed.
        if (uid != QLatin1String(pw::builtInAccount))
            cmbLogID.AddItem(uid);
    }
}

void frmUsers::Form_Load()
{
    logFill();
}

void frmUsers::Form_Activate()
{
    // The colour is applied again on every activation, so a gBgColor changed while this window was
    // behind another shows when it comes back. The frame and each box get their own call because
    // each holds its own back colour.
    setBackColor(gBgColor);
    Frame1.setBackColor(gBgColor);
    for (CheckBox* box : rightBoxes())
        box->setBackColor(gBgColor);
}

void frmUsers::cmbLogID_Click()
{
    db::Recordset rs;
    // The ID is passed as a bound parameter. An ID with no row leaves rs at eof.
    rs.open(QStringLiteral("select * from [Login] where [UID] = ?"), {cmbLogID.Text()}, db::Recordset::ReadOnly);
    // The stored password is a hash and is never shown: the box is emptied either way.
    txtPWD.setText(QString());
    // For a stored ID each box is set from its flag column. For example, a row whose only true
    // flag is the masters column checks chkMasters and unchecks the other nine.
    if (!rs.eof()) {
        const auto boxes = rightBoxes();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->setValue(rs.field(pw::rightColumns()[i].column).toBool() ? vbChecked : vbUnchecked);
    } else {
        chkAdmin.setValue(vbUnchecked);
        chkMasters.setValue(vbUnchecked);
        chkPurchase.setValue(vbUnchecked);
        chkDelData.setValue(vbUnchecked);
    }
}

// Codes below 32, backspace among them, always pass, so a full ID can still be shortened. With a
// limit of 10, a full box with 3 characters selected gives 10 - 3 = 7, so the typed key replaces
// the selection. With nothing selected it gives 10 - 0 = 10, and the key is set to 0 before
// comboComplete() receives it.
void frmUsers::cmbLogID_KeyPress(int& key)
{
    // The box takes no more characters than an ID may hold (a selection is replaced).
    if (key >= 32 && cmbLogID.Text().size() - cmbLogID.SelLength() >= pw::longestUserId())
        key = 0;
    comboComplete(key);
}

// Each key release reloads the boxes, so they track the text as it is typed. The key code and
// shift state are not used.
void frmUsers::cmbLogID_KeyUp(int&, int)
{
    cmbLogID_Click();
}

// Reloading when focus leaves also covers text that reached the box without a key release.
void frmUsers::cmbLogID_LostFocus()
{
    cmbLogID_Click();
}

// The checks run in order (built-in, blank, length), and each returns with focus on the offending
// box before the table is touched. The recordset is then opened editable on the ID's row, and
// stored decides between adding a row and changing it in place.
void frmUsers::cmdSave_Click()
{
    const QString id = cmbLogID.Text();
    if (pw::isBuiltInAccount(id)) {
        MsgBox(QStringLiteral("Can't update built-in accounts"));
        cmbLogID.SetFocus();
        return;
    }
    if (id.isEmpty()) {
        MsgBox(QStringLiteral("Login ID can't be blank"));
        cmbLogID.SetFocus();
        return;
    }
    // A pasted ID passes no key filter.
    if (id.size() > pw::longestUserId()) {
        MsgBox(QStringLiteral("Login ID can't be longer than %1 characters").arg(pw::longestUserId()));
        cmbLogID.SetFocus();
        return;
    }
    db::Recordset rs;
    rs.open(QStringLiteral("select * from [Login] where [UID] = ?"), {id}, db::Recordset::Editable);
    const bool stored = !rs.eof();
    // A stored account keeps its password when the box is left empty.
    const QString password = txtPWD.Text();
    if (password.isEmpty() && !stored) {
        MsgBox(QStringLiteral("Password can't be blank"));
        txtPWD.SetFocus();
        return;
    }
    // For a new account addNew() comes before the setField calls, which then fill the new record,
    // and update() writes it.
    if (!stored)
        rs.addNew();
    rs.setField("UID", id);
    // An empty box on a stored ID leaves PWD as it was. Only a hash is ever written to it.
    if (!password.isEmpty())
        rs.setField("PWD", pw::hashPassword(password));
    const auto boxes = rightBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        rs.setField(pw::rightColumns()[i].column, boxes[i]->Value() == vbChecked);
    rs.update();
    rs.close();

    MsgBox(QStringLiteral("Saved.."));
    // logFill() rebuilds the list so that a new ID appears in it, and the text is then set back to
    // the saved ID.
    logFill();
    cmbLogID.setText(id);
    txtPWD.setText(QString());
}

void frmUsers::cmdDel_Click()
{
    const QString id = cmbLogID.Text();
    // The comparison ignores case, so any casing of the built-in name is refused.
    if (id.compare(QLatin1String(pw::builtInAccount), Qt::CaseInsensitive) == 0) {
        MsgBox(QStringLiteral("Can't delete built-in accounts"));
        cmbLogID.SetFocus();
        return;
    }
    gConn.execute(QStringLiteral("delete from [Login] where [UID] = ?"), {id});
    MsgBox(QStringLiteral("Deleted.."));
    logFill();
    // After the list is rebuilt, the boxes are reloaded for the text then in the box. If that ID's
    // row is gone, the lookup finds nothing.
    cmbLogID_Click();
}

void frmUsers::cmdExit_Click()
{
    Unload();
}
