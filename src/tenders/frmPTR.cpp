/*
 * Shows a tender's receipts and awards it: for the chosen project, tender, floor and contractor,
 * the grid lists the tender's items on the floor with quantity, estimate and analysed rates from
 * the estimate, the contractor's final rate, the three amounts and their totals. The grid menu
 * opens the rate entry, per-work comparison and comparison report windows modally, with gCaller
 * set to this form. Saving records the contractor and work-order date on the tender, then setWO
 * adds the award rows and copies the contractor's rates into Project Works1, within one
 * transaction. The constructor also registers where the work-order report reads its tender.
 */
#include "tenders/frmPTR.h"

#include "tenders/frmCmpRates.h"
#include "tenders/frmContractorsCMP.h"
#include "tenders/frmPCRates.h"
#include "core/KeyRoutines.h"
#include "core/SaveChecks.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "estimate/EstimateReportForm.h"
#include "estimate/MeasuredReports.h"
#include "masters/RateRows.h"
#include "tenders/ContractRates.h"

using namespace ui;
using base::format00;
using base::val;

namespace {

// The receipt grid's ten columns in display order, with their widths indexed the same way.
enum ReceiptColumn { rcWork, rcName, rcQty, rcUnit, rcEst, rcRA, rcFinal, rcEstAmt, rcRAAmt, rcFinalAmt, rcCount };
constexpr int kReceiptWidths[rcCount] = {600, 3000, 800, 600, 800, 800, 800, 800, 800, 800};

} // namespace

frmPTR::frmPTR() : Form("frmPTR")
{
    cmbProjectID.Click = on(&frmPTR::cmbProjectID_Click);
    // A floor change reloads the tender, which refills the grid for the new floor.
    cmbSectionID.Click = on(&frmPTR::cmbTenderID_Change);
    cmbTenderID.Click = on(&frmPTR::cmbTenderID_Change);
    cmbTenderID.Change = on(&frmPTR::cmbTenderID_Change);
    // A contractor change only refills the grid, since the rates shown are that contractor's.
    cmbCntID.Click = on(&frmPTR::cmbCntID_Click);
    for (ComboBox* box : {&cmbProjectID, &cmbTenderID, &cmbSectionID, &cmbCntID})
        box->KeyPress = [](int& key) { comboMatch(key); };
    grd.MouseUp = on(&frmPTR::grd_MouseUp);
    mnuCR.Click = on(&frmPTR::mnuCR_Click);
    mnuCmpR.Click = on(&frmPTR::mnuCmpR_Click);
    mnuCmpRpt.Click = on(&frmPTR::mnuCmpRpt_Click);
    cmdOK.Click = on(&frmPTR::cmdOK_Click);
    cmdReports.Click = on(&frmPTR::cmdReports_Click);
    cmdCancel.Click = on(&frmPTR::cmdCancel_Click);
    // The work order prints the tender chosen here.
    estimate::setCriteriaReader(estimate::ChosenBy::Tender, [] {
        // The form is looked up when the report asks, so it prints whatever tender is chosen then.
        const tenders::TenderContext t = form<frmPTR>().tenderContext();
        return estimate::Criteria{t.project, {}, true, t.tender};
    });
}

