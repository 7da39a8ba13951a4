/*
 * Runs the additional bill window. The user picks a project, floor and contractor, adds dated
 * lines through frmABInfo, and saves through frmABPaymentInfo. frmABInfo writes straight into this
 * window's grd, which it finds through gCaller, so the window sets gCaller to itself on load, on
 * activation and before opening the dialog. Form_Activate recomputes lblTot from the grid's last
 * column each time the dialog returns focus. Picking a project refills the floor list and empties
 * the grid, and picking a floor empties the grid too.
 */
#include "accounts/frmAB.h"

#include "accounts/frmABInfo.h"
#include "accounts/frmABPaymentInfo.h"
#include "core/KeyRoutines.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

using namespace ui;

namespace {

// One width per grid heading (Date|ID|Item|Unit |Qty Billing|Rate|Tax|Amount). Form_Load takes the
// column count from this array, so the array and the heading must stay the same length.
constexpr int kAdditionalWidths[] = {1000, 1000, 2000, 1100, 1000, 1000, 1000, 1000};

} // namespace

frmAB::frmAB() : DocumentForm("frmAB")
{
    cmbProjectID.Click = on(&frmAB::cmbProjectID_Click);
    cmbSectionID.Click = on(&frmAB::cmbSectionID_Click);
    for (ComboBox* box : {&cmbProjectID, &cmbSectionID, &cmbCntID})
        box->KeyPress = [](int& key) { comboMatch(key); };
    mnuShip.Click = on(&frmAB::mnuShip_Click);
    mnuDel.Click = on(&frmAB::mnuDel_Click);
    mnuDelAll.Click = on(&frmAB::mnuDelAll_Click);
    // The buttons reuse the menu handlers. cmdShipAll, captioned "Delete &All", runs the delete of
    // all lines.
    cmdShip.Click = on(&frmAB::mnuShip_Click);
    cmdShipAll.Click = on(&frmAB::mnuDelAll_Click);
    cmdOK.Click = on(&frmAB::cmdOK_Click);
    cmdCancel.Click = on(&frmAB::cmdCancel_Click);
}

void frmAB::design()
{
    setCaption(QStringLiteral("Bill"));
    constexpr int left = 120, lw = 1300, field = 1500, fw = 2500, right = 4400, rightField = 5700, h = 315, lh = 255,
                  lo = 30, r1 = 120, r2 = 540, gridTop = 1020, gridWidth = 10700, gridHeight = 4500;
    // totLeft = 120 + 10700 - 300 - 1200 = 9320, placing the total box 300 twips inside the grid's
    // right edge. totTop = 1020 + 4500 + 60 = 5580.
    constexpr int totWidth = 1200, totTop = gridTop + gridHeight + 60, totLeft = left + gridWidth - 300 - totWidth;
    constexpr int buttonTop = totTop + h + 240, bw = 1215, bh = 390, pitch = 1335;
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {left, r1 + lo, lw, lh}, 0},
        {cmbProjectID, "cmbProjectID", {}, {field, r1, fw, h}, 1},
        {Label2, "Label2", QStringLiteral("&Floor ID"), {right, r1 + lo, lw, lh}, 2},
        {cmbSectionID, "cmbSectionID", {}, {rightField, r1, fw, h}, 3, FillOrder},
        {Label3, "Label3", QStringLiteral("Contractor"), {left, r2 + lo, lw, lh}, 4},
        {cmbCntID, "cmbCntID", {}, {field, r2, fw, h}, 5, FillOrder},
        {grd, "grd", QStringLiteral("Date|ID|Item|Unit |Qty Billing|Rate|Tax|Amount"),
         {left, gridTop, gridWidth, gridHeight}, 6},
        {Label4, "Label4", QStringLiteral("Total"), {totLeft - 900, totTop + lo, 800, lh}, 7, AlignRight},
        {lblTot, "lblTot", {}, {totLeft, totTop, totWidth, h}, 8, AlignRight},
        {cmdShip, "cmdShip", QStringLiteral("&Add"), {left, buttonTop, bw, bh}, 9},
        {cmdShipAll, "cmdShipAll", QStringLiteral("Delete &All"), {left + pitch, buttonTop, bw, bh}, 10},
        {cmdOK, "cmdOK", QStringLiteral("&Save ..."), {left + gridWidth - 2 * bw - 120, buttonTop, bw, bh}, 11,
         Default},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {left + gridWidth - bw, buttonTop, bw, bh}, 12, Cancel},
    });
    lblTot.setBackColor(vbWhite);
    buildMenus({
        {mnugrd, "mnugrd", QStringLiteral("grd"), nullptr, {}, Hidden},
        {mnuShip, "mnuShip", QStringLiteral("&Add"), &mnugrd},
        {mnuDel, "mnuDel", QStringLiteral("&Delete"), &mnugrd},
        {mnuDelAll, "mnuDelAll", QStringLiteral("Delete &All"), &mnugrd},
    });
    setClientSize(left + gridWidth + 240, buttonTop + bh + 240);
}

