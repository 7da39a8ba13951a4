/*
 * Lists, for a chosen project and supplier and optionally one order, the materials still to be
 * received, and lets the user add, edit and delete lines before saving. Picking a project or
 * supplier refills the order list and then the grid; picking an order refills the grid alone.
 * grdFill reads every figure in one query and drops lines with nothing outstanding. The line
 * dialogs and the save dialog read and change this form's grid directly, so the grid as it stands
 * is what gets saved.
 */
#include "stores/frmPRec.h"

#include "stores/frmPRecInfo.h"
#include "stores/frmPRecInfoEd.h"
#include "stores/frmPRecSaveInfo.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/frmSuppliers.h"

#include <QApplication>
#include <QStyle>

using namespace ui;
using base::numText;
using base::val;

namespace {

// Widths of the twelve columns in header order; the save dialog reads columns by position (7 Now
// Receiving, 9 Rate, 10 Tax) and calcTot reads the last, Amount, so a column moved here must move
// there too.
constexpr int kRecCols = 12;
constexpr int kRecWidths[kRecCols] = {500, 2000, 800, 800, 800, 800, 800, 800, 1000, 800, 800, 800};

// The materials listed: ?1 the project, ?2 the supplier, ?3 the order.
const QString kOrderedByProject =
    QStringLiteral("select MaterialID from [PO Details] where ProjectID = ?1");
// With a supplier but no order: materials on any of its orders for the project; a material on
// several lines still gives one row, as the list is only used inside in().
const QString kOrderedFromSupplier =
    QStringLiteral("select l.MaterialID from [PO] h join [PO Details] l on h.ProjectID = l.ProjectID and h.POID = "
                   "l.POID where h.SupplierID = ?2 and h.ProjectID = ?1");
const QString kOrderedInOrder =
    QStringLiteral("select MaterialID from [PO Details] where POID = ?3 and ProjectID = ?1");

// Every figure of every material in one statement; the supplier's totals run over all
// its orders of the project, a line counting only under its own header.
QString receptionLines(const QString& materials)
{
    // The material list is spliced into in() as a subquery, so it shares the ?n markers with the
    // figures. Each figure is a left join, so a material missing from one gets null there instead
    // of dropping out. Requests are totalled over the whole project, orders and receptions over
    // the supplier only. With min(rowid), SQLite takes Rate and Tax from the supplier's first
    // stored rate row for the material; rate.id is null when it has none.
    return QStringLiteral(
               "with req as (select l.MaterialID id, sum(l.Quantity) q from [PReq Details] l join [PReq] h "
               "on h.ProjectID = l.ProjectID and h.PReqID = l.PReqID where h.ProjectID = ?1 group by l.MaterialID), "
               "ord as (select l.MaterialID id, sum(l.Quantity) q from [PO Details] l join [PO] h "
               "on h.ProjectID = l.ProjectID and h.POID = l.POID where h.ProjectID = ?1 and h.SupplierID = ?2 "
               "group by l.MaterialID), "
               "rec as (select l.MaterialID id, sum(l.Quantity) q from [Purchase Details] l join [Purchase] h "
               "on h.ProjectID = l.ProjectID and h.PurchaseID = l.PurchaseID where h.ProjectID = ?1 "
               "and h.SupplierID = ?2 group by l.MaterialID), "
               "rate as (select MaterialID id, Rate, Tax, min(rowid) from [SRates] where SupplierID = ?2 "
               "group by MaterialID) "
               "select m.MaterialID, m.[Desc], m.Unit, rate.Rate, rate.Tax, req.q, ord.q, rec.q, rate.id "
               "from [Materials] m left join req on req.id = m.MaterialID left join ord on ord.id = m.MaterialID "
               "left join rec on rec.id = m.MaterialID left join rate on rate.id = m.MaterialID "
               "where m.MaterialID in (%1) order by m.rowid")
        .arg(materials);
}

// A figure as the grid reads it: two decimals, 0 for nothing.
double receivedFigure(const db::Value& v)
{
    // Rounds through two-decimal text, e.g. 3.14159 becomes 3.14, so balance and amount are worked
    // from the figures as shown.
    return v.isNull() ? 0.0 : val(base::format00(v.toDouble()));
}

} // namespace

