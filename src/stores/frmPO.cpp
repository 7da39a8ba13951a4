/*
 * Lists, for the chosen project and supplier, each material still to be ordered: its requested
 * quantity less what was already ordered, with the estimate, the latest required date, the
 * supplier's rate and tax, and a line amount whose column total shows below the grid. Changing the
 * project, supplier, request or list-all box rebuilds the grid from one statement. The add, edit
 * and rates dialogs reach this form through gCaller, which is set on load, on activation and
 * before each of them opens. Saving hands the project and supplier to the save dialog, which reads
 * the grid's rows.
 */
#include "stores/frmPO.h"

#include "stores/StoreQuantities.h"
#include "stores/frmPOInfo.h"
#include "stores/frmPOInfoEd.h"
#include "stores/frmPOSaveInfo.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/frmSRates1.h"
#include "masters/frmSuppliers.h"

using namespace ui;
using stores::Store;
using stores::storeSum;
using base::format00;
using base::numText;
using base::val;

namespace {

// Thirteen columns, in the order the order-line dialogs write them; widths are given for the first
// twelve, and the specification column keeps its default width.
constexpr int kOrderCols = 13;
constexpr int kOrderWidths[kOrderCols - 1] = {500, 1000, 500, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};

// Every chosen material with its figures in one statement: ?1 the project, ?2 the
// supplier, ?3 the request. The materials are those of the request when one is picked,
// else those the supplier quotes (unless all are listed), else those the project
// requested.
QString orderLinesQuery(bool request, bool supplierOnly)
{
    // The outer select's material column, put into each sum so that every figure is worked out per
    // listed material.
    const QString m = QStringLiteral("m.MaterialID");
    QString chosen;
    // Only one source is used: a picked request wins over the supplier's quotes, and a request's
    // materials ignore the list-all box.
    if (request)
        chosen = QStringLiteral("select MaterialID from [PReq Details] where PReqID = ?3 and ProjectID = ?1");
    else if (supplierOnly)
        chosen = QStringLiteral("select MaterialID from [SRates] where SupplierID = ?2 and Rate <> 0");
    else
        chosen = QStringLiteral("select MaterialID from [PReq Details] where ProjectID = ?1");
    // Columns come back as 0 ID, 1 description, 2 unit, 3 estimated, 4 requested, 5 latest
    // required date, 6 ordered, 7 rate, 8 tax; rate and tax take the supplier's first quote by
    // rowid, or Null when there is none.
    return QStringLiteral("select m.MaterialID, m.[Desc], m.Unit, (%1), (%2), "
                          "(select max(l.ReqDate) from [PReq Details] l join [PReq] h "
                          "on h.ProjectID = l.ProjectID and h.PReqID = l.PReqID "
                          "where l.ProjectID = ?1 and l.MaterialID = m.MaterialID), (%3), "
                          "(select r.Rate from [SRates] r where r.SupplierID = ?2 and r.MaterialID = m.MaterialID "
                          "order by r.rowid limit 1), "
                          "(select r.Tax from [SRates] r where r.SupplierID = ?2 and r.MaterialID = m.MaterialID "
                          "order by r.rowid limit 1) "
                          "from [Materials] m where m.MaterialID in (%4) order by m.rowid")
        .arg(storeSum(Store::Estimated, m), storeSum(Store::Requested, m), storeSum(Store::Ordered, m), chosen);
}

// A sum as the line uses it: rounded to two decimals, none counting 0.
double roundedSum(const db::Value& v)
{
    // For example, 3.14159 becomes 3.14 through its two-decimal text, so the balance and amount
    // are worked from the figures as shown.
    return v.isNull() ? 0.0 : val(format00(v.toDouble()));
}

} // namespace

