/*
 * Runs the sub-contracted works window of a project floor on top of works::FloorWorks. The
 * constructor hands the base its grid layout and price basis and wires the buttons and menu items,
 * design adds the Bill button and the pop-up menu, and grdFill, newRow and workAdd supply the rows
 * and the store. Menu clicks only read what they need and raise a flag; grd_MouseUp acts on the
 * flags once PopupMenu returns, opening the sheet before the contract dialog. Deleting and
 * clearing give the base a callback that removes the floor's [Project Works2] rows, and Bill and
 * Measurements open other windows on this project, floor and price.
 */
#include "contracts/frmPWorks2.h"

#include "accounts/frmSB.h"
#include "contracts/frmPWContracts2.h"
#include "core/KeyRoutines.h"
#include "core/Openers.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "estimate/frmEstCrSub.h"
#include "sheets/Sheets.h"
#include "works/ProjectEstimate.h"
#include "works/SheetKinds.h"

using namespace ui;
using base::numText;
using base::val;

namespace {

// The rate box holds the item rate alone: its amount column, and no rate column.
constexpr works::PriceBasis kSubContractBases[] = {{"Item Rate", -1, 12, 3}};

// The sub-contract sheets; a lump sum and the steel works have none.
constexpr works::SheetKind kSubContractSheets[] = {
    {"L", "frmPWL2", ""},     {"LB", "frmPWLB2", ""},   {"LBD", "frmPWLBD2", ""}, {"LH", "frmPWLH2", ""},
    {"LHD", "frmPWLHD2", ""}, {"LBH", "frmPWLBH2", ""}, {"LBHD", "frmPWLBHD2", ""}, {"Nos", "frmPWNos2", ""},
};

} // namespace

// Of the fourteen grid columns only ID, Work, Quantity, Unit and column 12 have a width. Column 12
// is the amount column kSubContractBases names, and grdFill puts the sum of the contractors'
// shares there; the rate columns 4 to 8 and the other amounts are filled but hidden.
frmPWorks2::frmPWorks2()
    : FloorWorks("frmPWorks2",
                 {
                     .caption = QStringLiteral("Project Works-Measurements-SubContracts"),
                     .format = QStringLiteral(" ID |< Work | Quantity | Unit | Rate 1 | Rate 2 | Rate 3 | Item "
                                              "Rate|Labour Rate | Amount | Amount | Amount | Amount | Amount"),
                     .widths = {650, 4500, 1000, 500, 0, 0, 0, 0, 0, 0, 0, 0, 2000, 0},
                     .gridWidth = 9000,
                     .bases = kSubContractBases,
                     .initial = 0,
                     .reportsCaption = QStringLiteral("&Measurements"),
                     .priceLabel = {5600, 150, 600, 255},
                     .priceBox = {6250, 120, 1950, 315},
                     .gridTop = 2340,
                     .totals = 5,
                     .shownWidth = 2000,
                 })
{
    cmdOK.Click = on(&frmPWorks2::cmdOK_Click);
    cmdBill.Click = on(&frmPWorks2::cmdBill_Click);
    cmdReports.Click = on(&frmPWorks2::cmdReports_Click);
    // A release on the grid shows the pop-up menu; what the menu chose then runs in grd_MouseUp.
    grd.MouseUp = on(&frmPWorks2::grd_MouseUp);
    mnuCont.Click = on(&frmPWorks2::mnuCont_Click);
    mnuDet.Click = on(&frmPWorks2::mnuDet_Click);
    mnuDel.Click = on(&frmPWorks2::mnuDel_Click);
    mnuDelAll.Click = on(&frmPWorks2::mnuDelAll_Click);
    mnuReload.Click = on(&frmPWorks2::mnuReload_Click);
    mnurAll.Click = on(&frmPWorks2::mnurAll_Click);
}

