/*
 * Window that picks a contractor by code from a sorted list and shows that contractor's details
 * from [Contractors] in locked boxes, with a due date reset to today each time the window is
 * activated. "&Tender" opens frmAbstractWNSTND modally. Form_Load fills the code list once, and
 * each pick reads one row by code.
 */
#include "masters/frmContractors1.h"

#include "core/KeyRoutines.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "estimate/frmAbstractWNSTND.h"

using namespace ui;

frmContractors1::frmContractors1() : Form("frmContractors1")
{
    cmbCntID.Click = on(&frmContractors1::cmbCntID_Click);
    cmbCntID.KeyPress = on(&frmContractors1::cmbCntID_KeyPress);
    cmdSave.Click = on(&frmContractors1::cmdSave_Click);
    cmdExit.Click = on(&frmContractors1::cmdExit_Click);
}

void frmContractors1::design()
{
    setCaption(QStringLiteral("Contractors"));
    // Rows are spaced by pitch, but the tall address box pushes later rows down by its height plus
    // 105. That gives r1 150, r2 570, r3 990, r4 1995, r5 2415, r6 2835, r7 3255, and buttonTop
    // 3825.
    constexpr int left = 150, field = 1750, w = 4200, h = 315, lh = 255, lo = 30, pitch = 420;
    constexpr int r1 = 150, r2 = r1 + pitch, r3 = r2 + pitch, addressHeight = 900, r4 = r3 + addressHeight + 105,
                  r5 = r4 + pitch, r6 = r5 + pitch, r7 = r6 + pitch, buttonTop = r7 + pitch + 150, bw = 1215, bh = 390;
    // Tab order follows the list, 0 to 15. Only the code box and the date can be edited, since
    // every detail box is Locked.
    build({
        {Label1, "Label1", QStringLiteral("Contractor &ID"), {left, r1 + lo, 1500, lh}, 0},
        {cmbCntID, "cmbCntID", {}, {field, r1, 2400, h}, 1, Sorted},
        {Label2, "Label2", QStringLiteral("Contact &Name"), {left, r2 + lo, 1500, lh}, 2},
        {txtContactName, "txtContactName", {}, {field, r2, w, h}, 3, Locked},
        {Label3, "Label3", QStringLiteral("&Address"), {left, r3 + lo, 1500, lh}, 4},
        {txtAddress, "txtAddress", {}, {field, r3, w, addressHeight}, 5, Locked | MultiLine | VScroll},
        {Label4, "Label4", QStringLiteral("&City"), {left, r4 + lo, 1500, lh}, 6},
        {txtCity, "txtCity", {}, {field, r4, w, h}, 7, Locked},
        {Label5, "Label5", QStringLiteral("&ZIP"), {left, r5 + lo, 1500, lh}, 8},
        {txtPin, "txtPin", {}, {field, r5, 2400, h}, 9, Locked},
        {Label6, "Label6", QStringLiteral("Ph&one"), {left, r6 + lo, 1500, lh}, 10},
        {txtPhone, "txtPhone", {}, {field, r6, 2400, h}, 11, Locked},
        {Label7, "Label7", QStringLiteral("&Due Date"), {left, r7 + lo, 1500, lh}, 12},
        {dtpdue, "dtpdue", QStringLiteral("dd MMMM yyyy"), {field, r7, 2400, h}, 13},
        {cmdSave, "cmdSave", QStringLiteral("&Tender"), {field + w - 2 * bw - 120, buttonTop, bw, bh}, 14, Default},
        {cmdExit, "cmdExit", QStringLiteral("E&xit"), {field + w - bw, buttonTop, bw, bh}, 15, Cancel},
    });
    // The client area is 6190 by 4455: the boxes' right edge at 5950 plus 240, and the buttons'
    // bottom at 4215 plus 240.
    setClientSize(field + w + 240, buttonTop + bh + 240);
}

void frmContractors1::Form_Load()
{
    cntFill();
}

void frmContractors1::cntFill()
{
    const QStringList codes = db::texts(QStringLiteral("select ContractorID from [Contractors]"));
    // The list is cleared first so that a refill does not repeat codes.
    cmbCntID.Clear();
    cmbCntID.AddItems(codes);
}

// Also when the bill's viewer closes: the due date is today again.
void frmContractors1::Form_Activate()
{
    setBackColor(gBgColor);
    dtpdue.setValue(Now().date());
}

void frmContractors1::cmbCntID_KeyPress(int& key)
{
    comboMatch(key);
}

// A chosen code only; Backspace empties the code and leaves the details shown.
void frmContractors1::cmbCntID_Click()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select CName, Address, City, PIN, Phone from [Contractors] where ContractorID = ?"),
            {cmbCntID.Text()}, db::Recordset::ReadOnly);
    TextBox* const boxes[] = {&txtContactName, &txtAddress, &txtCity, &txtPin, &txtPhone};
    // The five columns match the five boxes in order. A code with no row (rs.eof) blanks every
    // box.
    for (int i = 0; i < 5; ++i) boxes[i]->setText(rs.eof() ? QString() : rs.field(i).toString());
}

void frmContractors1::cmdSave_Click()
{
    // Showing the bill modally keeps this window waiting until the bill is closed.
    form<frmAbstractWNSTND>().showModal();
}

void frmContractors1::cmdExit_Click()
{
    Unload();
}
