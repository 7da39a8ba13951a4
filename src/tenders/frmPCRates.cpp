/*
 * Shows and edits one contractor's quoted and final rates for the works of the calling tender on
 * one floor. Loading fills the contractor and floor lists and then the grid, and every change of
 * floor or contractor refills the grid from the stored rows. A cell editor over the grid takes
 * typed rates into the quote and final columns of work rows; leaving a cell, scrolling or
 * refilling moves a pending value into the grid. Save, copy-from-estimate and
 * copy-to-following-floors each pass the owner (project and tender of the caller, contractor
 * chosen here) and, where needed, the grid's rates to the tenders functions.
 */
#include "tenders/frmPCRates.h"

#include "tenders/frmAdjustRates1.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/RateRows.h"
#include "tenders/TenderContext.h"

using namespace ui;

namespace {

// Indexed by the Column enum and sized colCount, so a column added there needs its width here too:
// work ID, description, quote rate, final rate.
constexpr int kRateWidths[frmPCRates::colCount] = {700, 3000, 1000, 1000};

} // namespace

// The editor may only write the quote and final columns, and only on rows whose work ID cell is
// filled, so blank rows of the grid can't take a rate.
frmPCRates::frmPCRates()
    : Form("frmPCRates"),
      editor_(grd, txt, {colQuote, colFinal},
              // only the rates of a row that holds a work
              [this](int row, int) { return !grd.TextMatrix(row, colWork).isEmpty(); })
{
    // A floor change and a contractor change both end in grdFill, because the rows shown depend on
    // both.
    cmbSectionID.Click = on(&frmPCRates::cmbSectionID_Click);
    cmbCntID.Click = on(&frmPCRates::cmbCntID_Click);
    // Both combo boxes share the same matching key handler.
    for (ComboBox* box : {&cmbSectionID, &cmbCntID})
        box->KeyPress = [](int& key) { comboMatch(key); };
    // A left click opens the grid menu; cell moves, scrolling and the text box's focus and keys
    // drive the cell editor.
    grd.MouseUp = on(&frmPCRates::grd_MouseUp);
    grd.EnterCell = on(&frmPCRates::grd_EnterCell);
    grd.LeaveCell = on(&frmPCRates::grd_LeaveCell);
    grd.Scroll = on(&frmPCRates::grd_Scroll);
    txt.KeyPress = on(&frmPCRates::txt_KeyPress);
    txt.LostFocus = on(&frmPCRates::txt_LostFocus);
    mnuEdit.Click = on(&frmPCRates::mnuEdit_Click);
    mnuAdjust.Click = on(&frmPCRates::mnuAdjust_Click);
    mnuCopy.Click = on(&frmPCRates::mnuCopy_Click);
    mnuCER.Click = on(&frmPCRates::mnuCER_Click);
    mnuCAR.Click = on(&frmPCRates::mnuCAR_Click);
    cmdOK.Click = on(&frmPCRates::cmdOK_Click);
    cmdCancel.Click = on(&frmPCRates::cmdCancel_Click);
}

void frmPCRates::design()
{
    setCaption(QStringLiteral("Contract Rates"));
    // buttonTop is 600 + 4200 + 180 = 4980, so the client area comes to 120 + 6100 + 120 = 6340
    // wide and 4980 + 375 + 180 = 5535 high.
    constexpr int left = 120, top = 120, h = 315, lh = 255, lo = 30, gridTop = 600, gridWidth = 6100,
                  gridHeight = 4200, buttonTop = gridTop + gridHeight + 180, bw = 1095, bh = 375;
    build({
        {Label4, "Label4", QStringLiteral("&Floor ID"), {left, top + lo, 1200, lh}, 0},
        {cmbSectionID, "cmbSectionID", {}, {left + 1250, top, 1500, h}, 1, FillOrder},
        {Label8, "Label8", QStringLiteral("&Contractor ID"), {left + 2950, top + lo, 1300, lh}, 2},
        {cmbCntID, "cmbCntID", {}, {left + 4330, top, gridWidth - 4330, h}, 3, FillOrder},
        {grd, "grd", QStringLiteral("ID|<Description |Quote Rate|Final Rate"), {left, gridTop, gridWidth, gridHeight},
         4},
        {txt, "txt", {}, {left, gridTop, 1000, 285}, 5, Hidden | AlignRight},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {left, buttonTop, bw, bh}, 6},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {left + gridWidth - bw, buttonTop, bw, bh}, 7},
    });
    // The top menu is hidden and only shown as the grid's pop-up.
    buildMenus({
        {mnugrd, "mnugrd", QStringLiteral("grd"), nullptr, {}, Hidden},
        {mnuEdit, "mnuEdit", QStringLiteral("Edit"), &mnugrd},
        {mnuAdjust, "mnuAdjust", QStringLiteral("&Adjust Rates"), &mnugrd},
        {mnuCopy, "mnuCopy", QStringLiteral("Copy To Following Floors"), &mnugrd},
        {mnuSep1, "mnuSep1", QStringLiteral("-"), &mnugrd},
        {mnuCER, "mnuCER", QStringLiteral("Copy &Estimated Rates"), &mnugrd},
        {mnuCAR, "mnuCAR", QStringLiteral("Copy &Analysed Rates"), &mnugrd},
        {mnuSep2, "mnuSep2", QStringLiteral("-"), &mnugrd},
        {mnuC, "mnuC", QStringLiteral("Cancel &Menu"), &mnugrd},
    });
    setClientSize(left + gridWidth + 120, buttonTop + bh + 180);
}

