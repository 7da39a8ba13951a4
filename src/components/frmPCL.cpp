/*
 * Lets the user build a total centre-line length from pieces measured between the walls' inner
 * faces, and stores those pieces per project and floor. Each grid row holds the in-to-in length,
 * Nos and (in-to-in + breadth) × Nos. Rows come from grdFill, from Command1 or from editing in
 * place, and every change ends in calcTot, which sums columns 2 and 1 into lblTot and lblNos. The
 * hidden captions lblCL and lblB choose the table and the breadth, so they must be set before
 * grdFill or a save. cmdOK replaces the floor's stored pieces in one transaction and then writes
 * the total into the walls window's main or partition box.
 */
#include "components/frmPCL.h"

#include "components/frmPSectionsN.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/RateRows.h"

#include <QApplication>
#include <QStyle>

#include <exception>
#include <vector>

using namespace ui;
using base::numText;
using base::val;

namespace {

// Grid columns: in-to-in length, number of pieces, centre-to-centre length.
constexpr int colInToIn = 0, colPieces = 1, colCentre = 2;
const QString kTip = QStringLiteral("Total center to centre length of main walls.");

} // namespace

frmPCL::frmPCL()
    : Form("frmPCL"),
      editor_(grd, txt, {colInToIn, colPieces},
              // a piece's two figures; the centre-to-centre length is worked out
              [this](int row, int) { return !grd.TextMatrix(row, colInToIn).isEmpty(); },
              [this](int row, int) {
                  // Column 2 is rewritten before the totals, since calcTot reads it.
                  pieceLength(row);
                  calcTot();
              })
{
    Command1.Click = on(&frmPCL::Command1_Click);
    cmdOK.Click = on(&frmPCL::cmdOK_Click);
    cmdCancel.Click = on(&frmPCL::cmdCancel_Click);
    grd.MouseUp = on(&frmPCL::grd_MouseUp);
    grd.EnterCell = on(&frmPCL::grd_EnterCell);
    grd.LeaveCell = on(&frmPCL::grd_LeaveCell);
    grd.Scroll = on(&frmPCL::grd_Scroll);
    // A plain click does nothing; the grid menu opens on the mouse-up instead.
    grd.Click = [] {};
    txt.LostFocus = on(&frmPCL::txt_LostFocus);
    mnuEdit.Click = on(&frmPCL::mnuEdit_Click);
    mnuDel.Click = on(&frmPCL::mnuDel_Click);
    mnuDelAll.Click = on(&frmPCL::mnuDelAll_Click);
    for (Control* c : {static_cast<Control*>(&txtCL), static_cast<Control*>(&txtNos),
                       static_cast<Control*>(&lblTot)})
        c->KeyPress = [](int& key) { keyNumeric(key); };
}

void frmPCL::design()
{
    setCaption(QStringLiteral("Centre Line"));
    // All positions and sizes are in the form's layout units; the totals row sits 120 below the
    // grid and the buttons 480 below the totals.
    constexpr int h = 315, lh = 255, lo = 30, gridTop = 600, gridHeight = 3000, gridWidth = 4100;
    constexpr int totTop = gridTop + gridHeight + 120, buttonTop = totTop + 480;
    build({
        {Label1, "Label1", QStringLiteral("&In-to-In Length of Walls"), {120, 150 + lo, 2200, lh}, 0},
        {txtCL, "txtCL", {}, {2340, 150, 1000, h}, 1, AlignRight, kTip},
        {Label2, "Label2", QStringLiteral("&Nos"), {3420, 150 + lo, 420, lh}, 2},
        {txtNos, "txtNos", QStringLiteral("1"), {3870, 150, 600, h}, 3, AlignRight, kTip},
        {Command1, "Command1", {}, {4560, 150, 420, h}, 4},
        {grd, "grd", QStringLiteral("In-to-In Lengths|Nos|Centre-to-Centre Lengths"),
         {120, gridTop, gridWidth, gridHeight}, 5},
        {Label3, "Label3", QStringLiteral("&Centre Line"), {120, totTop + lo, 1100, lh}, 6},
        {lblTot, "lblTot", {}, {1260, totTop, 1300, h}, 7, AlignRight},
        {Label4, "Label4", QStringLiteral("&Nos"), {2700, totTop + lo, 420, lh}, 8},
        {lblNos, "lblNos", {}, {3150, totTop, 1000, h}, 9, AlignRight},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {120, buttonTop, 1095, 375}, 10},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {3885, buttonTop, 1095, 375}, 11, Cancel},
        {txt, "txt", QStringLiteral("0"), {120, gridTop, 1400, h}, 12, Hidden},
        {lblCL, "lblCL", QStringLiteral("Dont Delete"), {1400, buttonTop + 60, 1000, lh}, -1, Hidden},
        {lblB, "lblB", QStringLiteral("Dont Delete"), {2500, buttonTop + 60, 1000, lh}, -1, Hidden},
    });
    // The menu is hidden from the bar and is shown only as a popup over the grid.
    buildMenus({
        {mnugrd, "mnugrd", QStringLiteral("grd"), nullptr, {}, Hidden},
        {mnuEdit, "mnuEdit", QStringLiteral("&Edit"), &mnugrd},
        {mnuUpdate, "mnuUpdate", QStringLiteral("&Update"), &mnugrd},
        {mnuDel, "mnuDel", QStringLiteral("&Delete"), &mnugrd},
        {mnuDelAll, "mnuDelAll", QStringLiteral("Delete &All"), &mnugrd},
        {mnuSep, "mnuSep", QStringLiteral("-"), &mnugrd},
        {mnuC, "mnuC", QStringLiteral("&Cancel Menu"), &mnugrd},
    });
    Command1.setPicture(QApplication::style()->standardPixmap(QStyle::SP_ArrowDown));
    setClientSize(5100, buttonTop + 375 + 240);
}