frmPO::frmPO() : DocumentForm("frmPO")
{
    // A pick and typed text in each combo both run the same handler, so either one rebuilds the
    // grid.
    cmbProjectID.Click = on(&frmPO::cmbProjectID_Click);
    cmbProjectID.Change = on(&frmPO::cmbProjectID_Click);
    cmbProjectID.KeyPress = [](int& key) { comboMatch(key); };
    cmbSupID.Click = on(&frmPO::cmbSupID_Click);
    cmbSupID.Change = on(&frmPO::cmbSupID_Click);
    cmbSupID.KeyPress = [](int& key) { comboMatch(key); };
    cmbPRid.Click = on(&frmPO::cmbPRid_Click);
    cmbPRid.Change = on(&frmPO::cmbPRid_Click);
    cmbPRid.KeyPress = [](int& key) { comboMatch(key); };
    chklst.Click = on(&frmPO::chklst_Click);
    cmdEl.Click = on(&frmPO::cmdEl_Click);
    // The button and the grid menu share one handler for adding and one for deleting all.
    cmdAdd.Click = on(&frmPO::mnuAdd_Click);
    mnuAdd.Click = on(&frmPO::mnuAdd_Click);
    mnuEdit.Click = on(&frmPO::mnuEdit_Click);
    mnuDel.Click = on(&frmPO::mnuDel_Click);
    cmdDelAll.Click = on(&frmPO::mnuDelAll_Click);
    mnuDelAll.Click = on(&frmPO::mnuDelAll_Click);
    mnuCR.Click = on(&frmPO::mnuCR_Click);
    cmdOK.Click = on(&frmPO::cmdOK_Click);
    cmdCancel.Click = on(&frmPO::cmdCancel_Click);
}

void frmPO::design()
{
    setCaption(QStringLiteral("Purchase Order"));
    constexpr int left = 120, gridTop = 1020, gridWidth = 12600, gridHeight = 4500, h = 315, lh = 255, bw = 1215,
                  bh = 390, pitch = 1335;
    constexpr int buttonTop = gridTop + gridHeight + 600;
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {left, 150, 1300, lh}, 10},
        {cmbProjectID, "cmbProjectID", {}, {1500, 120, 2500, h}, 0},
        {Label2, "Label2", QStringLiteral("Supplier &ID"), {4200, 150, 1300, lh}, 11},
        {cmbSupID, "cmbSupID", {}, {5580, 120, 2500, h}, 1},
        {cmdEl, "cmdEl", QStringLiteral("..."), {8100, 120, 400, h}, 2},
        {Label3, "Label3", QStringLiteral("PR &No"), {8700, 150, 800, lh}, 12},
        {cmbPRid, "cmbPRid", {}, {9540, 120, 1500, h}, 3},
        {chklst, "chklst", QStringLiteral("List &all materials"), {left, 570, 3000, h}, 4},
        {grd, "grd",
         QStringLiteral("ID|<Item|Unit |Qty Estimated|Qty Requested|Qty Ordered|Balance|Now Ordering|Req Date|Rate|"
                        "Tax|Amount|Specification"),
         {left, gridTop, gridWidth, gridHeight}, 5},
        {Label4, "Label4", QStringLiteral("Total"), {left + gridWidth - 3000, gridTop + gridHeight + 150, 900, lh}, 13},
        {lblTot, "lblTot", {}, {left + gridWidth - 2000, gridTop + gridHeight + 120, 2000, h}, 14, AlignRight},
        {cmdAdd, "cmdAdd", QStringLiteral("&Add"), {left, buttonTop, bw, bh}, 6},
        {cmdDelAll, "cmdDelAll", QStringLiteral("Delete &All"), {left + pitch, buttonTop, bw, bh}, 7},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {left + gridWidth - 2 * bw - 120, buttonTop, bw, bh}, 8},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {left + gridWidth - bw, buttonTop, bw, bh}, 9},
    });
    lblTot.setUseMnemonic(false);
    lblTot.setBackColor(vbWhite);
    buildMenus({
        {mnugrd, "mnugrd", QStringLiteral("grd"), nullptr, {}, Hidden},
        {mnuAdd, "mnuAdd", QStringLiteral("&Add"), &mnugrd},
        {mnuEdit, "mnuEdit", QStringLiteral("&Edit"), &mnugrd},
        {mnuDel, "mnuDel", QStringLiteral("&Delete"), &mnugrd},
        {mnuDelAll, "mnuDelAll", QStringLiteral("Delete &All"), &mnugrd},
        {mnuSep, "mnuSep", QStringLiteral("-"), &mnugrd},
        {mnuCR, "mnuCR", QStringLiteral("Supplier Rates"), &mnugrd},
        {mnuSep2, "mnuSep2", QStringLiteral("-"), &mnugrd},
        {mnuC, "mnuC", QStringLiteral("&Cancel Menu"), &mnugrd},
    });
    setClientSize(left + gridWidth + 240, buttonTop + bh + 240);
}