void frmPTR::design()
{
    setCaption(QStringLiteral("Tender Receipts"));
    // right is 1900 + 3000 + 150 = 5050 and rightField 6850, so the name box is 6850 + 3000 − 1900
    // = 7950 wide.
    constexpr int left = 120, field = 1900, w = 3000, right = field + w + 150, rightField = right + 1800, rw = 3000,
                  h = 315, lh = 255, lo = 30;
    constexpr int r1 = 120, r2 = 540, r3 = 960, r4 = 1380, gridTop = 1860, gridWidth = 10200, gridHeight = 4200;
    // Totals sit at 1860 + 4200 + 60 = 6120 and the buttons at 6120 + 315 + 240 = 6675.
    constexpr int totTop = gridTop + gridHeight + 60, totWidth = 1500, buttonTop = totTop + h + 240, bw = 1215,
                  bh = 390, pitch = 1335;
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {left, r1 + lo, 1700, lh}, 0},
        {cmbProjectID, "cmbProjectID", {}, {field, r1, w, h}, 1, FillOrder},
        {Label2, "Label2", QStringLiteral("&Tender ID"), {right, r1 + lo, 1700, lh}, 2},
        {cmbTenderID, "cmbTenderID", {}, {rightField, r1, rw, h}, 3, FillOrder},
        {Label3, "Label3", QStringLiteral("Tender &Name"), {left, r2 + lo, 1700, lh}, 4},
        {txtTName, "txtTName", {}, {field, r2, rightField + rw - field, h}, 5},
        {Label4, "Label4", QStringLiteral("Tender &Date"), {left, r3 + lo, 1700, lh}, 6},
        {dtpdot, "dtpdot", QStringLiteral("dd MMMM yyyy"), {field, r3, w, h}, 7},
        {Label5, "Label5", QStringLiteral("&Floor ID"), {right, r3 + lo, 1700, lh}, 8},
        {cmbSectionID, "cmbSectionID", {}, {rightField, r3, rw, h}, 9, FillOrder},
        {Label6, "Label6", QStringLiteral("&Contractor ID"), {left, r4 + lo, 1700, lh}, 10},
        {cmbCntID, "cmbCntID", {}, {field, r4, w, h}, 11, FillOrder},
        {Label7, "Label7", QStringLiteral("Work Order &Date"), {right, r4 + lo, 1700, lh}, 12},
        {DTPwo, "DTPwo", QStringLiteral("dd MMMM yyyy"), {rightField, r4, rw, h}, 13},
        {grd, "grd",
         QStringLiteral("ID|<Work|Quantity|Unit|Est Rate|RA Rate|Final Rate|Est Amt|RA Amt|Final Amt"),
         {left, gridTop, gridWidth, gridHeight}, 14},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {left, buttonTop, bw, bh}, 18, Default},
        {cmdReports, "cmdReports", QStringLiteral("&Work Order"), {left + pitch, buttonTop, bw, bh}, 19},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {left + 2 * pitch, buttonTop, bw, bh}, 20, Cancel},
    });
    // One row under the grid: the estimated amounts left, the analysed ones in the
    // middle, the final ones on the right.
    const int totLeft[3] = {left + (gridWidth - totWidth) / 2, left + gridWidth - totWidth, left};
    // The boxes are built left to right on screen (2, 0, 1) at x = 120, 4470 and 8820; each keeps
    // tab index 15 + k, so tabbing goes middle, right, left.
    for (int k : {2, 0, 1})
        build({{lblTot(k), "lblTot", QStringLiteral("0.00"), {totLeft[k], totTop, totWidth, h}, 15 + k,
                Locked | AlignRight}});
    buildMenus({
        {mnugrd, "mnugrd", QStringLiteral("grd"), nullptr, {}, Hidden},
        {mnuCR, "mnuCR", QStringLiteral("&Enter Rates"), &mnugrd},
        {mnuCmpR, "mnuCmpR", QStringLiteral("Compare Rates"), &mnugrd},
        {mnuCmpRpt, "mnuCmpRpt", QStringLiteral("Comparison Report"), &mnugrd},
        {mnuSepC, "mnuSepC", QStringLiteral("-"), &mnugrd},
        {mnuC, "mnuC", QStringLiteral("&Cancel Menu"), &mnugrd},
    });
    // The client area is 120 + 10200 + 240 = 10560 wide.
    setClientSize(left + gridWidth + 240, buttonTop + bh + 240);
}

void frmPTR::Form_Load()
{
    prjFill();
    cntFill();
    // Only the columns are set here; the grid is filled on activation.
    grd.setCols(rcCount);
    for (int c = 0; c < rcCount; ++c)
        grd.setColWidth(c, kReceiptWidths[c]);
}

void frmPTR::Form_Activate()
{
    setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
    // Refilled on every activation, so rates entered in the modal rate window show on return.
    grdFill();
}

long frmPTR::floorNumber() const
{
    return base::toWhole(val(cmbSectionID.Text()));
}

tenders::TenderContext frmPTR::tenderContext() const
{
    // The project, tender and floor as the boxes show them, read by the work-order criteria
    // reader.
    return {cmbProjectID.Text(), cmbTenderID.Text(), floorNumber()};
}

// ---- the lists -----------------------------------------------------------------------------

void frmPTR::prjFill()
{
    // Every project, in the order the rows were stored.
    const QStringList ids = db::texts(QStringLiteral("select ProjectID from [Projects] order by rowid"));
    cmbProjectID.Clear();
    cmbProjectID.AddItems(ids);
}

void frmPTR::tndFill()
{
    const QStringList ids = db::texts(
        QStringLiteral("select TenderID from [PTenders] where ProjectID = ? order by rowid"), {cmbProjectID.Text()});
    cmbTenderID.Clear();
    cmbTenderID.AddItems(ids);
}

void frmPTR::cntFill()
{
    const QStringList ids = db::texts(QStringLiteral("select ContractorID from [Contractors] order by rowid"));
    cmbCntID.Clear();
    cmbCntID.AddItems(ids);
}

