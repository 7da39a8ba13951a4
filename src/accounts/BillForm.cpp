/*
 * Drives a bill window whose captions, grid titles and queries come from a BillKind, with or
 * without a work order (tender). Choosing a project refills the floors and, for tender kinds, the
 * orders. Any choice of project, floor, order or contractor rebuilds the grid from kind_.lines,
 * bound to the project, floor number, order and contractor. Each grid row shows a work's measured,
 * previously billed and balance quantities. Bill opens frmSBInfo on one row, and Bill All fills
 * every positive balance at once; the labels under the grid total the last two columns. Save
 * checks the choices and hands the kind's save dialog to openSave.
 */
#include "accounts/BillForm.h"

#include "accounts/DocumentSave.h"
#include "accounts/frmSBInfo.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"

using namespace ui;
using base::numText;
using base::val;

namespace accounts {

namespace {

// Holds one width per grid column, bcCount entries, in the order of the bc column indices.
constexpr int kBillWidths[bcCount] = {500, 2500, 500, 800, 800, 800, 800, 800, 1050, 1000, 1000};

// NULL fields count as 0, both in the grid and in measuredNow.
double number(const db::Value& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

// Rounds the product to 2 places; for example 12.5 × 37.333 = 466.6625 becomes 466.66.
double billAmount(double quantity, double rate)
{
    return base::finite(base::Round(quantity * rate, 2));
}

BillForm::BillForm(const char* name, BillKind kind) : DocumentForm(name), kind_(std::move(kind))
{
    cmbProjectID.Click = on(&BillForm::cmbProjectID_Click);
    cmbSectionID.Click = on(&BillForm::cmbSectionID_Click);
    cmbTenderID.Click = on(&BillForm::cmbTenderID_Click);
    // Typing an order number also fetches its contractor and refills the grid, not only choosing
    // it from the list.
    cmbTenderID.Change = on(&BillForm::cmbTenderID_Click);
    cmbCntID.Click = on(&BillForm::cmbCntID_Click);
    for (ComboBox* box : {&cmbProjectID, &cmbSectionID, &cmbTenderID, &cmbCntID})
        box->KeyPress = [](int& key) { comboMatch(key); };
    mnuShip.Click = on(&BillForm::mnuShip_Click);
    mnuShipAll.Click = on(&BillForm::mnuShipAll_Click);
    // The buttons and the grid menu share handlers, so both paths behave alike.
    cmdShip.Click = on(&BillForm::mnuShip_Click);
    cmdShipAll.Click = on(&BillForm::mnuShipAll_Click);
    cmdOK.Click = on(&BillForm::cmdOK_Click);
    cmdCancel.Click = on(&BillForm::cmdCancel_Click);
}

void BillForm::design()
{
    setCaption(kind_.caption);
    constexpr int left = 120, labelWidth = 1300, field = 1500, fw = 2500, right = 4400, rightField = 5700, h = 315,
                  lh = 255, lo = 30, r1 = 120, r2 = 540, gridTop = 1020, gridWidth = 13300, gridHeight = 4500;
    // The titles widen their columns past the widths set, so the totals stand at the
    // grid's right, under its last two columns.
    constexpr int totWidth = 1200, totTop = gridTop + gridHeight + 60, totLeft = left + gridWidth - 300 - totWidth,
                  preLeft = totLeft - totWidth - 60;
    // This gives buttonTop = 5580 + 315 + 240 = 6135.
    constexpr int buttonTop = totTop + h + 240, bw = 1215, bh = 390, pitch = 1335;
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {left, r1 + lo, labelWidth, lh}, 0},
        {cmbProjectID, "cmbProjectID", {}, {field, r1, fw, h}, 1},
        {Label2, "Label2", QStringLiteral("&Floor ID"), {right, r1 + lo, labelWidth, lh}, 2},
        {cmbSectionID, "cmbSectionID", {}, {rightField, r1, fw, h}, 3, FillOrder},
        {Label4, "Label4", QStringLiteral("Contractor"), {right, r2 + lo, labelWidth, lh}, 6},
        {cmbCntID, "cmbCntID", {}, {rightField, r2, fw, h}, 7, FillOrder},
        {grd, "grd", kind_.titles, {left, gridTop, gridWidth, gridHeight}, 8},
        {Label5, "Label5", QStringLiteral("Total"), {preLeft - 900, totTop + lo, 800, lh}, 9, AlignRight},
        {lblPreTot, "lblPreTot", {}, {preLeft, totTop, totWidth, h}, 10, AlignRight},
        {lblTot, "lblTot", {}, {totLeft, totTop, totWidth, h}, 11, AlignRight},
        {cmdShip, "cmdShip", QStringLiteral("&Bill"), {left, buttonTop, bw, bh}, 12},
        {cmdShipAll, "cmdShipAll", QStringLiteral("Bill &All"), {left + pitch, buttonTop, bw, bh}, 13},
        {cmdOK, "cmdOK", QStringLiteral("&Save ..."), {left + gridWidth - 2 * bw - 120, buttonTop, bw, bh}, 14},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {left + gridWidth - bw, buttonTop, bw, bh}, 15},
    });
    // Only tender kinds get the order row, which takes tab indexes 4 and 5; other kinds never show
    // cmbTenderID.
    if (kind_.tender)
        build({
            {Label3, "Label3", QStringLiteral("&Order ID"), {left, r2 + lo, labelWidth, lh}, 4},
            {cmbTenderID, "cmbTenderID", {}, {field, r2, fw, h}, 5, FillOrder},
        });
    for (Label* box : {&lblPreTot, &lblTot})
        box->setBackColor(vbWhite);
    // The top menu is hidden; its Bill and Bill All items are bound to the same handlers as the
    // buttons in the constructor. Cancel Menu has no handler.
    buildMenus({
        {mnugrd, "mnugrd", QStringLiteral("grd"), nullptr, {}, Hidden},
        {mnuShip, "mnuShip", QStringLiteral("&Bill"), &mnugrd},
        {mnuShipAll, "mnuShipAll", QStringLiteral("Bill &All"), &mnugrd},
        {mnuSep, "mnuSep", QStringLiteral("-"), &mnugrd},
        {mnuC, "mnuC", QStringLiteral("&Cancel Menu"), &mnugrd},
    });
    // This gives a client area of 13660 by 6765.
    setClientSize(left + gridWidth + 240, buttonTop + bh + 240);
}

