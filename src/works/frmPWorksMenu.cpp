// The works grid's pop-up menu: the measurement sheet and rate analysis of a row,
// deleting and reloading works, copying lines between works and a floor onto the
// floors above it, and bringing rates and analyses back to the masters. Each
// command that writes runs in one transaction and tells its outcome after the commit.
#include "works/frmPWorks.h"

#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/db/RowCopy.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "rateanalysis/frmRAEst.h"
#include "works/SheetKinds.h"
#include "works/WorkLines.h"
#include "works/frmAdjustRates.h"
#include "works/frmCopyRatesTo.h"
#include "works/frmCopyTo.h"

#include <algorithm>

using namespace ui;
using base::val;

namespace {

// A number stored in the works master, read through its text: blank reads 0.
double masterNumber(const db::Value& v)
{
    // A null field counts as 0; any other value goes through its text, so the master's number
    // columns are read the same way whatever type they are stored as.
    return v.isNull() ? 0.0 : val(v.toString());
}

// The cost of one unit of a work's master analysis of one kind at the project's rates.
double analysisCost(const char* sql, const QString& projectId, long workId)
{
    // The parameters come work first, then project, because the query filters A.WorkID before
    // B.ProjectID. Each row is quantity per unit of work times the project's rate, and null in
    // either counts as 0. For example, 0.5 × 120 + 2 × 15 gives 90, which is returned as 90.00
    // after rounding to two places.
    db::Recordset rs;
    rs.open(QLatin1String(sql), {workId, projectId}, db::Recordset::ForwardOnly);
    double sum = 0;
    for (; !rs.eof(); rs.moveNext())
        sum += (rs.field(0).isNull() ? 0.0 : rs.field(0).toDouble()) * (rs.field(1).isNull() ? 0.0 : rs.field(1).toDouble());
    return base::Round(sum, 2);
}

// Steel works have sheets of their own for L, LB and Nos only; the other kinds open
// nothing for them.
constexpr works::SheetKind kEstimateSheets[] = {
    {"L", "frmPWL", "frmPWSL"},        {"LB", "frmPWLB", "frmPWSLB"},    {"LBD", "frmPWLBD", ""},
    {"LH", "frmPWLH", ""},             {"LHD", "frmPWLHD", ""},          {"LBH", "frmPWLBH", ""},
    {"LBHD", "frmPWLBHD", ""},         {"Nos", "frmPWNos", "frmPWSNos"}, {"L.S.", "frmPWLS", "frmPWLS"},
};

// True when the project already has a saved estimate row for this work on this floor.
bool hasEstimateRow(const QString& projectId, long sectionId, long workId)
{
    db::Recordset rs;
    rs.open(QStringLiteral("select 1 from [Project Works] where ProjectID = ? and SectionID = ? and WorkID = ?"),
            {projectId, sectionId, workId}, db::Recordset::ReadOnly);
    return !rs.eof();
}

// True when the work still has a row in the works master.
bool inWorksMaster(long workId)
{
    db::Recordset rs;
    rs.open(QStringLiteral("select 1 from [Works] where WorkID = ?"), {workId}, db::Recordset::ReadOnly);
    return !rs.eof();
}

// The lines and the project analysis of works on a floor: `which` is a condition on
// WorkID with its parameters after the project and the floor.
void deleteWorkLines(const QString& projectId, long sectionId, const QString& which,
                     const std::vector<db::Value>& params = {})
{
    // The measurement lines go along with the three analysis tables. `which` is added after the
    // project and floor conditions, so its placeholders must come after those two values.
    for (const char* table : {"PWork Segments", "WMaterials0", "WLabours0", "WMachines0"}) {
        // The parameter list is rebuilt for each table so that every delete gets project, floor,
        // then the caller's values, in that order.
        std::vector<db::Value> all{projectId, sectionId};
        all.insert(all.end(), params.begin(), params.end());
        gConn.execute(QStringLiteral("delete from [%1] where ProjectID = ? and SectionID = ?%2")
                          .arg(QLatin1String(table), which),
                      all);
    }
}

// Only the three analysis tables are cleared here; the work's measurement lines in PWork Segments
// stay, so a reload keeps the measured quantity.
void deleteAnalysis(const QString& projectId, long sectionId, long workId)
{
    for (const char* table : {"WMaterials0", "WLabours0", "WMachines0"})
        gConn.execute(QStringLiteral("delete from [%1] where ProjectID = ? and SectionID = ? and WorkID = ?")
                          .arg(QLatin1String(table)),
                      {projectId, sectionId, workId});
}

} // namespace