// ---- the steps -----------------------------------------------------------------------------

void frmPTR::cmbProjectID_Click()
{
    // Floors sort as numbers (SectionID + 0); the first is preselected before the tender is
    // reloaded.
    const QStringList floors = db::texts(
        QStringLiteral("select SectionID from [Project Sections] where ProjectID = ? order by SectionID + 0"),
        {cmbProjectID.Text()});
    cmbSectionID.Clear();
    cmbSectionID.AddItems(floors);
    if (cmbSectionID.ListCount() > 0)
        cmbSectionID.setText(cmbSectionID.List(0));
    cmbTenderID_Change();
    // The tender list is refilled for the new project after the reload.
    tndFill();
}

void frmPTR::cmbTenderID_Change()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select TName, TDate, ContractorID, woDate from [PTenders] where ProjectID = ? and "
                           "TenderID = ?"),
            {cmbProjectID.Text(), cmbTenderID.Text()}, db::Recordset::ReadOnly);
    if (rs.eof()) {
        txtTName.setText(QString());
        dtpdot.setValue(std::nullopt);
        DTPwo.setValue(std::nullopt);
        grdClear();
        calcTot(); // the totals of the tender shown before go with its rows
        return;
    }
    // An invalid or missing stored date leaves its picker empty instead of showing a made-up date.
    const auto date = [&](int i) -> std::optional<QDate> {
        const QDate d = rs.field(i).toDate();
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    };
    txtTName.setText(rs.field(0).toString());
    dtpdot.setValue(date(1));
    // The contractor box is set to the contractor stored on the tender before the grid fill, which
    // reads it.
    cmbCntID.setText(rs.field(2).toString());
    DTPwo.setValue(date(3));
    rs.close();
    grdFill();
}

void frmPTR::cmbCntID_Click()
{
    grdFill();
}

// ---- the grid ------------------------------------------------------------------------------

void frmPTR::grdClear()
{
    clearKeyedRows(grd, rcWork);
}

void frmPTR::grdFill()
{
    grdClear();
    db::Recordset rs;
    // The left join brings the chosen contractor's rate row; the last column says whether he has
    // one, so a missing row can be told from a stored rate of zero. Rows come in the order the
    // items were stored.
    rs.open(QStringLiteral("select I.WorkID, W.WorkName, A.Quantity, W.Unit, A.ConfRate, A.MLRate, R.itemRate, "
                           "R.rowid is not null from [PTItems] I join [Project Works] A on A.ProjectID = I.ProjectID "
                           "and A.SectionID = I.SectionID and A.WorkID = I.WorkID join [Works] W on W.WorkID = "
                           "A.WorkID left join [PTRates] R on R.ProjectID = I.ProjectID and R.TenderID = I.TenderID "
                           "and R.SectionID = I.SectionID and R.WorkID = I.WorkID and R.ContractorID = ?4 where "
                           "I.ProjectID = ?1 and I.TenderID = ?2 and I.SectionID = ?3 order by I.rowid"),
            {cmbProjectID.Text(), cmbTenderID.Text(), floorNumber(), cmbCntID.Text()}, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext()) {
        const double qty = rs.field(2).toDouble();
        const double est = rs.field(4).toDouble();
        const double ra = rs.field(5).toDouble();
        const bool quoted = rs.field(7).toBool();
        const double fin = rs.field(6).toDouble();
        // A work without the contractor's row leaves its final rate and final amount blank;
        // amounts are rate times quantity before formatting, e.g. 12.5 × 100 = 1250.
        const QStringList cells{
            rs.field(0).toString(),          rs.field(1).toString(),
            base::numText(qty),              rs.field(3).toString(),
            format00(est),                   format00(ra),
            quoted ? format00(fin) : QString(), format00(est * qty),
            format00(ra * qty),              quoted ? format00(fin * qty) : QString(),
        };
        grd.AddItem(cells.join(QLatin1Char('\t')), grd.Rows() - 1);
    }
    rs.close();
    // The totals are recalculated from the rows just added.
    calcTot();
}

void frmPTR::calcTot()
{
    // Each running sum is read back from its box, so every partial sum is rounded as shown.
    for (int k = 0; k < 3; ++k)
        lblTot(k).setText(QStringLiteral("0"));
    // Pairs of box and column: box 2 sums Est Amt, box 0 RA Amt, box 1 Final Amt.
    const std::pair<int, int> sums[] = {{2, rcEstAmt}, {0, rcRAAmt}, {1, rcFinalAmt}};
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r)
        for (const auto& [box, col] : sums)
            lblTot(box).setText(format00(val(lblTot(box).Text()) + val(grd.TextMatrix(r, col))));
}

