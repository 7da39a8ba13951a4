// The measured works grid's pop-up menu and the buttons that hand the floor on: a
// work's contract, dated sheet and consumptions, the contract bill and the reports;
// copying one work's lines and quantity onto another, deleting works (work 35000
// weighed anew after RCC works) and clearing works to fresh rows. Each command that
// writes runs in one transaction and tells its outcome after the commit; a deleted or
// cleared work keeps its lines and consumptions, so adding it again finds them.
#include "contracts/frmPWorks1.h"

#include "accounts/frmCB.h"
#include "contracts/frmPWContracts1.h"
#include "contracts/frmRA1.h"
#include "core/Openers.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "estimate/frmEstCr1.h"
#include "works/SheetKinds.h"
#include "works/Takeoff.h"
#include "works/WorkLines.h"

#include <algorithm>

using namespace ui;
using base::val;

namespace {

// The measurement book's sheets. Steel works have sheets of their own for L, LB and
// Nos; of the other kinds only the lump sum opens, the ordinary one.
constexpr works::SheetKind kBookSheets[] = {
    {"L", "frmPWL1", "frmPWSL1"},     {"LB", "frmPWLB1", "frmPWSLB1"},   {"LBD", "frmPWLBD1", ""},
    {"LH", "frmPWLH1", ""},           {"LHD", "frmPWLHD1", ""},          {"LBH", "frmPWLBH1", ""},
    {"LBHD", "frmPWLBHD1", ""},       {"Nos", "frmPWNos1", "frmPWSNos1"}, {"L.S.", "frmPWLS1", "frmPWLS1"},
};

void deleteFloorWorks(const QString& project, long floor)
{
    gConn.execute(QStringLiteral("delete from [Project Works1] where ProjectID = ? and SectionID = ?"),
                  {project, floor});
}

} // namespace

QString frmPWorks1::sheetFor(const QString& measurement, long workId)
{
    return works::sheetOf(kBookSheets, measurement, workId);
}

QString frmPWorks1::labourContract(const QString& quantity, const QString& labourRate)
{
    return base::numText(base::Round(val(quantity) * val(labourRate), 0));
}

// ---- the menu and the windows it opens -------------------------------------------------

void frmPWorks1::grd_MouseUp(int button, int, float, float)
{
    if (button != vbLeftButton)
        return;
    PopupMenu(mnugrd);
    if (showCont) {
        showCont = false;
        showContract();
    }
    if (showSheet) {
        showSheet = false;
        openSheet(sheetForm, grd.Row(), workDesc);
    }
    if (showCons) {
        showCons = false;
        showConsumption();
    }
}

void frmPWorks1::mnuCont_Click()
{
    if (!grd.TextMatrix(grd.Row(), 0).isEmpty())
        showCont = true;
}

// The contract dialog gets the work's stored description and contractor on the open
// floor, and the row's rates as the grid shows them.
void frmPWorks1::showContract()
{
    const int r = grd.Row();
    db::Recordset rs;
    rs.open(QStringLiteral("select WorkDescription, ContractorID from [Project Works1] where ProjectID = ? and "
                           "SectionID = ? and WorkID = ?"),
            {cmbProjectID.Text(), floorNumber(), base::toWhole(val(grd.TextMatrix(r, 0)))}, db::Recordset::ReadOnly);
    if (rs.eof())
        return;
    const QString desc = rs.field(0).toString(), contractor = rs.field(1).toString();
    rs.close();
    form<frmPWContracts1>().openFrom(grd, r, cmbProjectID.Text(), cmbSectionID.Text(), desc, contractor);
}

void frmPWorks1::mnuDet_Click()
{
    // The work as measured on the open floor, so that its sheet saves onto this floor.
    const std::optional<works::WorkSheet> w =
        works::workSheet("Project Works1", kBookSheets, cmbProjectID.Text(), floorNumber(),
                         base::toWhole(val(grd.TextMatrix(grd.Row(), 0))));
    if (!w)
        return;
    workDesc = w->desc;
    if (w->sheet.isEmpty())
        return;
    sheetForm = w->sheet;
    showSheet = true;
}

void frmPWorks1::mnucons_Click()
{
    if (!grd.TextMatrix(grd.Row(), 0).isEmpty())
        showCons = true;
}