void frmPWorks2::designMember(const ui::Rect& secondButton)
{
    // The Bill button takes the slot the base passes as its second button, with tab index 190.
    build({
        {cmdBill, "cmdBill", QStringLiteral("&Bill"), secondButton, 190},
    });
    // mnugrd is the hidden top-level menu, shown only as the grid's pop-up; the others hang under
    // it in the order listed, with a separator before Cancel Menu.
    buildMenus({
        {mnugrd, "mnugrd", QString(), nullptr, {}, Hidden},
        {mnuCont, "mnuCont", QStringLiteral("SubCon&tracts"), &mnugrd},
        {mnuDet, "mnuDet", QStringLiteral("&Measurements"), &mnugrd},
        {mnucons, "mnucons", QStringLiteral("&Consumption"), &mnugrd},
        {mnuDel, "mnuDel", QStringLiteral("De&lete"), &mnugrd},
        {mnuDelAll, "mnuDelAll", QStringLiteral("Delete &All"), &mnugrd},
        {mnuReload, "mnuReload", QStringLiteral("&Clear"), &mnugrd},
        {mnurAll, "mnurAll", QStringLiteral("Clear All"), &mnugrd},
        {mnuSepC, "mnuSepC", QStringLiteral("-"), &mnugrd},
        {mnuC, "mnuC", QStringLiteral("&Cancel Menu"), &mnugrd},
    });
}

// ---- the grid ----------------------------------------------------------------------------

// The floor's works by type and work, each with the amount of its contractors' shares
// at their own item rates; a work without shares shows none.
void frmPWorks2::grdFill()
{
    grdClear();
    db::Recordset rs;
    // The correlated subquery sums ConfRate times Quantity over the work's PWorks2C rows on the
    // same project and floor, and yields null when there are none. Works come ordered by type,
    // then by ID.
    rs.open(QStringLiteral("select a.WorkID, b.WorkName, a.Quantity, b.Unit, a.MarketRate, a.CustomerRate, "
                           "a.PWDRate, a.ConfRate, a.LRate, (select sum(c.ConfRate * c.Quantity) from [PWorks2C] c "
                           "where c.ProjectID = a.ProjectID and c.SectionID = a.SectionID and c.WorkID = a.WorkID) "
                           "from [Project Works2] a join [Works] b on a.WorkID = b.WorkID where a.ProjectID = ? and "
                           "a.SectionID = ? order by b.TypeID, b.WorkID"),
            {cmbProjectID.Text(), floorNumber()}, db::Recordset::ForwardOnly);
    std::vector<QStringList> rows;
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value qty = rs.field(2);
        // A null quantity stays an empty cell rather than showing 0.
        QStringList cells{numText(rs.field(0).toDouble()), rs.field(1).toString(),
                          qty.isNull() ? QString() : numText(qty.toDouble()), rs.field(3).toString()};
        // Columns 4 to 8 take MarketRate, CustomerRate, PWDRate, ConfRate and LRate in field
        // order; columns 9 to 11 take the quantity against each of the first three.
        for (int i = 4; i <= 8; ++i)
            cells << rateText(rs.field(i));
        for (int i = 4; i <= 6; ++i)
            cells << amountText(qty, rs.field(i));
        // The shares' sum is already an amount, so it goes through rateText into column 12; column
        // 13 is the quantity against LRate. For example, shares of 10 at 40 and 5 at 42 show 610
        // in column 12.
        cells << rateText(rs.field(9)) << amountText(qty, rs.field(8));
        rows.push_back(std::move(cells));
    }
    rs.close();
    // Every row is gathered and the recordset closed before the grid is touched.
    showRows(rows);
}

std::optional<QStringList> frmPWorks2::newRow(long workId, const QString& name)
{
    return marginRow(workId, name);
}

// ---- the store ---------------------------------------------------------------------------