// ---- the menu and the windows it opens -------------------------------------------------

void frmPWorks::grd_MouseUp(int button, int, float, float)
{
    // Any menu command picked from the pop-up only raises a flag. The flags are checked once the
    // pop-up has closed.
    if (button == vbLeftButton)
        PopupMenu(mnugrd);
    // Each flag is lowered before its window opens, so a later mouse-up does not open the same
    // window again.
    if (sheetPending) {
        sheetPending = false;
        showSheet();
    }
    if (raPending) {
        raPending = false;
        showRateAnalysis();
    }
}

QString frmPWorks::sheetFor(const QString& measurement, long workId)
{
    // The work's measurement kind picks a row of kEstimateSheets. Works numbered 39000 to 39999
    // take the steel column, which is blank for every kind except L, LB, Nos and L.S.
    return works::sheetOf(kEstimateSheets, measurement, workId);
}

void frmPWorks::mnuDet_Click()
{
    // The work as estimated on the open floor, so that its sheet saves onto this floor.
    const std::optional<works::WorkSheet> w =
        works::workSheet("Project Works", kEstimateSheets, cmbProjectID.Text(), floorNumber(),
                         base::toWhole(val(grd.TextMatrix(grd.Row(), 0))));
    // No estimate row was found for the work, so the previous sheet and description stay as they
    // were.
    if (!w)
        return;
    sheetDesc = w->desc;
    // The description is kept even when no sheet fits the kind; only the pending flag is left
    // down.
    if (w->sheet.isEmpty())
        return;
    sheetForm = w->sheet;
    sheetPending = true;
}

void frmPWorks::showSheet()
{
    // The grid row goes with the sheet so that its result is written back to the row the menu was
    // opened on.
    openSheet(sheetForm, grd.Row(), sheetDesc);
}

void frmPWorks::mnura_Click()
{
    // A blank first column means the row holds no work, so there is nothing to analyse.
    if (grd.TextMatrix(grd.Row(), 0).isEmpty())
        return;
    raPending = true;
}

void frmPWorks::showRateAnalysis()
{
    // The row number travels as a caption along with the project, floor, and the row's columns 0,
    // 1, 3 and 8. The analysis window reads all of them from its labels.
    const int r = grd.Row();
    frmRAEst& f = form<frmRAEst>();
    f.lblrow.setCaption(QString::number(r));
    f.lblPID.setCaption(cmbProjectID.Text());
    f.lblSID.setCaption(cmbSectionID.Text());
    f.lblWorkID.setCaption(grd.TextMatrix(r, 0));
    f.lblWork.setCaption(grd.TextMatrix(r, 1));
    f.lblUnit.setCaption(grd.TextMatrix(r, 3));
    f.lblTot3.setText(grd.TextMatrix(r, 8));
    f.showModal();
}

// ---- deleting ----------------------------------------------------------------------------

void frmPWorks::mnuDel_Click()
{
    delRows();
}

void frmPWorks::delRows()
{
    // Each selected work loses its estimate row, its lines and its project analysis. The flag only
    // records whether any of them was an RCC work.
    deleteSelected([](const QString& project, long floor, const std::vector<long>& ids) {
        bool rcc = false;
        for (long id : ids) {
            gConn.execute(
                QStringLiteral("delete from [Project Works] where ProjectID = ? and SectionID = ? and WorkID = ?"),
                {project, floor, id});
            deleteWorkLines(project, floor, QStringLiteral(" and WorkID = ?"), {id});
            rcc = rcc || works::isRccWork(id);
        }
        // One weighing after the last deletion serves them all.
        if (rcc)
            works::rebuildSteelWork(project, floor, works::kSteelRebuild);
    });
}

void frmPWorks::mnuDelAll_Click()
{
    // The lines are removed before the floor's Project Works rows, because their condition reads
    // those rows. In the other order the subquery would find no works and the lines would be left
    // behind.
    deleteAll(0, [](const QString& project, long floor) {
        deleteWorkLines(project, floor,
                        QStringLiteral(" and WorkID in (select WorkID from [Project Works] where ProjectID = ? "
                                       "and SectionID = ?)"),
                        {project, floor});
        gConn.execute(QStringLiteral("delete from [Project Works] where ProjectID = ? and SectionID = ?"),
                      {project, floor});
    });
}