void frmAB::Form_Load()
{
    // Column widths are applied by index, so the last width (1000) belongs to Amount, the column
    // calcTot sums.
    grd.setCols(int(std::size(kAdditionalWidths)));
    for (int c = 0; c < grd.Cols(); ++c)
        grd.setColWidth(c, kAdditionalWidths[c]);
    gCaller = this;
    prjFill();
    cntFill();
}

// The line dialog adds to this grid: back here the total takes its lines in.
void frmAB::Form_Activate()
{
    gCaller = this;
    calcTot();
    setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
}

void frmAB::prjFill()
{
    fillProjects(cmbProjectID);
}

void frmAB::cntFill()
{
    fillParties(cmbCntID, QStringLiteral("Contractors"), QStringLiteral("ContractorID"));
}

void frmAB::sectFill()
{
    fillFloors(cmbSectionID, cmbProjectID.Text());
}

void frmAB::cmbProjectID_Click()
{
    sectFill();
    grdFill();
}

void frmAB::cmbSectionID_Click()
{
    grdFill();
}

void frmAB::grdFill()
{
    // Refilling here means emptying: the grid starts blank for the new project or floor, and the
    // total drops back with it.
    grdClear();
    calcTot();
}

void frmAB::calcTot()
{
    // The total is the sum of the last column, Amount.
    lblTot.setCaption(columnTotal(grd.Cols() - 1));
}

void frmAB::mnuShip_Click()
{
    gCaller = this;
    // Only a project is needed to add lines. Floor and contractor are checked at save time.
    if (!chosen({{cmbProjectID, QStringLiteral("Select a Project")}}))
        return;
    form<frmABInfo>().showModal();
}

// A deleted line leaves an empty row in its place.
void frmAB::mnuDel_Click()
{
    const int r = grd.Row();
    // Only a data row with a date in its first cell is deleted. Header rows and rows left empty
    // are ignored.
    if (r < grd.FixedRows() || grd.TextMatrix(r, 0).isEmpty())
        return;
    grd.RemoveItem(r);
    // An empty row is added at index Rows() - 1, so the grid keeps its row count after each
    // removal.
    grd.AddItem(QString(), grd.Rows() - 1);
    calcTot();
    MsgBox(QStringLiteral("Deleted."));
}

void frmAB::mnuDelAll_Click()
{
    deleteAllLines();
}

void frmAB::cmdOK_Click()
{
    // A save needs both a project and a contractor; the floor is not required.
    if (!choicesMade({{cmbProjectID, QStringLiteral("Select a Project")},
                      {cmbCntID, QStringLiteral("Select a Contractor")}}))
        return;
    // The project and contractor texts are handed to the save dialog, which keeps them in its
    // hidden labels.
    openSave(form<frmABPaymentInfo>(), cmbProjectID.Text(), cmbCntID.Text());
}

void frmAB::cmdCancel_Click()
{
    Unload();
}