bool frmPWorks2::workAdd(long sectionId)
{
    // The detailed option is read once and passed on for every work stored.
    const bool detailed = optDet.Value();
    return storeFloor(sectionId, [&](const QString& project) {
        // a new row's quantity is the column's default, but for a lump sum
        storeListedWorks("Project Works2", "PWork Types2", project, sectionId, detailed,
                         [&](long id, const works::PricedMaster& m) {
                             const bool lumpSum = m.measurement == QLatin1String("L.S.");
                             // The two arg() slots add the column name and the literal 1 together,
                             // so a lump sum's insert ends "LRate, Quantity) values (?, ..., ?,
                             // 1)". In both forms the ten placeholders match the ten bound values.
                             gConn.execute(
                                 QStringLiteral("insert into [Project Works2] (ProjectID, SectionID, WorkID, DDesc, "
                                                "BDesc, MarketRate, CustomerRate, PWDRate, ConfRate, LRate%1) "
                                                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?%2)")
                                     .arg(QLatin1String(lumpSum ? ", Quantity" : ""),
                                          QLatin1String(lumpSum ? ", 1" : "")),
                                 {project, sectionId, id, m.dDesc, m.bDesc, m.rates.levels[0], m.rates.levels[1],
                                  m.rates.levels[2], m.rates.levels[3], m.rates.labour});
                         });
        // Renumbering runs inside the same store callback after every insert, so the serial
        // numbers include the new works and are kept or dropped with them.
        works::renumberMeasured(project, sectionId, 2);
    });
}

void frmPWorks2::cmdOK_Click()
{
    // Without a chosen floor nothing is stored.
    if (!floorChosen())
        return;
    // A false result has already shown its reason, so only success gets a message here.
    if (workAdd(floorNumber()))
        MsgBox(QStringLiteral("Data Saved..."));
}

// The sub-contract bill, opened on this project and floor; its contractor is chosen there.
void frmPWorks2::cmdBill_Click()
{
    frmSB& bill = form<frmSB>();
    // The project is set and sectFill runs before the floor is set, so the bill's floor list
    // already holds this project's floors when cmbSectionID takes its text.
    bill.cmbProjectID.setText(cmbProjectID.Text());
    bill.sectFill();
    bill.cmbSectionID.setText(cmbSectionID.Text());
    commands::openWindow(QStringLiteral("frmSB"));
}

void frmPWorks2::cmdReports_Click()
{
    // loaded first, so that its project list is filled before the texts are set
    auto& criteria = form<frmEstCrSub>();
    criteria.cmbProjectID.setText(cmbProjectID.Text());
    criteria.cmbPrice.setText(cmbPrice.Text());
    // Opened modally, so this window waits until the criteria window closes.
    criteria.showModal();
}

// ---- the menu and the windows it opens -------------------------------------------------

QString frmPWorks2::sheetFor(const QString& measurement, long workId)
{
    return works::sheetOf(kSubContractSheets, measurement, workId);
}

void frmPWorks2::grd_MouseUp(int button, int, float, float)
{
    if (button != vbLeftButton)
        return;
    // PopupMenu returns only after the menu closes, by which time the chosen item's handler has
    // set its flag. Each flag is cleared before its window opens, so a later pop-up closed without
    // a choice opens nothing.
    PopupMenu(mnugrd);
    if (showSheet) {
        showSheet = false;
        // The sheet loads with its contractor list filled, before the work is handed over.
        if (sheets::SheetBase* sheet = sheets::sheetByName(sheetForm))
            sheet->cntFill();
        openSheet(sheetForm, grd.Row(), workDesc);
    }
    if (showCont) {
        showCont = false;
        showContract();
    }
}

// The work's description and contractor as stored on the open floor, so that the
// dialog saves onto this floor.
void frmPWorks2::mnuCont_Click()
{
    // A row with an empty ID cell gets no dialog.
    if (grd.TextMatrix(grd.Row(), 0).isEmpty())
        return;
    // Both are cleared first, and showCont is set even at eof, so a work with no row on this floor
    // opens the dialog with an empty description and contractor instead of the previous work's.
    workDesc.clear();
    workContractor.clear();
    db::Recordset rs;
    rs.open(QStringLiteral("select WorkDescription, ContractorID from [Project Works2] where ProjectID = ? and "
                           "SectionID = ? and WorkID = ?"),
            {cmbProjectID.Text(), floorNumber(), base::toWhole<long>(val(grd.TextMatrix(grd.Row(), 0)))},
            db::Recordset::ReadOnly);
    if (!rs.eof()) {
        workDesc = rs.field(0).toString();
        workContractor = rs.field(1).toString();
    }
    showCont = true;
}