// ---- reloading quantities ----------------------------------------------------------------

void frmPWorks::mnuReload_Click()
{
    if (grd.TextMatrix(grd.Row(), 0).isEmpty())
        return;
    // The work's estimate row and lines on the floor are deleted inside clearWorks.
    const long id = base::toWhole(val(grd.TextMatrix(grd.Row(), 0)));
    clearWorks([id](const QString& project, long floor) {
        gConn.execute(QStringLiteral("delete from [Project Works] where ProjectID = ? and SectionID = ? and WorkID = ?"),
                      {project, floor, id});
        deleteWorkLines(project, floor, QStringLiteral(" and WorkID = ?"), {id});
    });
}

// A work must sit in the current row even though every work on the floor is cleared. Unlike the
// single reload, this one asks for confirmation first.
void frmPWorks::mnurAll_Click()
{
    if (grd.TextMatrix(grd.Row(), 0).isEmpty())
        return;
    if (MsgBox(QStringLiteral("Are you sure ?"), vbYesNo) == vbNo)
        return;
    clearWorks([](const QString& project, long floor) {
        deleteWorkLines(project, floor,
                        QStringLiteral(" and WorkID in (select WorkID from [Project Works] where ProjectID = ? and "
                                       "SectionID = ?)"),
                        {project, floor});
        gConn.execute(QStringLiteral("delete from [Project Works] where ProjectID = ? and SectionID = ?"),
                      {project, floor});
    });
}

// ---- copy and paste ----------------------------------------------------------------------

void frmPWorks::mnuCopy_Click()
{
    // Copy on a blank row keeps the work remembered before.
    if (!grd.TextMatrix(grd.Row(), 0).isEmpty())
        copiedWorkID = base::toWhole(val(grd.TextMatrix(grd.Row(), 0)));
}

void frmPWorks::mnuPaste_Click()
{
    // Paste needs both a remembered work and a work in the current row to receive it.
    if (copiedWorkID == 0 || grd.TextMatrix(grd.Row(), 0).isEmpty())
        return;
    const QString project = cmbProjectID.Text();
    const long floor = floorNumber();
    const long target = base::toWhole(val(grd.TextMatrix(grd.Row(), 0)));
    const long source = copiedWorkID;
    bool pasted = false;
    // The transaction keeps its changes even when nothing was pasted. The grid is refilled and the
    // message shown only when pasteWork reports success.
    const bool ok = inTransaction([&] {
        pasted = works::pasteWork(works::kEstimateTables, project, floor, source, target);
        return true;
    });
    if (!ok || !pasted)
        return;
    grdFill();
    MsgBox(QStringLiteral("Copied.."));
}

void frmPWorks::workCopy(long sectionId)
{
    // The open floor is the source. For each of the six tables, the target floor's rows are
    // deleted first, then the source rows are copied with ProjectID and SectionID set to the
    // target.
    const QString project = cmbProjectID.Text();
    const long from = floorNumber();
    db::Transaction tx;
    for (const char* table :
         {"Project Works", "PWork Segments", "PWork Types", "WMaterials0", "WLabours0", "WMachines0"}) {
        const QString name = QLatin1String(table);
        gConn.execute(QStringLiteral("delete from [%1] where ProjectID = ? and SectionID = ?").arg(name),
                      {project, sectionId});
        db::copyRows(gConn, name, {{QStringLiteral("ProjectID"), project}, {QStringLiteral("SectionID"), sectionId}},
                     QStringLiteral("ProjectID = ? and SectionID = ?"), {project, from});
    }
    // Per the header, the commit is left to the caller's transaction when one is open.
    tx.commit();
}