void frmPCL::Form_Load()
{
    grd.setCols(3);
    grd.setColWidth(colInToIn, 1400);
    grd.setColWidth(colPieces, 400);
    grd.setColWidth(colCentre, 2000);
    grd.setWidth(4100);
}

void frmPCL::Form_Activate()
{
    setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
}

QString frmPCL::table() const
{
    // Example: a caption of exactly CL gives PSCL; any other caption, an empty one included, gives
    // PSSCL.
    return lblCL.Caption() == QLatin1String("CL") ? QStringLiteral("PSCL") : QStringLiteral("PSSCL");
}

double frmPCL::breadth() const
{
    return val(lblB.Caption());
}

void frmPCL::pieceLength(int row)
{
    // Example: in-to-in 3.5, breadth 0.23 and Nos 2 give (3.5 + 0.23) × 2 = 7.46.
    const double length = (val(grd.TextMatrix(row, colInToIn)) + breadth()) * val(grd.TextMatrix(row, colPieces));
    grd.setTextMatrix(row, colCentre, numText(length));
}

// The pieces are shown with the breadth the walls have now; the grid is not cleared
// first, as the calculator is loaded afresh for every opening.
void frmPCL::grdFill()
{
    frmPSectionsN& walls = form<frmPSectionsN>();
    db::Recordset rs;
    // Rows are read in ID order, which holds the row numbers the save stored, so they come back in
    // the order they were saved.
    rs.open(QStringLiteral("select [IntoIn], [nos] from [%1] where [ProjectID] = ? and [SectionID] = ? order by [ID]")
                .arg(table()),
            {walls.cmbProjectID.Text(), walls.floorNumber()}, db::Recordset::ForwardOnly);
    const double b = breadth();
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value into = rs.field(0), nos = rs.field(1);
        const QString row = into.toString() + QLatin1Char('\t') + nos.toString() + QLatin1Char('\t')
            + numText((into.toDouble() + b) * nos.toDouble());
        // Inserting at Rows() - 1 puts each piece before the last row, so the trailing empty row
        // stays last.
        grd.AddItem(row, grd.Rows() - 1);
    }
    rs.close();
    calcTot();
}

// Both totals are summed row by row as the boxes show them, nothing rounded.
void frmPCL::calcTot()
{
    lblTot.setText(QStringLiteral("0"));
    lblNos.setText(QStringLiteral("0"));
    // The loop starts after the fixed header rows, so the column titles never enter the sums.
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
        lblTot.setText(numText(val(lblTot.Text()) + val(grd.TextMatrix(r, colCentre))));
        lblNos.setText(numText(val(lblNos.Text()) + val(grd.TextMatrix(r, colPieces))));
    }
}