void frmPWorks2::showContract()
{
    // Uses what mnuCont_Click read; the grid row is taken again here, after the pop-up has closed.
    form<frmPWContracts2>().openFrom(grd, grd.Row(), cmbProjectID.Text(), cmbSectionID.Text(), workDesc,
                                     workContractor);
}

void frmPWorks2::mnuDet_Click()
{
    const long work = base::toWhole<long>(val(grd.TextMatrix(grd.Row(), 0)));
    workDesc.clear();
    db::Recordset rs;
    // The join keeps only works measured on this floor, and A.Measurement decides the sheet.
    rs.open(QStringLiteral("select A.Measurement, B.WorkDescription from [Works] A join [Project Works2] B on "
                           "A.WorkID = B.WorkID where B.ProjectID = ? and B.SectionID = ? and A.WorkID = ?"),
            {cmbProjectID.Text(), floorNumber(), work}, db::Recordset::ReadOnly);
    if (rs.eof())
        return;
    // The description is kept even when no sheet fits, and stays for the next command.
    workDesc = rs.field(1).toString();
    const QString sheet = sheetFor(rs.field(0).toString(), work);
    if (sheet.isEmpty())
        return;
    sheetForm = sheet;
    showSheet = true;
}

// ---- deleting and resetting --------------------------------------------------------------

void frmPWorks2::mnuDel_Click()
{
    delRows();
}

void frmPWorks2::delRows()
{
    // One delete per chosen ID, each limited to the project and floor passed in.
    deleteSelected([](const QString& project, long floor, const std::vector<long>& works) {
        for (const long id : works)
            gConn.execute(
                QStringLiteral("delete from [Project Works2] where WorkID = ? and ProjectID = ? and SectionID = ?"),
                {id, project, floor});
    });
}

void frmPWorks2::mnuDelAll_Click()
{
    // vbCritical goes to deleteAll as it stands; the lambda removes every row of the floor in one
    // statement.
    deleteAll(vbCritical, [](const QString& project, long floor) {
        gConn.execute(QStringLiteral("delete from [Project Works2] where ProjectID = ? and SectionID = ?"),
                      {project, floor});
    });
}

void frmPWorks2::mnuReload_Click()
{
    if (grd.TextMatrix(grd.Row(), 0).isEmpty())
        return;
    // The row's ID as a whole number, so reset deletes only that work's row.
    reset(base::toWhole<long>(val(grd.TextMatrix(grd.Row(), 0))));
}

void frmPWorks2::mnurAll_Click()
{
    if (grd.TextMatrix(grd.Row(), 0).isEmpty())
        return;
    // Only clearing all asks for confirmation; clearing one work asks none here.
    if (MsgBox(QStringLiteral("Are you sure ?"), vbYesNo | vbCritical) == vbNo)
        return;
    reset(std::nullopt);
}

void frmPWorks2::reset(std::optional<long> workId)
{
    // The lambda holds the optional by value, so it stays valid whenever clearWorks calls it. With
    // an ID it deletes that work's row, without one every row of the floor.
    clearWorks([workId](const QString& project, long floor) {
        if (workId)
            gConn.execute(
                QStringLiteral("delete from [Project Works2] where ProjectID = ? and SectionID = ? and WorkID = ?"),
                {project, floor, *workId});
        else
            gConn.execute(QStringLiteral("delete from [Project Works2] where ProjectID = ? and SectionID = ?"),
                          {project, floor});
    });
}