void frmPWorks::cmdCopy_Click()
{
    if (!floorChosen())
        return;
    // When the open floor is not in the list, or is the last floor, there is nothing above it, so
    // only the open floor is saved.
    const int at = cmbSectionID.findExact(cmbSectionID.Text());
    if (at < 0 || at == cmbSectionID.ListCount() - 1) {
        workAdd(floorNumber());
        return;
    }
    if (MsgBox(QStringLiteral("Do you want to copy these items to all the following floors?"),
               vbYesNo | vbInformation) == vbNo) {
        workAdd(floorNumber());
        return;
    }
    const bool ok = inTransaction([&] {
        // List(at) is the open floor itself, so its save comes first. If that save fails, the
        // lambda returns false and no floor keeps anything. Each following floor in list order is
        // then overwritten with the saved works.
        if (!workAdd(base::toWhole(val(cmbSectionID.List(at)))))
            return false;
        for (int i = at + 1; i < cmbSectionID.ListCount(); ++i)
            workCopy(base::toWhole(val(cmbSectionID.List(i))));
        return true;
    });
    if (ok)
        MsgBox(QStringLiteral("Data Copied.."));
}

// ---- copies to another floor and the rate adjustment --------------------------------------

void frmPWorks::mnuCT_Click()
{
    if (!floorChosen())
        return;
    // gCaller lets the modal window reach this form while it is open.
    gCaller = this;
    ui::form<frmCopyTo>().showModal();
}

void frmPWorks::mnuCRT_Click()
{
    if (!floorChosen())
        return;
    gCaller = this;
    ui::form<frmCopyRatesTo>().showModal();
}

void frmPWorks::mnuAR_Click()
{
    gCaller = this;
    frmAdjustRates& f = ui::form<frmAdjustRates>();
    // The adjustment window starts from the price basis chosen here.
    f.cmbPrice.setText(cmbPrice.Text());
    f.showModal();
}

// ---- rates and analyses from the masters -------------------------------------------------

void frmPWorks::mnuRR_Click()
{
    // Every project's rate lists, wherever the master item still exists.
    const bool ok = inTransaction([&] {
        // The exists clause keeps the rate of any item that is missing from the master. Without
        // it, the subquery would write null into those rows.
        gConn.execute(QStringLiteral("update [PMaterials] set Rate = (select M.Rate from [Materials] M where "
                                     "M.MaterialID = [PMaterials].MaterialID) where exists (select 1 from [Materials] M "
                                     "where M.MaterialID = [PMaterials].MaterialID)"));
        gConn.execute(QStringLiteral("update [PLabours] set Wage = (select M.Wage from [Labours] M where M.LabourID = "
                                     "[PLabours].LabourID) where exists (select 1 from [Labours] M where M.LabourID = "
                                     "[PLabours].LabourID)"));
        gConn.execute(QStringLiteral("update [PMachines] set Rate = (select M.Rate from [Machines] M where M.MID = "
                                     "[PMachines].MID) where exists (select 1 from [Machines] M where M.MID = "
                                     "[PMachines].MID)"));
        // Works are repriced in the same transaction, from the rate lists just updated.
        rateUpdate1();
        return true;
    });
    if (ok)
        MsgBox(QStringLiteral("Data Saved.."));
}