frmPRec::frmPRec() : DocumentForm("frmPRec")
{
    // Change runs the same handler as Click, so typing a project also refills the orders and the
    // grid.
    cmbProjectID.Click = on(&frmPRec::cmbProjectID_Click);
    cmbProjectID.Change = on(&frmPRec::cmbProjectID_Click);
    cmbSupID.Click = on(&frmPRec::cmbSupID_Click);
    cmbSupID.Change = on(&frmPRec::cmbSupID_Click);
    cmbPOid.Click = on(&frmPRec::cmbPOid_Click);
    cmbPOid.Change = on(&frmPRec::cmbPOid_Click);
    for (ComboBox* box : {&cmbProjectID, &cmbSupID, &cmbPOid})
        box->KeyPress = [](int& key) { comboMatch(key); };
    cmdEl.Click = on(&frmPRec::cmdEl_Click);
    cmdAdd.Click = on(&frmPRec::cmdAdd_Click);
    mnuAdd.Click = on(&frmPRec::cmdAdd_Click);
    mnuEdit.Click = on(&frmPRec::mnuEdit_Click);
    mnuDel.Click = on(&frmPRec::mnuDel_Click);
    cmdDelAll.Click = on(&frmPRec::cmdDelAll_Click);
    mnuDelAll.Click = on(&frmPRec::cmdDelAll_Click);
    cmdOK.Click = on(&frmPRec::cmdOK_Click);
    cmdCancel.Click = on(&frmPRec::cmdCancel_Click);
}

void frmPRec::design()
{
    setCaption(QStringLiteral("Purchase Reception"));
    constexpr int left = 120, gridTop = 1020, gridWidth = 11200, gridHeight = 4500, h = 315, bw = 1215, bh = 390,
                  pitch = 1335;
    // The total and the buttons are placed from the grid's bottom, so resizing the grid moves them
    // with it.
    constexpr int totalTop = gridTop + gridHeight + 120;
    constexpr int buttonTop = totalTop + h + 180;
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {left, 150, 1300, 255}, 0},
        {cmbProjectID, "cmbProjectID", {}, {1500, 120, 2500, h}, 1},
        {Label2, "Label2", QStringLiteral("Supplier &ID"), {4300, 150, 1200, 255}, 2},
        {cmbSupID, "cmbSupID", {}, {5520, 120, 2500, h}, 3},
        {cmdEl, "cmdEl", {}, {8080, 120, 400, h}, 4},
        {Label3, "Label3", QStringLiteral("PO &No"), {left, 570, 1300, 255}, 5},
        {cmbPOid, "cmbPOid", {}, {1500, 540, 2500, h}, 6},
        {grd, "grd",
         QStringLiteral("ID|<Item|Unit |Qty Requested|Qty Ordered|Qty Received|Balance|Now Receiving|Specification|"
                        "Rate|Tax|Amount"),
         {left, gridTop, gridWidth, gridHeight}, 7},
        {Label4, "Label4", QStringLiteral("Total"), {left + gridWidth - 3200, totalTop + 30, 1000, 255}, 8},
        {lblTot, "lblTot", {}, {left + gridWidth - 2100, totalTop, 2100, h}, 9, AlignRight},
        {cmdAdd, "cmdAdd", QStringLiteral("&Add"), {left, buttonTop, bw, bh}, 10},
        {cmdDelAll, "cmdDelAll", QStringLiteral("Delete &All"), {left + pitch, buttonTop, bw, bh}, 11},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {left + gridWidth - 2 * bw - 120, buttonTop, bw, bh}, 12},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {left + gridWidth - bw, buttonTop, bw, bh}, 13},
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
    cmdEl.setPicture(QApplication::style()->standardPixmap(QStyle::SP_FileDialogDetailedView));
    lblTot.setUseMnemonic(false);
    lblTot.setBackColor(vbWhite);
    setClientSize(left + gridWidth + 240, buttonTop + bh + 240);
}

void frmPRec::Form_Load()
{
    grd.setCols(kRecCols);
    for (int c = 0; c < kRecCols; ++c)
        grd.setColWidth(c, kRecWidths[c]);
    gCaller = this;
    // Only the two pick lists are filled; the grid stays empty until a project, supplier or order
    // is picked.
    prjFill();
    cntFill();
}

// The line and save dialogs find this form through gCaller, which a dialog of theirs
// may have moved; lines they added count in the total from here.
void frmPRec::Form_Activate()
{
    gCaller = this;
    // The supplier master may only be opened with the right to change it.
    cmdEl.setEnabled(gRightMasters);
    setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
    calcTot();
}

void frmPRec::prjFill()
{
    fillProjects(cmbProjectID);
}

