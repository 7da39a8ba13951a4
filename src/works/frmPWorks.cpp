/*
 * The project estimate's works window for one floor shows a grid of the floor's works with
 * quantity, rates and amounts. It has save, report and copy buttons and a hidden grid menu for the
 * other actions. Saving runs workAdd inside storeFloor: it renumbers the floor's rows and prices
 * each grid work at the floor's labour and material factors. It then stores new estimate and
 * measured rows, generates the take-off lines of new works, rebuilds the steel work when an RCC
 * work follows it, and renumbers and rerates. curRow, curDDesc, curBDesc and lastSlNo are shared
 * with the helpers workAdd calls, so those helpers act on the row workAdd is on.
 */
#include "works/frmPWorks.h"

#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "estimate/frmEstCr.h"
#include "masters/RateRows.h"
#include "masters/RateUpdate.h"
#include "works/ProjectEstimate.h"

#include <QStringList>

#include <optional>

using namespace ui;
using base::format00;
using base::numText;
using base::val;

namespace {

// What each entry of the rate box shows.
constexpr works::PriceBasis kEstimateBases[] = {
    {"Rate 1", 4, 9, 0},         {"Rate 2", 5, 10, 1}, {"Rate 3", 6, 11, 2},         {"Market Rate", 7, 12, 3},
    {"Labour Rate", 8, 13, 4},   {"Cost", 14, 15, 5},  {"Material Cost", 16, 17, 6}, {"Machinery Cost", 18, 19, 7},
};

// A null field counts as 0, so a missing rate or factor adds nothing to a sum.
double num(const db::Value& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// The material cost of one unit of a work at the project's rates: lines whose
// material the project's list lacks add nothing. Summed in stored order, rounded once.
double materialCost(const QString& projectId, long workId)
{
    // The inner join drops materials the project's list lacks. Example: UMperUW 2 at rate 10.5
    // plus 0.333 at 3 sums to 21.999, which rounds once to 22.00.
    db::Recordset rs;
    rs.open(QStringLiteral("select A.UMperUW, B.Rate from [WMaterials] A join [PMaterials] B on A.MaterialID = "
                           "B.MaterialID where A.WorkID = ? and B.ProjectID = ? order by A.rowid, B.rowid"),
            {workId, projectId}, db::Recordset::ForwardOnly);
    double sum = 0;
    for (; !rs.eof(); rs.moveNext())
        sum += num(rs.field(0)) * num(rs.field(1));
    return base::Round(sum, 2);
}

} // namespace

// The format's twenty headings match the widths list. Only ID, Work, Quantity and Unit start with
// a width; every rate and amount column starts at 0.
frmPWorks::frmPWorks()
    : FloorWorks("frmPWorks",
                 {
                     .caption = QStringLiteral("Project Works"),
                     .format = QStringLiteral(
                         " ID |< Work | Quantity | Unit | Rate 1 | Rate 2 | Rate 3 | Market Rate|Labour Rate | Amount "
                         "| Amount | Amount | Amount | Amount | Cost | Amount | Material Cost | Amount | Machinery "
                         "Cost | Amount"),
                     .widths = {650, 4500, 1000, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                     .gridWidth = 9000,
                     .bases = kEstimateBases,
                     .initial = 3,
                     .reportsCaption = QStringLiteral("&Estimates"),
                     .priceLabel = {5600, 150, 600, 255},
                     .priceBox = {6250, 120, 1950, 315},
                     .gridTop = 2340,
                 })
{
    // Binds the buttons, the grid's mouse-up and each grid menu item to their handlers.
    cmdOK.Click = on(&frmPWorks::cmdOK_Click);
    cmdReports.Click = on(&frmPWorks::cmdReports_Click);
    cmdCopy.Click = on(&frmPWorks::cmdCopy_Click);
    grd.MouseUp = on(&frmPWorks::grd_MouseUp);
    mnuDet.Click = on(&frmPWorks::mnuDet_Click);
    mnura.Click = on(&frmPWorks::mnura_Click);
    mnuDel.Click = on(&frmPWorks::mnuDel_Click);
    mnuDelAll.Click = on(&frmPWorks::mnuDelAll_Click);
    mnuReload.Click = on(&frmPWorks::mnuReload_Click);
    mnurAll.Click = on(&frmPWorks::mnurAll_Click);
    mnuCopy.Click = on(&frmPWorks::mnuCopy_Click);
    mnuPaste.Click = on(&frmPWorks::mnuPaste_Click);
    mnurRA.Click = on(&frmPWorks::mnurRA_Click);
    mnuraRA.Click = on(&frmPWorks::mnuraRA_Click);
    mnuRR.Click = on(&frmPWorks::mnuRR_Click);
    mnuCT.Click = on(&frmPWorks::mnuCT_Click);
    mnuCRT.Click = on(&frmPWorks::mnuCRT_Click);
    mnuAR.Click = on(&frmPWorks::mnuAR_Click);
}

void frmPWorks::designMember(const ui::Rect& secondButton)
{
    // Adds the Copy button at the second button's place, then the hidden grid menu whose items the
    // constructor bound.
    build({{cmdCopy, "cmdCopy", QStringLiteral("&Copy"), secondButton, 190}});
    buildMenus({
        {mnugrd, "mnugrd", QString(), nullptr, {}, Hidden},
        {mnuDet, "mnuDet", QStringLiteral("&Edit"), &mnugrd},
        {mnura, "mnura", QStringLiteral("Rate Analysis"), &mnugrd},
        {mnus9, "mnus9", QStringLiteral("-"), &mnugrd},
        {mnuDel, "mnuDel", QStringLiteral("De&lete"), &mnugrd},
        {mnuDelAll, "mnuDelAll", QStringLiteral("Delete &All"), &mnugrd},
        {mnusp0, "mnusp0", QStringLiteral("-"), &mnugrd},
        {mnuReload, "mnuReload", QStringLiteral("&Reload [Quantities]"), &mnugrd},
        {mnurAll, "mnurAll", QStringLiteral("Reload All [Quantities]"), &mnugrd},
        {mnusep, "mnusep", QStringLiteral("-"), &mnugrd},
        {mnuCopy, "mnuCopy", QStringLiteral("&Copy"), &mnugrd},
        {mnuPaste, "mnuPaste", QStringLiteral("&Paste"), &mnugrd},
        {mnusp5, "mnusp5", QStringLiteral("-"), &mnugrd},
        {mnurRA, "mnurRA", QStringLiteral("Reload [Rate Analysis]"), &mnugrd},
        {mnuraRA, "mnuraRA", QStringLiteral("Reload All [Rate Analysis]"), &mnugrd},
        {mnuSepC, "mnuSepC", QStringLiteral("-"), &mnugrd},
        {mnuRR, "mnuRR", QStringLiteral("Reload Rates"), &mnugrd},
        {mnus90, "mnus90", QStringLiteral("-"), &mnugrd},
        {mnuCT, "mnuCT", QStringLiteral("Copy Items To"), &mnugrd},
        {mnuCRT, "mnuCRT", QStringLiteral("Copy Rates To"), &mnugrd},
        {mnuAR, "mnuAR", QStringLiteral("Adjust Rates"), &mnugrd},
        {mnusep6, "mnusep6", QStringLiteral("-"), &mnugrd},
        {mnuC, "mnuC", QStringLiteral("&Cancel Menu"), &mnugrd},
    });
}

void frmPWorks::Form_Load()
{
    // Both are reset before FloorWorks::Form_Load runs, so a load starts with no copied work and
    // the first row.
    copiedWorkID = 0;
    curRow = 0;
    FloorWorks::Form_Load();
}

void frmPWorks::floorShown()
{
    // A copied work belongs to the floor it came from, so showing another floor drops it.
    copiedWorkID = 0;
}

// ---- the grid ----------------------------------------------------------------------------

void frmPWorks::grdFill()
{
    grdClear();
    db::Recordset rs;
    // Works are listed by type and then ID. The join drops any floor row whose work is missing
    // from [Works].
    rs.open(QStringLiteral("select a.WorkID, b.WorkName, a.Quantity, b.Unit, a.MarketRate, a.CustomerRate, "
                           "a.PWDRate, a.ConfRate, a.LRate, a.MRate, a.ERate, a.OERate, a.Mac, a.Cont, a.Wat, a.OH "
                           "from [Project Works] a join [Works] b on a.WorkID = b.WorkID where a.ProjectID = ? and "
                           "a.SectionID = ? order by b.TypeID, b.WorkID"),
            {cmbProjectID.Text(), floorNumber()}, db::Recordset::ForwardOnly);
    std::vector<QStringList> rows;
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value qty = rs.field(2);
        // MRate, LRate, ERate, OERate, Mac, Cont, Wat, OH; an empty one is 0
        double cost = 0;
        // The sum is the Cost column, and Cost times the quantity its amount; an empty quantity
        // reads as 0, so that amount shows 0.00.
        for (int i : {9, 8, 10, 11, 12, 13, 14, 15})
            cost = cost + rs.field(i).toDouble();
        const double q = qty.toDouble();
        const QString name = rs.field(1).toString();
        // An empty quantity shows as a blank cell, while the amount cells get the raw value
        // through amountText.
        QStringList cells{numText(rs.field(0).toDouble()), name, qty.isNull() ? QString() : numText(q),
                          rs.field(3).toString()};
        // Columns 4 to 8 show MarketRate, CustomerRate, PWDRate, ConfRate and LRate under Rate 1,
        // Rate 2, Rate 3, Market Rate and Labour Rate; columns 9 to 13 show their amounts.
        for (int i = 4; i <= 8; ++i)
            cells << rateText(rs.field(i));
        for (int i = 4; i <= 8; ++i)
            cells << amountText(qty, rs.field(i));
        // Columns 14 to 19: Cost and its amount, then MRate as Material Cost and ERate as
        // Machinery Cost, each followed by its amount.
        cells << format00(cost) << format00(cost * q) << rateText(rs.field(9)) << amountText(qty, rs.field(9))
              << rateText(rs.field(10)) << amountText(qty, rs.field(10));
        rows.push_back(std::move(cells));
    }
    rs.close();
    showRows(rows);
}

// ---- the buttons -------------------------------------------------------------------------

void frmPWorks::cmdReports_Click()
{
    // loaded first, so that its project list is filled before the texts are set
    auto& criteria = form<frmEstCr>();
    criteria.cmbProjectID.setText(cmbProjectID.Text());
    criteria.cmbPrice.setText(cmbPrice.Text());
    criteria.showModal();
}

// ---- the estimate behind the grid --------------------------------------------------------

void frmPWorks::addRA(long sectionId)
{
    // The work comes from the grid row at curRow, so curRow must be on that work's row; workAdd
    // sets it for each row.
    works::addAnalysis(cmbProjectID.Text(), sectionId, base::toWhole(val(grd.TextMatrix(curRow, 0))));
}

void frmPWorks::rateUpdate1()
{
    rerateProjectAnalyses(cmbProjectID.Text());
}

void frmPWorks::ordRows(long sectionId)
{
    works::renumber(cmbProjectID.Text(), sectionId);
}

void frmPWorks::mbDesc(long sectionId)
{
    // Takes the work from curRow and the descriptions from curDDesc and curBDesc, which workAdd
    // reloads from the stored row just before calling this.
    works::mirrorDescriptions(cmbProjectID.Text(), sectionId, base::toWhole(val(grd.TextMatrix(curRow, 0))), curDDesc,
                              curBDesc, optDet.Value());
}

// ---- adding works and saving -------------------------------------------------------------

// The new row at the floor's margins: the market rate and the labour rate.
std::optional<QStringList> frmPWorks::newRow(long work, const QString& name)
{
    // The market rate rebuilds ConfRate at the floor's factors: the master's labour and material
    // parts are taken out and added back scaled. Example: ConfRate 500, LRate 100, material 200,
    // labFactor 1.1, matFactor 1.2 gives 500 − 100 − 200 + 110 + 240 = 550.00. A ConfRate of 0
    // stays 0.
    const double mat = materialCost(cmbProjectID.Text(), work);
    db::Recordset rs;
    rs.open(QStringLiteral("select LRate, ConfRate, Unit from [Works] where WorkID = ?"), {work},
            db::Recordset::ReadOnly);
    // A work missing from [Works] gives no row.
    if (rs.eof())
        return std::nullopt;
    const double lRate = num(rs.field(0)), confRate = num(rs.field(1));
    const double labour = base::Round(lRate * labFactor, 2);
    const double market =
        confRate == 0 ? 0 : base::Round(confRate - lRate - mat + lRate * labFactor + mat * matFactor, 2);
    // Quantity starts at 0 and the Rate 1 to Rate 3 cells at 0.00. Only the Market Rate and Labour
    // Rate cells carry prices.
    return QStringList{numText(work),           name,                   QStringLiteral("0"),
                       rs.field(2).toString(),  QStringLiteral("0.00"), QStringLiteral("0.00"),
                       QStringLiteral("0.00"),  format00(market),       format00(labour)};
}

void frmPWorks::cmdOK_Click()
{
    // Nothing is saved until a floor is chosen. A failed store returns without the saved message.
    if (!floorChosen())
        return;
    if (!workAdd(floorNumber()))
        return;
    // Rerating runs once more after the store; its exception is shown through db::describe, and
    // the saved message is skipped.
    try {
        rateUpdate1();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    MsgBox(QStringLiteral("Data Saved.."));
}

void frmPWorks::popCL(long sectionId)
{
    // The floor's wall data is read once per save, before any lines are generated, so every new
    // work of the save reads the same figures.
    floorData = works::floorData(cmbProjectID.Text(), sectionId);
}

void frmPWorks::setSteels(long sectionId)
{
    // Only an RCC work's row triggers a rebuild. lastSlNo goes up by one per rebuild, which is the
    // count workAdd adds after its loop.
    if (!works::isRccWork(base::toWhole(val(grd.TextMatrix(curRow, 0)))))
        return;
    ++lastSlNo;
    // kSteelRebuild weighs works 12000 to 14998 and 55000 to 55998.
    works::rebuildSteelWork(cmbProjectID.Text(), sectionId, works::kSteelRebuild);
}

bool frmPWorks::workAdd(long sectionId)
{
    // Read once, so every row of this save uses the same choice between the detailed and the brief
    // description.
    const bool detailed = optDet.Value();
    return storeFloor(sectionId, [&](const QString& project) {
        popCL(sectionId);
        // The floor's type lists are emptied here and refilled by addFloorType for each work saved
        // below. A type none of whose works is saved drops out.
        for (const char* table : {"PWork Types", "PWork Types1"})
            gConn.execute(QStringLiteral("delete from [%1] where ProjectID = ? and SectionID = ?").arg(QLatin1String(table)),
                          {project, sectionId});
        {
            // Every stored row of the floor is renumbered after lastSlNo in its SlNo order, ties
            // broken by rowid. The rowids are all read and the recordset closed before any update
            // runs.
            std::vector<long long> ids;
            db::Recordset rs;
            rs.open(QStringLiteral("select rowid from [Project Works] where ProjectID = ? and SectionID = ? order by "
                                   "SlNo, rowid"),
                    {project, sectionId}, db::Recordset::ForwardOnly);
            for (; !rs.eof(); rs.moveNext())
                ids.push_back(rs.field(0).toLongLong());
            rs.close();
            for (long long id : ids)
                gConn.execute(QStringLiteral("update [Project Works] set SlNo = ? where rowid = ?"), {++lastSlNo, id});
        }
        // Work 35000 is weighed once after the loop when an RCC work is saved after
        // its own lines were written: the last rebuild the row order asks for.
        int lastRccRow = 0, steelWorkRow = 0, rccSaved = 0;
        // The row count is read once. The loop walks the rows below the fixed ones, and curRow
        // stays on each row for the helpers called in the body.
        const int rows = grd.Rows();
        for (curRow = grd.FixedRows(); curRow < rows; ++curRow) {
            // A grid row without an ID is passed over.
            if (grd.TextMatrix(curRow, 0).isEmpty())
                continue;
            const long id = base::toWhole(val(grd.TextMatrix(curRow, 0)));
            // The project's rate lists get the work's materials and machines they lack.
            gConn.execute(QStringLiteral("insert into [PMaterials] (ProjectID, MaterialID, Rate) select ?, A.MaterialID, "
                                         "(select M.Rate from [Materials] M where M.MaterialID = A.MaterialID) from "
                                         "(select distinct MaterialID from [WMaterials] where WorkID = ?) A where not "
                                         "exists (select 1 from [PMaterials] P where P.ProjectID = ? and P.MaterialID = "
                                         "A.MaterialID)"),
                          {project, id, project});
            gConn.execute(QStringLiteral("insert into [PMachines] (ProjectID, MID, Rate) select ?, A.MID, (select M.Rate "
                                         "from [Machines] M where M.MID = A.MID) from (select distinct MID from "
                                         "[WMachines] where WorkID = ?) A where not exists (select 1 from [PMachines] P "
                                         "where P.ProjectID = ? and P.MID = A.MID)"),
                          {project, id, project});
            // Material and machine costs of one unit at the project's rates, each summed in stored
            // order and rounded once to cents.
            const double curMRate = materialCost(project, id);
            double curERate = 0;
            {
                db::Recordset rs;
                rs.open(QStringLiteral("select A.UeperUW, B.Rate from [WMachines] A join [PMachines] B on A.MID = B.MID "
                                       "where A.WorkID = ? and B.ProjectID = ? order by A.rowid, B.rowid"),
                        {id, project}, db::Recordset::ForwardOnly);
                for (; !rs.eof(); rs.moveNext())
                    curERate += num(rs.field(0)) * num(rs.field(1));
                curERate = base::Round(curERate, 2);
            }
            db::Recordset w;
            w.open(QStringLiteral("select * from [Works] where WorkID = ?"), {id}, db::Recordset::ReadOnly);
            // A row whose work has gone from the master is skipped, never priced with
            // another row's values.
            if (w.eof())
                continue;
            const long typeId = long(w.field("TypeID").toLongLong());
            const QString measurement = w.field("Measurement").toString();
            curDDesc = w.field("WorkDescription").toString();
            curBDesc = w.field("BDesc").toString();
            const double masterL = num(w.field("LRate"));
            // Rebuilds a master rate at the floor's margins in the same way as newRow. A 0 master
            // rate stays 0, and so does an empty one.
            const auto atMargins = [&](const char* col) {
                const double r = num(w.field(col));
                return r == 0 ? 0.0
                              : base::Round(r - masterL - curMRate + masterL * labFactor + curMRate * matFactor, 2);
            };
            const double curLRate = base::Round(masterL * labFactor, 2);
            // tef adds up the master's own cost columns, not the floor-scaled ones above. TEFRate
            // stores the raw sum and MLRate stores it rounded to cents.
            double tef = 0;
            for (const char* col : {"MRate", "LRate", "ERate", "OERate", "Mac", "Cont", "Wat", "OH"})
                tef += num(w.field(col));
            const db::Value oeSpec = w.field("OESpec");
            // Column and value pairs in insert order. insertRow appends them after the key,
            // description and SlNo columns.
            std::vector<std::pair<const char*, db::Value>> priced{
                {"MarketRate", atMargins("MarketRate")},
                {"CustomerRate", atMargins("CustomerRate")},
                {"PWDRate", atMargins("PWDRate")},
                {"ConfRate", atMargins("ConfRate")},
                {"LRate", curLRate},
                {"MRate", curMRate},
                {"ERate", curERate},
                {"OERate", base::Round(num(w.field("OERate")), 2)},
                {"OESpec", oeSpec},
            };
            for (const char* col : {"MacPer", "Mac", "ContPer", "Cont", "WatPer", "Wat", "OHPer", "OH"})
                priced.emplace_back(col, base::Round(num(w.field(col)), 2));
            priced.emplace_back("TEFRate", tef);
            priced.emplace_back("MLRate", base::Round(tef, 2));
            w.close();

            // The work's type goes into both the estimate and the measured type lists of the
            // floor.
            for (const char* table : {"PWork Types", "PWork Types1"})
                works::addFloorType(table, project, sectionId, typeId);

            // A new row: the rates at the floor's margins and the master descriptions.
            const auto insertRow = [&](const char* table, long slNo) {
                // WorkDescription takes the detailed text when optDet is set, otherwise the brief
                // one.
                QStringList cols{"ProjectID", "SectionID", "WorkID", "DDesc", "BDesc", "WorkDescription", "SlNo"};
                std::vector<db::Value> values{project, sectionId, id, curDDesc, curBDesc,
                                              detailed ? curDDesc : curBDesc, slNo};
                for (const auto& [col, v] : priced) {
                    cols << QLatin1String(col);
                    values.push_back(v);
                }
                // One placeholder per column, so columns and values stay paired whatever the
                // number of priced columns.
                QStringList marks;
                for (qsizetype i = 0; i < cols.size(); ++i)
                    marks << QStringLiteral("?");
                gConn.execute(QStringLiteral("insert into [%1] (%2) values (%3)")
                                  .arg(QLatin1String(table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                              values);
            };
            // A stored row keeps its descriptions; an empty one is filled from the master.
            const auto fillDescriptions = [&](const char* table) {
                return works::fillDescriptions(table, project, sectionId, id, curDDesc, curBDesc);
            };
            const auto showDescription = [&](const char* table) {
                works::showDescription(table, project, sectionId, id, detailed);
            };
            // A return of 0 is taken to mean the floor has no measured row for the work. The new
            // row takes the current lastSlNo without raising it.
            if (fillDescriptions("Project Works1") == 0)
                insertRow("Project Works1", lastSlNo);
            showDescription("Project Works1");

            // A work already in the estimate keeps its lines, quantity and rates. Only its
            // descriptions are filled and mirrored, and the loop moves on without generating lines
            // or analysis and without counting it for the steel rebuild.
            if (fillDescriptions("Project Works") > 0) {
                showDescription("Project Works");
                db::Recordset rs;
                rs.open(QStringLiteral("select DDesc, BDesc from [Project Works] where ProjectID = ? and SectionID = ? "
                                       "and WorkID = ?"),
                        {project, sectionId, id}, db::Recordset::ReadOnly);
                // The descriptions are reloaded from the stored row, so mbDesc mirrors what the
                // estimate holds rather than the master's text.
                curDDesc = rs.field(0).toString();
                curBDesc = rs.field(1).toString();
                rs.close();
                mbDesc(sectionId);
                continue;
            }

            // A new work: lines or analysis left on the floor from before are removed,
            // so the lines number from 1 and the build-up counts nothing twice.
            for (const char* table : {"PWork Segments", "WMaterials0", "WLabours0", "WMachines0"})
                gConn.execute(QStringLiteral("delete from [%1] where ProjectID = ? and SectionID = ? and WorkID = ?")
                                  .arg(QLatin1String(table)),
                              {project, sectionId, id});
            // The new estimate row is numbered after every renumbered row of the floor.
            insertRow("Project Works", ++lastSlNo);
            // The writer's totals are copied to the form's members once all lines are generated.
            works::LineWriter writer(project, sectionId, id);
            works::generateLines(writer, id, floorData);
            segID = writer.segID;
            addQty = writer.addQty;
            dedQty = writer.dedQty;
            // Each total is rounded to cents before the difference, and the difference is rounded
            // again. Example: additions 12.346 and deductions 2.004 give 12.35 − 2.00 = 10.35.
            double quantity = base::Round(base::Round(addQty, 2) - base::Round(dedQty, 2), 2);
            // A lump-sum work's quantity is 1, whatever its lines add up to.
            if (measurement == QLatin1String("L.S."))
                quantity = 1;
            gConn.execute(QStringLiteral("update [Project Works] set Quantity = ? where ProjectID = ? and SectionID = ? "
                                         "and WorkID = ?"),
                          {quantity, project, sectionId, id});
            grd.setTextMatrix(curRow, 2, numText(quantity));
            // The amount cells 9 to 13 are recomputed from the new quantity and the row's rate
            // cells 4 to 8 as the grid shows them.
            for (int k = 0; k < 5; ++k)
                grd.setTextMatrix(curRow, 9 + k, format00(quantity * val(grd.TextMatrix(curRow, 4 + k))));
            // steelWorkRow is set only when work 35000 is saved as new here; a 35000 already on
            // the floor leaves it at 0.
            if (id == 35000)
                steelWorkRow = curRow;
            if (works::isRccWork(id)) {
                lastRccRow = curRow;
                ++rccSaved;
            }
            // The rate analysis is added only for new works, with curRow still on this row.
            addRA(sectionId);
        }
        // Each new RCC work raises the serial number as its own rebuild would.
        lastSlNo += rccSaved;
        // With no RCC work saved, lastRccRow stays 0 and no rebuild runs. Without a new 35000 row,
        // any saved RCC work triggers the rebuild, which on a floor lacking the work only clears
        // its lines.
        if (lastRccRow > steelWorkRow)
            works::rebuildSteelWork(project, sectionId, works::kSteelRebuild);
        // Renumbering and rerating come last, after every row and the steel work have been
        // written.
        ordRows(sectionId);
        rateUpdate1();
    });
}