void frmPO::Form_Load()
{
    // Widths are set only for columns 0 to 11.
    grd.setCols(kOrderCols);
    for (int c = 0; c < kOrderCols - 1; ++c)
        grd.setColWidth(c, kOrderWidths[c]);
    // Set before the lists fill, so that dialogs opened later find this order.
    gCaller = this;
    prjFill();
    cntFill();
}

// The dialogs find the order through gCaller, which one of theirs may have moved; a
// supplier chosen in the supplier master comes back here.
void frmPO::Form_Activate()
{
    // Reset on each activation, because a dialog opened from here may have left gCaller pointing
    // elsewhere; the total is then worked out again for any lines added or changed in the
    // meantime.
    gCaller = this;
    calcTot();
    // The masters are opened only with their right, as everywhere else.
    cmdEl.setEnabled(gRightMasters);
    if (!gPickSupplier.isEmpty()) {
        // The picked supplier is copied before the supplier list is refilled, and cleared
        // afterwards so that a later activation does not pick it again.
        const QString picked = gPickSupplier;
        cntFill();
        cmbSupID.setText(picked);
        gPickSupplier.clear();
    }
    setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
    chklst.setBackColor(gBgColor);
}

void frmPO::prjFill()
{
    fillProjects(cmbProjectID);
}

void frmPO::cntFill()
{
    fillParties(cmbSupID, QStringLiteral("Suppliers"), QStringLiteral("SupplierID"));
}

void frmPO::prFill()
{
    // Only the chosen project's requests are listed; the picked request text is cleared along with
    // the list.
    const QStringList ids =
        db::texts(QStringLiteral("select PReqID from [PReq] where ProjectID = ?"), {cmbProjectID.Text()});
    cmbPRid.Clear();
    cmbPRid.setText(QString());
    cmbPRid.AddItems(ids);
}