void BillForm::Form_Load()
{
    // The column count is set before the widths, since the widths are set by column index.
    grd.setCols(bcCount);
    for (int c = 0; c < bcCount; ++c)
        grd.setColWidth(c, kBillWidths[c]);
    // Only projects and contractors are filled at load; floors and orders wait for a project.
    prjFill();
    cntFill();
}

void BillForm::Form_Activate()
{
    setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
}

// ---- the lists -----------------------------------------------------------------------------

void BillForm::prjFill()
{
    fillProjects(cmbProjectID);
}

void BillForm::cntFill()
{
    fillParties(cmbCntID, QStringLiteral("Contractors"), QStringLiteral("ContractorID"));
}

void BillForm::sectFill()
{
    fillFloors(cmbSectionID, cmbProjectID.Text());
}

void BillForm::tndFill()
{
    const QStringList ids = db::texts(
        QStringLiteral("select TenderID from [PTenders] where ProjectID = ? order by rowid"), {cmbProjectID.Text()});
    cmbTenderID.Clear();
    cmbTenderID.AddItems(ids);
}

void BillForm::cmbProjectID_Click()
{
    // For tender kinds the contractor comes from the chosen order, so the old one is cleared.
    if (kind_.tender)
        cmbCntID.setText(QString());
    sectFill();
    if (kind_.tender)
        tndFill();
    grdFill();
}

void BillForm::cmbSectionID_Click()
{
    grdFill();
}

void BillForm::cmbCntID_Click()
{
    grdFill();
}

// The work order presets its awarded contractor (none before the award).
void BillForm::cmbTenderID_Click()
{
    const db::Value awarded =
        gConn.scalar(QStringLiteral("select ContractorID from [PTenders] where TenderID = ? and ProjectID = ?"),
                     {cmbTenderID.Text(), cmbProjectID.Text()});
    // When an order has no award, the contractor box is emptied, and grdFill then leaves the grid
    // empty.
    cmbCntID.setText(awarded.isNull() ? QString() : awarded.toString());
    grdFill();
}

// ---- the grid ------------------------------------------------------------------------------