void frmPWorks1::showConsumption()
{
    const int r = grd.Row();
    gCaller = ui::mainForm();
    frmRA1& f = form<frmRA1>();
    f.lblPID.setCaption(cmbProjectID.Text());
    f.lblSID.setCaption(cmbSectionID.Text());
    f.lblWorkID.setCaption(grd.TextMatrix(r, 0));
    f.lblWork.setCaption(grd.TextMatrix(r, 1));
    f.lblQty.setCaption(grd.TextMatrix(r, 2));
    f.lblUnit.setCaption(grd.TextMatrix(r, 3));
    f.lblTot3.setText(labourContract(grd.TextMatrix(r, 2), grd.TextMatrix(r, 8)));
    f.lblrow.setCaption(QString::number(r));
    f.showModal();
}

// ---- the buttons -------------------------------------------------------------------------

// The bill takes the project, the floor and the order; choosing the order brings its
// contractor and the lines to bill.
void frmPWorks1::cmdBill_Click()
{
    frmCB& bill = form<frmCB>();
    bill.cmbProjectID.setText(cmbProjectID.Text());
    bill.sectFill();
    bill.tndFill();
    bill.cmbSectionID.setText(cmbSectionID.Text());
    bill.cmbTenderID.setText(cmbTenderID.Text());
    commands::openWindow(QStringLiteral("frmCB"));
}

void frmPWorks1::cmdReports_Click()
{
    // loaded first, so that its project list is filled before the texts are set
    auto& criteria = form<frmEstCr1>();
    criteria.cmbProjectID.setText(cmbProjectID.Text());
    criteria.cmbPrice.setText(cmbPrice.Text());
    commands::openWindow(QStringLiteral("frmEstCr1"));
}

// ---- deleting ----------------------------------------------------------------------------

void frmPWorks1::mnuDel_Click()
{
    delRows();
}

void frmPWorks1::delRows()
{
    deleteSelected([](const QString& project, long floor, const std::vector<long>& ids) {
        bool rcc = false;
        for (long id : ids) {
            gConn.execute(
                QStringLiteral("delete from [Project Works1] where ProjectID = ? and SectionID = ? and WorkID = ?"),
                {project, floor, id});
            rcc = rcc || works::isRccWork(id);
        }
        // One weighing after the last deletion serves them all.
        if (rcc)
            works::rebuildSteelWork(project, floor, works::kSteelRebuild, works::kMeasuredTables);
    });
}

// Every measured work of the floor goes, under every order; the project's lists stay.
void frmPWorks1::mnuDelAll_Click()
{
    deleteAll(vbCritical, deleteFloorWorks);
}

// ---- clearing ----------------------------------------------------------------------------

// The work gets a fresh row as a newly added work, without a contractor, so it leaves
// the order's grid; its lines stay.
void frmPWorks1::mnuReload_Click()
{
    if (grd.TextMatrix(grd.Row(), 0).isEmpty())
        return;
    const long id = base::toWhole(val(grd.TextMatrix(grd.Row(), 0)));
    clearWorks([id](const QString& project, long floor) {
        gConn.execute(QStringLiteral("delete from [Project Works1] where ProjectID = ? and SectionID = ? and WorkID = ?"),
                      {project, floor, id});
    });
}

// The grid's works get fresh rows; the floor's other measured works are not made anew.
void frmPWorks1::mnurAll_Click()
{
    if (grd.TextMatrix(grd.Row(), 0).isEmpty())
        return;
    if (MsgBox(QStringLiteral("Are you sure ?"), vbYesNo | vbExclamation) == vbNo)
        return;
    clearWorks(deleteFloorWorks);
}

// ---- copy and paste ----------------------------------------------------------------------

void frmPWorks1::mnuCopy_Click()
{
    if (!grd.TextMatrix(grd.Row(), 0).isEmpty())
        copyWorkID = base::toWhole(val(grd.TextMatrix(grd.Row(), 0)));
}

// The remembered work's lines and quantity on the floor shown replace the current
// work's; its rates, description and contractor stay.
void frmPWorks1::mnuPaste_Click()
{
    if (copyWorkID == 0 || grd.TextMatrix(grd.Row(), 0).isEmpty())
        return;
    const QString project = cmbProjectID.Text();
    const long floor = floorNumber();
    const long target = base::toWhole(val(grd.TextMatrix(grd.Row(), 0)));
    const long source = copyWorkID;
    bool pasted = false;
    const bool ok = inTransaction([&] {
        pasted = works::pasteWork(works::kMeasuredTables, project, floor, source, target);
        return true;
    });
    if (!ok) {
        refill();
        return;
    }
    if (!pasted)
        return;
    grdFill();
    MsgBox(QStringLiteral("Copied.."));
}