// ---- the grid menu -------------------------------------------------------------------------

void frmPTR::grd_MouseUp(int button, int, float, float)
{
    if (button != vbLeftButton)
        return;
    // The menu's handler runs before PopupMenu returns; Enter Rates only sets a flag, and the rate
    // window opens here once the menu is closed.
    PopupMenu(mnugrd);
    if (!enterRates_)
        return;
    // The flag is cleared first so a later pop-up with another choice doesn't open the rate window
    // again.
    enterRates_ = false;
    gCaller = this;
    auto& rates = form<frmPCRates>();
    // The rate window starts on this window's contractor and floor.
    rates.cmbCntID.setText(cmbCntID.Text());
    rates.cmbSectionID.setText(cmbSectionID.Text());
    rates.showModal();
}

void frmPTR::mnuCR_Click()
{
    enterRates_ = true;
}

void frmPTR::mnuCmpR_Click()
{
    gCaller = this;
    auto& f = form<frmCmpRates>();
    // The work ID and name of the grid's current row go to the comparison window; on a row without
    // a work they are blank.
    f.lblWorkID.setCaption(grd.TextMatrix(grd.Row(), rcWork));
    f.lblWork.setCaption(grd.TextMatrix(grd.Row(), rcName));
    f.showModal();
}

void frmPTR::mnuCmpRpt_Click()
{
    gCaller = this;
    form<frmContractorsCMP>().showModal();
}

// ---- the award -----------------------------------------------------------------------------

void frmPTR::cmdOK_Click()
{
    const struct {
        Control& box;
        const char* blank;
    } checks[] = {
        {cmbProjectID, "ProjectID can't be blank"},
        {cmbTenderID, "Tender ID can't be blank"},
        {cmbCntID, "Contractor can't be blank"},
    };
    for (const auto& c : checks)
        if (static_cast<ComboBox&>(c.box).Text().isEmpty()) {
            MsgBox(QLatin1String(c.blank));
            c.box.SetFocus();
            return;
        }
    const QString project = cmbProjectID.Text();
    const QString tender = cmbTenderID.Text();
    // An empty work-order picker stores a null date.
    const db::Value woDate = DTPwo.Value() ? db::Value(*DTPwo.Value()) : db::Value();
    try {
        db::Transaction t;
        // Another copy of the program may have deleted what the award names meanwhile.
        requireRows({
            {QStringLiteral("project"), QStringLiteral("Projects"), {QStringLiteral("ProjectID")}, {project}},
            {QStringLiteral("tender"), QStringLiteral("PTenders"), {QStringLiteral("ProjectID"), QStringLiteral("TenderID")},
             {project, tender}},
            {QStringLiteral("contractor"), QStringLiteral("Contractors"), {QStringLiteral("ContractorID")},
             {cmbCntID.Text()}},
        });
        // Only the contractor and work-order date change; the name and tender date stay as stored.
        gConn.execute(QStringLiteral("update [PTenders] set ProjectID = ?1, TenderID = ?2, ContractorID = ?3, "
                                     "woDate = ?4 where ProjectID = ?1 and TenderID = ?2"),
                      {project, tender, cmbCntID.Text(), woDate});
        // Runs before the commit, so the award rows and copied rates are kept only if the whole
        // award succeeds.
        setWO();
        t.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    MsgBox(QStringLiteral("Saved.."));
}

void frmPTR::setWO()
{
    // The owner comes from the boxes as shown, the same values the award update has just stored.
    const tenders::RateOwner owner{cmbProjectID.Text(), cmbTenderID.Text(), cmbCntID.Text()};
    db::Transaction t;
    // Award rows are added before the copy so the update below can read them.
    tenders::addAwardRows(owner);
    // Every rate row of the contractor in the tender, also of works no longer among its
    // items, goes into its measured work; a work not measured is skipped.
    gConn.execute(QStringLiteral("update [Project Works1] set ContractorID = R.ContractorID, ConfRate = R.itemRate "
                                 "from [PTRates] R where R.ProjectID = ?1 and R.TenderID = ?2 and R.ContractorID = ?3 "
                                 "and [Project Works1].ProjectID = R.ProjectID and [Project Works1].SectionID = "
                                 "R.SectionID and [Project Works1].WorkID = R.WorkID"),
                  {owner.project, owner.tender, owner.contractor});
    t.commit();
}

void frmPTR::cmdReports_Click()
{
    // Opens the work-order report modally.
    form<frmAbstractWNSWO>().showModal();
}

void frmPTR::cmdCancel_Click()
{
    Unload();
}