void frmPWorks::masterBuildUp(long sectionId)
{
    const QString project = cmbProjectID.Text();
    // The row comes from curRow, not the grid's selection, so a loop over the rows can build each
    // one in turn.
    const long id = base::toWhole(val(grd.TextMatrix(curRow, 0)));
    const double mat = analysisCost("select A.UMperUW, B.Rate from [WMaterials] A join [PMaterials] B on A.MaterialID = "
                                    "B.MaterialID where A.WorkID = ? and B.ProjectID = ? order by A.rowid, B.rowid",
                                    project, id);
    const double mac = analysisCost("select A.UeperUW, B.Rate from [WMachines] A join [PMachines] B on A.MID = B.MID "
                                    "where A.WorkID = ? and B.ProjectID = ? order by A.rowid, B.rowid",
                                    project, id);
    const double lab = analysisCost("select A.ULperUW, B.Wage from [WLabours] A join [PLabours] B on A.LabourID = "
                                    "B.LabourID where A.WorkID = ? and B.ProjectID = ? order by A.rowid, B.rowid",
                                    project, id);
    db::Recordset w;
    w.open(QStringLiteral("select * from [Works] where WorkID = ?"), {id}, db::Recordset::ReadOnly);
    // A work with no master row gets nothing written.
    if (w.eof())
        return;
    const auto n = [&](const char* col) { return masterNumber(w.field(col)); };
    const double oe = n("OERate");
    // A null OESpec is written as an empty string.
    const db::Value oeSpec = w.field("OESpec").isNull() ? db::Value(QString()) : db::Value(w.field("OESpec").toString());
    // Each percentage applies to everything before it. For example, with sum4 = 100 and 10%
    // machinery, macAmt is 10. Contingency at 5% of 110 gives 5.5. Water at 1% of 115.5 gives
    // 1.155, rounded to 1.16. Overheads at 10% of 116.66 give 11.67.
    const double sum4 = n("MRate") + n("LRate") + n("ERate") + n("OERate");
    const double macPer = n("MacPer"), contPer = n("ContPer"), watPer = n("WatPer"), ohPer = n("OHPer");
    const double macAmt = base::Round(sum4 * macPer / 100, 2);
    const double cont = base::Round((sum4 + macAmt) * contPer / 100, 2);
    const double wat = base::Round((sum4 + macAmt + cont) * watPer / 100, 2);
    const double oh = base::Round((sum4 + macAmt + cont + wat) * ohPer / 100, 2);
    // The total adds the master's own eight stored columns, not the amounts computed above.
    double total = 0;
    for (const char* col : {"MRate", "LRate", "ERate", "OERate", "Mac", "Cont", "Wat", "OH"})
        total += n(col);
    // The master recordset is closed before the update on Project Works runs.
    w.close();
    // MLRate and TEFRate both take the total. MRate, LRate and ERate take the material, labour and
    // machinery costs at the project's rates, which is why the values are listed in the order mat,
    // lab, mac.
    gConn.execute(QStringLiteral("update [Project Works] set MLRate = ?, MRate = ?, LRate = ?, ERate = ?, TEFRate = ?, "
                                 "OERate = ?, OESpec = ?, MacPer = ?, Mac = ?, ContPer = ?, Cont = ?, WatPer = ?, "
                                 "Wat = ?, OHPer = ?, OH = ? where ProjectID = ? and SectionID = ? and WorkID = ?"),
                  {total, mat, lab, mac, total, oe, oeSpec, macPer, macAmt, contPer, cont, watPer, wat, ohPer, oh, project,
                   sectionId, id});
}

void frmPWorks::mnurRA_Click()
{
    if (grd.TextMatrix(grd.Row(), 0).isEmpty())
        return;
    // addRA and masterBuildUp read their row from curRow, so it must be set before either runs.
    curRow = grd.Row();
    const QString project = cmbProjectID.Text();
    const long floor = floorNumber();
    const long id = base::toWhole(val(grd.TextMatrix(curRow, 0)));
    // A row not saved on the floor gets its analysis from the save; a work gone from
    // the master has none to reload.
    if (!hasEstimateRow(project, floor, id) || !inWorksMaster(id))
        return;
    // The old analysis is cleared before addRA, so the master's lines replace it rather than
    // adding to it. workAdd's result decides whether the transaction keeps its changes.
    const bool ok = inTransaction([&] {
        deleteAnalysis(project, floor, id);
        addRA(floor);
        masterBuildUp(floor);
        return workAdd(floor);
    });
    // The grid is refilled after this handler, whether or not the changes were kept.
    dispatch(this, [this] { grdFill(); });
    if (ok)
        MsgBox(QStringLiteral("Data Saved.."));
}

void frmPWorks::mnuraRA_Click()
{
    if (grd.TextMatrix(grd.Row(), 0).isEmpty())
        return;
    if (MsgBox(QStringLiteral("Are you sure ?"), vbYesNo) == vbNo)
        return;
    const QString project = cmbProjectID.Text();
    const long floor = floorNumber();
    const bool ok = inTransaction([&] {
        // curRow walks every row below the fixed rows so that addRA and masterBuildUp act on each
        // work. Rows that are blank, unsaved on the floor or gone from the master are skipped.
        // Unlike the single reload, workAdd is not called here.
        for (curRow = grd.FixedRows(); curRow < grd.Rows(); ++curRow) {
            if (grd.TextMatrix(curRow, 0).isEmpty())
                continue;
            const long id = base::toWhole(val(grd.TextMatrix(curRow, 0)));
            if (!hasEstimateRow(project, floor, id) || !inWorksMaster(id))
                continue;
            deleteAnalysis(project, floor, id);
            addRA(floor);
            masterBuildUp(floor);
        }
        return true;
    });
    dispatch(this, [this] { grdFill(); });
    if (ok)
        MsgBox(QStringLiteral("Data Saved.."));
}