void frmPCL::Command1_Click()
{
    // A length that val reads as zero stops the add and puts the cursor back; a Nos read as zero
    // becomes 1.
    if (val(txtCL.Text()) == 0) {
        MsgBox(QStringLiteral("Please enter the Length."));
        txtCL.SetFocus();
        return;
    }
    if (val(txtNos.Text()) == 0)
        txtNos.setText(QStringLiteral("1"));
    const double l = val(txtCL.Text()), n = val(txtNos.Text());
    // The new row stores the figures as numText writes them, and its centre length uses the
    // breadth as it stands at this moment.
    grd.AddItem(numText(l) + QLatin1Char('\t') + numText(n) + QLatin1Char('\t') + numText((l + breadth()) * n),
                grd.Rows() - 1);
    calcTot();
    // The boxes are reset for the next piece: an empty length and Nos 1.
    txtCL.setText(QString());
    txtNos.setText(QStringLiteral("1"));
    txtCL.SetFocus();
}

// ---- editing in place -----------------------------------------------------------------------

void frmPCL::mnuEdit_Click()
{
    editor_.open();
}

void frmPCL::grd_EnterCell()
{
    editor_.enterCell();
}

void frmPCL::grd_LeaveCell()
{
    editor_.leaveCell();
}

void frmPCL::grd_Scroll()
{
    editor_.leaveCell();
}

void frmPCL::txt_LostFocus()
{
    editor_.boxLeft();
}

void frmPCL::grd_MouseUp(int button, int shift, float x, float y)
{
    // Only the left button opens the grid menu.
    if (button == vbLeftButton)
        PopupMenu(mnugrd);
}

// ---- deleting -----------------------------------------------------------------------------------

// An empty row always takes the place of the one removed, so the pieces keep their
// row numbers, which the save stores.
void frmPCL::mnuDel_Click()
{
    const int row = grd.Row();
    // A row with no in-to-in length holds no piece, so there is nothing to delete.
    if (grd.TextMatrix(row, colInToIn).isEmpty())
        return;
    grd.RemoveItem(row);
    grd.AddItem(QString(), grd.Rows() - 1);
    calcTot();
}

void frmPCL::mnuDelAll_Click()
{
    if (MsgBox(QStringLiteral("Are you sure ?"), vbYesNo) != vbYes)
        return;
    grdClear();
    MsgBox(QStringLiteral("Deleted"));
    calcTot();
}

void frmPCL::grdClear()
{
    clearKeyedRows(grd, colInToIn, true); // an empty row always goes back
}

// ---- saving ---------------------------------------------------------------------------------------

void frmPCL::cmdOK_Click()
{
    // a figure still being typed goes into the grid first
    if (editor_.isOpen())
        editor_.leaveCell();

    // The save is keyed by the walls window's project and floor.
    frmPSectionsN& walls = form<frmPSectionsN>();
    const QString project = walls.cmbProjectID.Text();
    struct Piece {
        int id;
        double intoIn;
        double nos;
    };
    try {
        const long floor = walls.floorNumber();
        // Every length is read before anything is deleted: one that is no number
        // stops the save with the floor's pieces as they were.
        std::vector<Piece> pieces;
        // Each piece keeps its grid row as its ID; rows without an in-to-in length are left out.
        for (int r = grd.FixedRows(); r < grd.Rows(); ++r)
            if (!grd.TextMatrix(r, colInToIn).isEmpty())
                pieces.push_back({r, base::toNumber(grd.TextMatrix(r, colInToIn)), val(grd.TextMatrix(r, colPieces))});
        // The delete and every insert run inside one transaction and are committed together only
        // after the last insert.
        db::Transaction trans;
        // All of the floor's pieces of this kind are deleted and then written again from the grid.
        gConn.execute(QStringLiteral("delete from [%1] where [ProjectID] = ? and [SectionID] = ?").arg(table()),
                      {project, floor});
        const QString add =
            QStringLiteral("insert into [%1] ([ProjectID], [SectionID], [ID], [IntoIn], [nos]) values (?, ?, ?, ?, ?)")
                .arg(table());
        for (const Piece& p : pieces)
            gConn.execute(add, {project, floor, p.id, p.intoIn, p.nos});
        trans.commit();
    } catch (const std::exception& e) {
        // On any failure the message is shown and the walls window keeps its old total.
        MsgBox(db::describe(e));
        return;
    }
    (table() == QLatin1String("PSCL") ? walls.txtCL : walls.txtSCL).setText(lblTot.Text());
    MsgBox(QStringLiteral("Saved.."));
}

void frmPCL::cmdCancel_Click()
{
    Unload();
}
