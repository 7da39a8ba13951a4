/*
 * Holds a purchase request for one project: lines are added and edited only through frmPInfo and
 * frmPInfoEd, which find this form through gCaller, and nothing is read back from the database
 * into the grid. Changing the project clears the grid; saving hands the project to frmPReqSaveInfo
 * with no supplier.
 */
#include "stores/frmPReq.h"

#include "stores/frmPInfo.h"
#include "stores/frmPInfoEd.h"
#include "stores/frmPReqSaveInfo.h"
#include "core/KeyRoutines.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

using namespace ui;

namespace {

constexpr int kCols = 8;
// Eight columns in header order: ID, Item, Unit, Qty Estimated, Qty Previous, Balance, Now
// Requesting and Required Date.
constexpr int kWidths[kCols] = {500, 2000, 1000, 1500, 1500, 1000, 1500, 1500};

} // namespace

frmPReq::frmPReq() : DocumentForm("frmPReq")
{
    // Only Click is wired, so a typed project does not clear the grid the way a picked one does.
    cmbProjectID.Click = on(&frmPReq::cmbProjectID_Click);
    cmbProjectID.KeyPress = [](int& key) { comboMatch(key); };
    cmdAdd.Click = on(&frmPReq::cmdAdd_Click);
    mnuAdd.Click = on(&frmPReq::cmdAdd_Click);
    mnuEdit.Click = on(&frmPReq::mnuEdit_Click);
    mnuDel.Click = on(&frmPReq::mnuDel_Click);
    cmdDelAll.Click = on(&frmPReq::cmdDelAll_Click);
    mnuDelAll.Click = on(&frmPReq::cmdDelAll_Click);
    cmdOK.Click = on(&frmPReq::cmdOK_Click);
    cmdCancel.Click = on(&frmPReq::cmdCancel_Click);
}

void frmPReq::design()
{
    setCaption(QStringLiteral("Purchase Request"));
    constexpr int left = 120, gridTop = 600, gridWidth = 11200, gridHeight = 4500, h = 315, bw = 1215, bh = 390,
                  pitch = 1335;
    // With no total row, the buttons sit 240 below the grid.
    constexpr int buttonTop = gridTop + gridHeight + 240;
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {left, 150, 1300, 255}, 0},
        {cmbProjectID, "cmbProjectID", {}, {1500, 120, 2500, h}, 1},
        {grd, "grd",
         QStringLiteral("ID|<Item|Unit |Qty Estimated|Qty Previous|Balance|Now Requesting|Required Date"),
         {left, gridTop, gridWidth, gridHeight}, 2},
        {cmdAdd, "cmdAdd", QStringLiteral("&Add"), {left, buttonTop, bw, bh}, 3},
        {cmdDelAll, "cmdDelAll", QStringLiteral("Delete &All"), {left + pitch, buttonTop, bw, bh}, 4},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {left + gridWidth - 2 * bw - 120, buttonTop, bw, bh}, 5},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {left + gridWidth - bw, buttonTop, bw, bh}, 6},
    });
    buildMenus({
        {mnugrd, "mnugrd", QStringLiteral("grd"), nullptr, {}, Hidden},
        {mnuAdd, "mnuAdd", QStringLiteral("&Add"), &mnugrd},
        {mnuEdit, "mnuEdit", QStringLiteral("&Edit"), &mnugrd},
        {mnuDel, "mnuDel", QStringLiteral("&Delete"), &mnugrd},
        {mnuDelAll, "mnuDelAll", QStringLiteral("Delete &All"), &mnugrd},
        {mnuSep, "mnuSep", QStringLiteral("-"), &mnugrd},
        {mnuC, "mnuC", QStringLiteral("&Cancel Menu"), &mnugrd},
    });
    setClientSize(left + gridWidth + 240, buttonTop + bh + 240);
}

void frmPReq::Form_Load()
{
    // Columns are sized before any line dialog can add rows.
    grd.setCols(kCols);
    for (int c = 0; c < kCols; ++c)
        grd.setColWidth(c, kWidths[c]);
    gCaller = this;
    prjFill();
}

// The line dialogs find the project and the grid through gCaller, which a dialog of
// theirs may have moved.
void frmPReq::Form_Activate()
{
    gCaller = this;
    setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
}

void frmPReq::prjFill()
{
    fillProjects(cmbProjectID);
}

void frmPReq::grdFill()
{
    grdClear();
}

// A line's figures belong to the project it was added under.
void frmPReq::cmbProjectID_Click()
{
    grdFill();
}

bool frmPReq::projectChosen()
{
    return chosen({{cmbProjectID, QStringLiteral("Select a Project")}});
}

void frmPReq::cmdAdd_Click()
{
    if (!projectChosen())
        return;
    // The add dialog works under the chosen project, so it opens only after projectChosen passes.
    form<frmPInfo>().showModal();
}

void frmPReq::mnuEdit_Click()
{
    const int r = grd.Row();
    // The empty last row has no ID and is never edited; the project is checked only after that.
    if (grd.TextMatrix(r, 0).isEmpty() || !projectChosen())
        return;
    // editLine hands row r to frmPInfoEd, which rewrites it in place.
    stores::editLine<frmPInfoEd>(*this, grd, r);
}

void frmPReq::mnuDel_Click()
{
    deleteLine();
}

void frmPReq::cmdDelAll_Click()
{
    deleteAllLines();
}

void frmPReq::cmdOK_Click()
{
    if (!choicesMade({{cmbProjectID, QStringLiteral("Select a Project")}}))
        return;
    // openSave gets an empty supplier, as a request is made for the project alone.
    openSave(form<frmPReqSaveInfo>(), cmbProjectID.Text(), QString());
}

void frmPReq::cmdCancel_Click()
{
    Unload();
}