// Only the works measured for the bill's contractor are listed, with that contractor's
// earlier bills: a work measured for another could otherwise be billed to this one.
void BillForm::grdFill()
{
    grdClear();
    // Kinds without orders bind an empty string, so kind_.lines always gets its four parameters in
    // the same order.
    const QString tender = kind_.tender ? cmbTenderID.Text() : QString();
    const QString contractor = cmbCntID.Text();
    // Without a contractor, or with a tender kind and no order, no rows are read; the totals are
    // still recomputed.
    if (!contractor.isEmpty() && !(kind_.tender && tender.isEmpty())) {
        db::Recordset rs;
        rs.open(kind_.lines, {cmbProjectID.Text(), floorNumber(cmbSectionID), tender, contractor},
                db::Recordset::ForwardOnly);
        grd.setRedraw(false);
        QStringList cells;
        for (; !rs.eof(); rs.moveNext()) {
            // The balance is measured minus previously billed, rounded; for example 12.5 − 4.25 =
            // 8.25. The billing and amount cells start empty. A NULL rate stays empty instead of
            // showing 0.
            const double measured = number(rs.field(4)), before = number(rs.field(5));
            const db::Value rate = rs.field(7);
            cells = {rs.field(0).toString(),
                     rs.field(1).toString(),
                     rs.field(2).toString(),
                     numText(number(rs.field(3))),
                     numText(measured),
                     numText(before),
                     numText(base::Round(measured - before, 2)),
                     QString(),
                     rate.isNull() ? QString() : numText(rate.toDouble()),
                     numText(base::Round(number(rs.field(6)), 2)),
                     QString()};
            // The cells are joined by tabs, one per column, so the list must keep exactly bcCount
            // entries.
            grd.AddItem(cells.join(QLatin1Char('\t')), grd.Rows() - 1);
        }
        grd.setRedraw(true);
    }
    calcTot();
}

std::map<long, MeasuredWork> BillForm::measuredNow() const
{
    std::map<long, MeasuredWork> works;
    db::Recordset rs;
    rs.open(kind_.measured,
            {cmbProjectID.Text(), floorNumber(cmbSectionID), kind_.tender ? cmbTenderID.Text() : QString(),
             cmbCntID.Text()},
            db::Recordset::ForwardOnly);
    // The map is keyed by the whole work number, so a work that appears twice keeps its last row.
    for (; !rs.eof(); rs.moveNext())
        works[base::toWhole(number(rs.field(0)))] = {number(rs.field(1)), number(rs.field(2)), number(rs.field(3))};
    return works;
}

void BillForm::calcTot()
{
    // lblTot sums the last column, this bill's amounts. lblPreTot sums the column before it,
    // filled from the query's seventh field.
    lblTot.setCaption(columnTotal(grd.Cols() - 1));
    lblPreTot.setCaption(columnTotal(grd.Cols() - 2));
}

void BillForm::mnuShip_Click()
{
    const int r = grd.Row();
    // Rows without a work number are ignored.
    if (grd.TextMatrix(r, bcWork).isEmpty())
        return;
    gCaller = this;
    frmSBInfo& d = form<frmSBInfo>();
    // The dialog gets the row number along with the row's figures. The quantity starts empty and
    // the rate is prefilled from the grid.
    d.lblrow.setCaption(QString::number(r));
    d.lblWorkID.setCaption(grd.TextMatrix(r, bcWork));
    d.lblWorkName.setCaption(grd.TextMatrix(r, bcName));
    d.lblQM.setCaption(grd.TextMatrix(r, bcMeasured));
    d.lblQB.setCaption(grd.TextMatrix(r, bcPrevious));
    d.lblBalance.setCaption(grd.TextMatrix(r, bcBalance));
    d.lblUnit.setCaption(grd.TextMatrix(r, bcUnit));
    d.txtQty.setText(QString());
    d.txtRate.setText(grd.TextMatrix(r, bcRate));
    d.lblAmount.setCaption(QString());
    d.showModal();
}

void BillForm::mnuShipAll_Click()
{
    // The loop starts at FixedRows so that the title rows are skipped.
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
        if (grd.TextMatrix(r, bcWork).isEmpty())
            continue;
        const double balance = val(grd.TextMatrix(r, bcBalance));
        // A zero or negative balance leaves the row's billing and amount as they were.
        if (balance <= 0)
            continue;
        grd.setTextMatrix(r, bcBilling, numText(balance));
        // For example, a balance of 8.25 at a rate of 40 gives an amount of 330.
        grd.setTextMatrix(r, bcAmount, numText(billAmount(balance, val(grd.TextMatrix(r, bcRate)))));
    }
    calcTot();
}

void BillForm::cmdOK_Click()
{
    // Tender kinds also need an order.
    const bool chosen = kind_.tender ? choicesMade({{cmbProjectID, QStringLiteral("Select a Project")},
                                                    {cmbTenderID, QStringLiteral("Select a Tender")},
                                                    {cmbCntID, QStringLiteral("Select a Contractor")}})
                                     : choicesMade({{cmbProjectID, QStringLiteral("Select a Project")},
                                                    {cmbCntID, QStringLiteral("Select a Contractor")}});
    if (!chosen)
        return;
    // The third argument is the order number for tender kinds and the contractor otherwise.
    openSave(kind_.saveDialog(), cmbProjectID.Text(), kind_.tender ? cmbTenderID.Text() : cmbCntID.Text());
}

void BillForm::cmdCancel_Click()
{
    Unload();
}

} // namespace accounts