void frmPCRates::Form_Load()
{
    // Columns and widths are set before the first fill so the rows land in four sized columns.
    grd.setCols(colCount);
    for (int c = 0; c < colCount; ++c)
        grd.setColWidth(c, kRateWidths[c]);
    // Contractors are filled before the floors because the grid fill reads the contractor box.
    cntFill();
    // Floors sort as numbers (SectionID + 0), so 2 comes before 10; the first one is preselected,
    // and with no floors the box stays empty and reads as floor 0.
    const QStringList floors = db::texts(
        QStringLiteral("select SectionID from [Project Sections] where ProjectID = ? order by SectionID + 0"),
        {tenders::callerTender().project});
    cmbSectionID.Clear();
    cmbSectionID.AddItems(floors);
    if (cmbSectionID.ListCount() > 0)
        cmbSectionID.setText(cmbSectionID.List(0));
    // Called directly so the grid fills for the preselected floor.
    cmbSectionID_Click();
}

void frmPCRates::Form_Activate()
{
    setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
    // Refilled on every activation, so rates changed in the modal adjust window show once this
    // window is active again.
    cmbSectionID_Click();
}

void frmPCRates::cntFill()
{
    // Every contractor, in the order the rows were stored.
    const QStringList ids = db::texts(QStringLiteral("select ContractorID from [Contractors] order by rowid"));
    cmbCntID.Clear();
    cmbCntID.AddItems(ids);
}

long frmPCRates::floorNumber() const
{
    return base::toWhole(base::val(cmbSectionID.Text()));
}

tenders::RateOwner frmPCRates::rateOwner() const
{
    // The contractor comes from this window's box and may be blank; the commands check that
    // through contractorChosen before using it.
    const tenders::TenderContext t = tenders::callerTender();
    return {t.project, t.tender, cmbCntID.Text()};
}

void frmPCRates::cmbSectionID_Click()
{
    cmbCntID_Click();
}

void frmPCRates::cmbCntID_Click()
{
    grdFill();
}

// ---- the grid ------------------------------------------------------------------------------

void frmPCRates::grdClear()
{
    clearKeyedRows(grd, colWork);
}

void frmPCRates::grdFill()
{
    // A rate still being typed goes with the rows it was typed into.
    editor_.leaveCell();
    grdClear();
    const tenders::RateOwner owner = rateOwner();
    // The tender's works of the floor that the floor's estimate still holds, with the
    // contractor's rates where he has a row.
    db::Recordset rs;
    // The four values go to ?1..?4 in list order; the contractor (?4) only limits the left-joined
    // rates, so a work without his rate row still gets a row with empty rates. Rows come out by
    // work type, then work ID.
    rs.open(QStringLiteral("select I.WorkID, W.WorkName, W.Unit, R.quoterate, R.itemRate from [PTItems] I join [Works] "
                           "W on W.WorkID = I.WorkID join [Project Works] C on C.ProjectID = I.ProjectID and "
                           "C.SectionID = I.SectionID and C.WorkID = I.WorkID left join [PTRates] R on R.ProjectID = "
                           "I.ProjectID and R.TenderID = I.TenderID and R.SectionID = I.SectionID and R.WorkID = "
                           "I.WorkID and R.ContractorID = ?4 where I.ProjectID = ?1 and I.TenderID = ?2 and "
                           "I.SectionID = ?3 order by W.TypeID, W.WorkID"),
            {owner.project, owner.tender, floorNumber(), owner.contractor}, db::Recordset::ForwardOnly);
    // Each row is tab-separated in grid order: ID, "Name /Unit" with the name in proper case,
    // quote rate, final rate.
    const QChar tab = QLatin1Char('\t');
    // Redraw stays off while the rows are added and is switched back on after.
    grd.setRedraw(false);
    for (; !rs.eof(); rs.moveNext())
        grd.AddItem(rs.field(0).toString() + tab + base::properCase(rs.field(1).toString()) + QStringLiteral(" /") +
                        rs.field(2).toString() + tab + figureText(rs.field(3)) + tab + figureText(rs.field(4)),
                    grd.Rows() - 1);
    grd.setRedraw(true);
}

