/*
 * Holds the project for the material statements: Form_Load fills the project box, and each of five
 * buttons opens a statement viewer through statement(). Three of the buttons first make this
 * window gCaller, so those viewers can call reportSelection, which returns only the chosen
 * project. The material-wise and supplier-wise buttons leave gCaller as it was.
 */
#include "stores/frmRMS.h"

#include "core/KeyRoutines.h"
#include "core/Openers.h"
#include "core/globals.h"
#include "works/WorkLists.h"

using namespace ui;

frmRMS::frmRMS() : Form("frmRMS")
{
    // comboMatch runs on every key typed into the project box.
    cmbProjectID.KeyPress = [](int& key) { comboMatch(key); };
    cmdOK.Click = on(&frmRMS::cmdOK_Click);
    cmdAcMat.Click = on(&frmRMS::cmdAcMat_Click);
    cmdAcSup.Click = on(&frmRMS::cmdAcSup_Click);
    cmdReqPnd.Click = on(&frmRMS::cmdReqPnd_Click);
    cmdOrdOut.Click = on(&frmRMS::cmdOrdOut_Click);
    cmdCancel.Click = on(&frmRMS::cmdCancel_Click);
}

void frmRMS::design()
{
    setCaption(QStringLiteral("Material Statement"));
    // two columns of buttons under the project box, both ending at its right edge
    constexpr int left = 240, lw = 1200, field = 1560, bw = 2100, bh = 390, gap = 120;
    // With these numbers, right = 240 + 4200 + 120 = 4560, so the project box is 3000 wide and
    // ends where the second button column ends.
    constexpr int right = left + 2 * bw + gap, fw = right - field;
    constexpr int top = 240, buttons = top + 315 + 360;
    // k % 2 picks the column and k / 2 the row; for example, button 5 goes in the right column of
    // the third row.
    auto button = [&](int k) { return Rect{left + (k % 2) * (bw + gap), buttons + (k / 2) * (bh + gap), bw, bh}; };
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {left, top + 30, lw, 255}, 7},
        {cmbProjectID, "cmbProjectID", {}, {field, top, fw, 315}, 0},
        {cmdOK, "cmdOK", QStringLiteral("&Material Statement"), button(0), 1},
        {cmdAcMat, "cmdAcMat", QStringLiteral("&Material Wise"), button(1), 2},
        {cmdAcSup, "cmdAcSup", QStringLiteral("&Supplier Wise"), button(2), 3},
        {cmdReqPnd, "cmdReqPnd", QStringLiteral("&Requests Pending"), button(3), 4},
        {cmdOrdOut, "cmdOrdOut", QStringLiteral("&Orders Outstanding"), button(4), 5},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), button(5), 6, Cancel},
    });
    // There are three rows of buttons; the gap after the last row is taken back, and `left` is
    // used again as the right and bottom margins.
    setClientSize(right + left, buttons + 3 * (bh + gap) - gap + left);
}

void frmRMS::Form_Load()
{
    prjFill();
}

void frmRMS::Form_Activate()
{
    setBackColor(gBgColor);
}

void frmRMS::prjFill()
{
    works::fillProjects(cmbProjectID);
}

void frmRMS::statement(const char* viewer, bool caller)
{
    // When `caller` is false, gCaller keeps whichever window set it last.
    if (caller)
        gCaller = this;
    commands::openWindow(QString::fromLatin1(viewer));
}

void frmRMS::cmdOK_Click()
{
    statement("frmCrMS1", true);
}

void frmRMS::cmdAcMat_Click()
{
    statement("frmCrAcPMat", false);
}

void frmRMS::cmdAcSup_Click()
{
    statement("frmCrAcPSup", false);
}

void frmRMS::cmdReqPnd_Click()
{
    statement("frmCrReqPnd", true);
}

void frmRMS::cmdOrdOut_Click()
{
    statement("frmCrOrdOut", true);
}

void frmRMS::cmdCancel_Click()
{
    Unload();
}

ReportSelection frmRMS::reportSelection() const
{
    ReportSelection s;
    // Only the project is filled in; every other field of the selection keeps its default.
    s.project = cmbProjectID.Text();
    return s;
}