void frmPO::grdFill()
{
    // Every rebuild starts from an empty grid.
    grdClear();
    const QString project = cmbProjectID.Text();
    const QString supplier = cmbSupID.Text();
    const QString request = cmbPRid.Text();
    // The supplier's quotes restrict the list only when a supplier is chosen and list-all is
    // unchecked.
    const bool supplierOnly = !supplier.isEmpty() && chklst.Value() != vbChecked;
    const QString today = db::formatShortDate(Now().date());
    db::Recordset rs;
    std::vector<db::Value> params{project, supplier};
    // ?3 is bound only when a request is picked, which is also the only time the statement uses
    // it.
    if (!request.isEmpty())
        params.push_back(base::toWhole(val(request)));
    rs.open(orderLinesQuery(!request.isEmpty(), supplierOnly), params, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext()) {
        const double estimated = roundedSum(rs.field(3));
        const double requested = roundedSum(rs.field(4));
        // Ordered is field 6, because the latest date in field 5 sits between the sums.
        const double ordered = roundedSum(rs.field(6));
        const double balance = requested - ordered;
        // A material that is fully ordered or was never requested is left out: requested 10 and
        // ordered 4 keep a balance of 6, while ordered 10 drops the material.
        if (balance <= 0)
            continue;
        const db::Value latest = rs.field(5);
        // When no required date exists, the line takes today's date.
        const QString date = latest.isNull() ? today : db::formatShortDate(latest.toDate());
        // A material the supplier has not quoted gets a rate and tax of 0, shown as a plain "0".
        const bool quoted = !rs.field(7).isNull();
        const double rate = quoted ? val(format00(rs.field(7).toDouble())) : 0.0;
        const double tax = quoted ? val(format00(rs.field(8).toDouble())) : 0.0;
        const QString rateText = quoted ? format00(rate) : QStringLiteral("0");
        const QString taxText = quoted ? format00(tax) : QStringLiteral("0");
        // The amount is the balance at the rate plus its tax percent: balance 6, rate 50 and tax
        // 18 give 6 × (18 × 50 × 0.01 + 50) = 354. The specification starts empty.
        const QStringList cells{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                                numText(estimated), numText(requested), numText(ordered), numText(balance),
                                numText(balance), date, rateText, taxText,
                                numText(balance * (tax * rate * 0.01 + rate)), QString()};
        // Each line goes before the grid's last row, which stays as the empty one.
        grd.AddItem(cells.join(QLatin1Char('\t')), grd.Rows() - 1);
    }
    rs.close();
    calcTot();
}

void frmPO::calcTot()
{
    // Column 11 holds the amount.
    lblTot.setCaption(columnTotal(11));
}

void frmPO::cmbProjectID_Click()
{
    prFill();
    grdFill();
}

void frmPO::cmbSupID_Click()
{
    // A new supplier also refills the request list, which clears the picked request.
    prFill();
    grdFill();
}

void frmPO::cmbPRid_Click()
{
    grdFill();
}

void frmPO::chklst_Click()
{
    grdFill();
}

void frmPO::cmdEl_Click()
{
    form<frmSuppliers>().showModal();
}

void frmPO::mnuAdd_Click()
{
    // Lines can be added only once both a project and a supplier are chosen.
    if (!chosen({{cmbProjectID, QStringLiteral("Select a Project")}, {cmbSupID, QStringLiteral("Select a Supplier")}}))
        return;
    form<frmPOInfo>().showModal();
}

void frmPO::mnuEdit_Click()
{
    const int r = grd.Row();
    // Rows without an ID, such as the empty last row, are not opened for editing.
    if (grd.TextMatrix(r, 0).isEmpty() || !chosen({{cmbProjectID, QStringLiteral("Select a Project")}}))
        return;
    // editLine points gCaller at this order before the dialog loads.
    stores::editLine<frmPOInfoEd>(*this, grd, r);
}

void frmPO::mnuDel_Click()
{
    deleteLine();
}

void frmPO::mnuDelAll_Click()
{
    deleteAllLines();
}

void frmPO::mnuCR_Click()
{
    const int r = grd.Row();
    if (grd.TextMatrix(r, 0).isEmpty())
        return;
    // The rates dialog finds this order through gCaller and is given the selected row's material
    // ID and name.
    gCaller = this;
    frmSRates1& p = form<frmSRates1>();
    p.lblMatID.setCaption(grd.TextMatrix(r, 0));
    p.lblMat.setCaption(grd.TextMatrix(r, 1));
    p.showModal();
}

void frmPO::cmdOK_Click()
{
    if (!choicesMade({{cmbProjectID, QStringLiteral("Select a Project")},
                      {cmbSupID, QStringLiteral("Select a Supplier")}}))
        return;
    // The save dialog is given the project and supplier; it reads the lines from this form's grid.
    openSave(form<frmPOSaveInfo>(), cmbProjectID.Text(), cmbSupID.Text());
}

void frmPO::cmdCancel_Click()
{
    Unload();
}