std::vector<tenders::WorkRates> frmPCRates::gridRates() const
{
    std::vector<tenders::WorkRates> out;
    // Starts below the fixed header rows and skips rows without a work ID; the rates are the cell
    // texts read as numbers.
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
        const QString id = grd.TextMatrix(r, colWork);
        if (id.isEmpty())
            continue;
        out.push_back({base::toWhole(base::val(id)), base::val(grd.TextMatrix(r, colQuote)),
                       base::val(grd.TextMatrix(r, colFinal))});
    }
    return out;
}

void frmPCRates::grd_MouseUp(int button, int, float, float)
{
    // Only the left button opens the menu.
    if (button == vbLeftButton)
        PopupMenu(mnugrd);
}

void frmPCRates::grd_EnterCell()
{
    editor_.enterCell();
}

void frmPCRates::grd_LeaveCell()
{
    editor_.leaveCell();
}

void frmPCRates::grd_Scroll()
{
    // Scrolling closes the editor like leaving the cell, so the box is never left over a row it no
    // longer matches.
    editor_.leaveCell();
}

void frmPCRates::txt_KeyPress(int& key)
{
    // Only keys that keepNumeric allows reach the rate box.
    keyNumeric(key);
}

void frmPCRates::txt_LostFocus()
{
    editor_.boxLeft();
}

void frmPCRates::mnuEdit_Click()
{
    // Opens the editor on the current cell, within the limits set in the constructor.
    editor_.open();
}

// ---- the commands --------------------------------------------------------------------------

bool frmPCRates::contractorChosen()
{
    if (!cmbCntID.Text().isEmpty())
        return true;
    MsgBox(QStringLiteral("Contractor can't be blank"));
    cmbCntID.SetFocus();
    return false;
}

void frmPCRates::cmdOK_Click()
{
    if (!contractorChosen())
        return;
    try {
        // On failure the message shows and the grid keeps what was typed, since the refill below
        // is skipped.
        tenders::saveFloorRates(rateOwner(), floorNumber(), gridRates());
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    MsgBox(QStringLiteral("Saved.."));
    // Refilled after saving so the grid shows the rates as stored.
    grdFill();
}

void frmPCRates::copyEstimate(tenders::EstimateRate from)
{
    if (!contractorChosen())
        return;
    // Only a Yes answer goes on to overwrite the contractor's rates with the estimate's.
    if (MsgBox(QStringLiteral("Are You Sure?"), vbYesNo | vbInformation) != vbYes)
        return;
    try {
        tenders::copyEstimateRates(rateOwner(), from);
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    // Refilled before the message so the copied rates already show behind it.
    grdFill();
    MsgBox(QStringLiteral("Rate Copied.."));
}

void frmPCRates::mnuCER_Click()
{
    copyEstimate(tenders::EstimateRate::Estimated);
}

void frmPCRates::mnuCAR_Click()
{
    copyEstimate(tenders::EstimateRate::Analysed);
}

void frmPCRates::mnuCopy_Click()
{
    if (!contractorChosen())
        return;
    if (MsgBox(QStringLiteral("Do you want to copy these rates to all the folowing floors?"), vbYesNo | vbInformation) !=
        vbYes)
        return;
    // The grid's values, saved or not; the floor shown keeps what it has stored.
    try {
        // No refill follows, since the floor shown is left as it is.
        tenders::copyToFollowingFloors(rateOwner(), floorNumber(), gridRates());
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    MsgBox(QStringLiteral("Rate Copied.."));
}

void frmPCRates::mnuAdjust_Click()
{
    // gAdjustForm tells the adjust window which form's rates it works on; its price box is preset
    // to the quoted rate before it opens modally.
    gAdjustForm = this;
    form<frmAdjustRates1>().cmbPrice.setText(QStringLiteral("Quoted Rate"));
    form<frmAdjustRates1>().showModal();
}

void frmPCRates::cmdCancel_Click()
{
    Unload();
}