void frmPRec::cntFill()
{
    fillParties(cmbSupID, QStringLiteral("Suppliers"), QStringLiteral("SupplierID"));
}

void frmPRec::poFill()
{
    // Orders of exactly this project and supplier, in stored order; the box is cleared first so no
    // earlier choice's orders remain.
    const QStringList orders =
        db::texts(QStringLiteral("select POID from [PO] where ProjectID = ? and SupplierID = ? order by rowid"),
                  {cmbProjectID.Text(), cmbSupID.Text()});
    cmbPOid.Clear();
    cmbPOid.AddItems(orders);
}

void frmPRec::grdFill()
{
    grdClear();
    const QString project = cmbProjectID.Text();
    const QString supplier = cmbSupID.Text();
    // An order text reading as 0 counts as no order chosen.
    const double order = val(cmbPOid.Text());
    // The narrowest list wins: that order's lines, else the supplier's orders in the project, else
    // every order in the project.
    const QString& materials =
        order != 0 ? kOrderedInOrder : (!supplier.isEmpty() ? kOrderedFromSupplier : kOrderedByProject);
    // ?1 and ?2 are always bound, as the figures use both; ?3 only when an order is chosen.
    std::vector<db::Value> params{project, supplier};
    if (order != 0)
        params.emplace_back(order);
    db::Recordset rs;
    rs.open(receptionLines(materials), params, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext()) {
        double rate = 0, tax = 0;
        // Without this supplier's rate row, rate and tax stay 0 and so does the line's amount.
        if (!rs.field(8).isNull()) {
            rate = receivedFigure(rs.field(3));
            tax = receivedFigure(rs.field(4));
        }
        const double requested = receivedFigure(rs.field(5));
        const double ordered = receivedFigure(rs.field(6));
        const double received = receivedFigure(rs.field(7));
        // E.g. 100 ordered and 60 received leaves 40; a balance of 0 or less means nothing is
        // outstanding, and the material is skipped.
        const double balance = ordered - received;
        if (balance <= 0)
            continue;
        // Now Receiving starts at the whole balance; Amount adds tax to rate × balance, e.g. 50 ×
        // 40 × 1.18 = 2360 at 18% tax.
        const QStringList cells{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                                numText(requested),     numText(ordered),       numText(received),
                                numText(balance),       numText(balance),       QString(),
                                numText(rate),          numText(tax),           numText(rate * balance * (tax / 100 + 1))};
        // Inserted before the last row, so the empty row stays at the bottom.
        grd.AddItem(cells.join(QLatin1Char('\t')), grd.Rows() - 1);
    }
    rs.close();
    calcTot();
}

void frmPRec::calcTot()
{
    // The document total is the sum of the last column, Amount.
    lblTot.setCaption(columnTotal(kRecCols - 1));
}

void frmPRec::cmbProjectID_Click()
{
    // The order list depends on both project and supplier, so it is rebuilt before the grid is
    // filled.
    poFill();
    grdFill();
}

void frmPRec::cmbSupID_Click()
{
    poFill();
    grdFill();
}

void frmPRec::cmbPOid_Click()
{
    grdFill();
}

void frmPRec::cmdEl_Click()
{
    form<frmSuppliers>().showModal();
}

bool frmPRec::projectChosen()
{
    return chosen({{cmbProjectID, QStringLiteral("Select a Project")}});
}

void frmPRec::cmdAdd_Click()
{
    if (!projectChosen())
        return;
    form<frmPRecInfo>().showModal();
}

void frmPRec::mnuEdit_Click()
{
    const int r = grd.Row();
    // The empty last row has no ID, so it is never edited; the project is checked only after that.
    if (grd.TextMatrix(r, 0).isEmpty() || !projectChosen())
        return;
    stores::editLine<frmPRecInfoEd>(*this, grd, r);
}

void frmPRec::mnuDel_Click()
{
    deleteLine();
}

void frmPRec::cmdDelAll_Click()
{
    deleteAllLines();
}

void frmPRec::cmdOK_Click()
{
    // Only the project is required here; supplier and order may stay empty, and write checks each
    // only when given.
    if (!choicesMade({{cmbProjectID, QStringLiteral("Select a Project")}}))
        return;
    openSave(form<frmPRecSaveInfo>(), cmbProjectID.Text(), cmbSupID.Text());
}

void frmPRec::cmdCancel_Click()
{
    Unload();
}
