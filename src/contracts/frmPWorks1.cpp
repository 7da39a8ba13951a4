/*
 * Lists and adds the measured works of one floor under a chosen order, building on FloorWorks,
 * which supplies the grid, the project and floor boxes, and the storing helpers. Choosing a
 * project refills the order list; choosing or typing an order refills the grid from Project
 * Works1, limited to the order's items and its awarded contractor. workAdd stores newly chosen
 * works with their master rates; where the order has a contractor, it moves the chosen ones to him
 * at his tendered rate and then renumbers the floor's measured works. worksAdded names added works
 * the grid does not show.
 */
#include "contracts/frmPWorks1.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "works/ProjectEstimate.h"

#include <QSet>

using namespace ui;
using base::numText;
using base::val;

namespace {

// What each entry of the rate box shows.
constexpr works::PriceBasis kMeasuredBases[] = {
    {"Rate 1", 4, 9, 0},       {"Rate 2", 5, 10, 1}, {"Rate 3", 6, 11, 2},         {"Item Rate", 7, 12, 3},
    {"Labour Rate", 8, 13, 4}, {"Cost", 14, 15, 5},  {"Material Cost", 16, 17, 6}, {"Machinery Cost", 18, 19, 7},
};

} // namespace

frmPWorks1::frmPWorks1()
    : FloorWorks("frmPWorks1",
                 {
                     .caption = QStringLiteral("Project Works-Measurements"),
                     .format = QStringLiteral(
                         " ID |< Work | Quantity | Unit | Rate 1 | Rate 2 | Rate 3 | Item Rate|Labour Rate | Amount | "
                         "Amount | Amount | Amount | Amount | Cost | Amount | Material Cost | Amount | Machinery Cost "
                         "| Amount|Qty Estimated"),
                     .widths = {650, 4000, 1000, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1500},
                     .gridWidth = 10000,
                     .bases = kMeasuredBases,
                     .initial = 3,
                     .reportsCaption = QStringLiteral("&Measurements"),
                     .priceLabel = {120, 2310, 1600, 255},
                     .priceBox = {1800, 2280, 1950, 315},
                     .gridTop = 2730,
                     .sortedWorks = false,
                 })
{
    cmbTenderID.Click = on(&frmPWorks1::cmbTenderID_Click);
    // Typing an order refills the grid just as picking one does.
    cmbTenderID.Change = on(&frmPWorks1::cmbTenderID_Click);
    cmbTenderID.KeyPress = [](int& key) { comboMatch(key); };
    cmdOK.Click = on(&frmPWorks1::cmdOK_Click);
    cmdBill.Click = on(&frmPWorks1::cmdBill_Click);
    cmdReports.Click = on(&frmPWorks1::cmdReports_Click);
    grd.MouseUp = on(&frmPWorks1::grd_MouseUp);
    mnuCont.Click = on(&frmPWorks1::mnuCont_Click);
    mnuDet.Click = on(&frmPWorks1::mnuDet_Click);
    mnucons.Click = on(&frmPWorks1::mnucons_Click);
    mnuDel.Click = on(&frmPWorks1::mnuDel_Click);
    mnuDelAll.Click = on(&frmPWorks1::mnuDelAll_Click);
    mnuReload.Click = on(&frmPWorks1::mnuReload_Click);
    mnurAll.Click = on(&frmPWorks1::mnurAll_Click);
    mnuCopy.Click = on(&frmPWorks1::mnuCopy_Click);
    mnuPaste.Click = on(&frmPWorks1::mnuPaste_Click);
}

void frmPWorks1::designMember(const ui::Rect& secondButton)
{
    // The Bill button takes the second button slot given by the base.
    build({
        {Label7, "Label7", QStringLiteral("&Order ID"), {5600, 150, 900, 255}, 31},
        {cmbTenderID, "cmbTenderID", {}, {6550, 120, 1950, 315}, 32, FillOrder},
        {cmdBill, "cmdBill", QStringLiteral("&Bill"), secondButton, 190},
    });
    buildMenus({
        {mnugrd, "mnugrd", QString(), nullptr, {}, Hidden},
        {mnuCont, "mnuCont", QStringLiteral("Con&tracts"), &mnugrd},
        {mnuDet, "mnuDet", QStringLiteral("&Measurements"), &mnugrd},
        {mnucons, "mnucons", QStringLiteral("&Consumption"), &mnugrd},
        {mnuDel, "mnuDel", QStringLiteral("De&lete"), &mnugrd},
        {mnuDelAll, "mnuDelAll", QStringLiteral("Delete &All"), &mnugrd},
        {mnuReload, "mnuReload", QStringLiteral("&Clear"), &mnugrd},
        {mnurAll, "mnurAll", QStringLiteral("Clear All"), &mnugrd},
        {mnuSep, "mnuSep", QStringLiteral("-"), &mnugrd},
        {mnuCopy, "mnuCopy", QStringLiteral("&Copy"), &mnugrd},
        {mnuPaste, "mnuPaste", QStringLiteral("&Paste"), &mnugrd},
        {mnuSepC, "mnuSepC", QStringLiteral("-"), &mnugrd},
        {mnuC, "mnuC", QStringLiteral("&Cancel Menu"), &mnugrd},
    });
}

void frmPWorks1::projectChosen()
{
    tndFill();
}

void frmPWorks1::tndFill()
{
    // Orders are listed in rowid order.
    const QStringList ids = db::texts(
        QStringLiteral("select TenderID from [PTenders] where ProjectID = ? order by rowid"), {cmbProjectID.Text()});
    cmbTenderID.Clear();
    cmbTenderID.AddItems(ids);
}

void frmPWorks1::cmbTenderID_Click()
{
    grdFill();
}

// The order's items on the floor measured for the contractor it was awarded to, with
// the estimate's quantity beside them; an order not awarded lists nothing.
void frmPWorks1::grdFill()
{
    grdClear();
    const QString project = cmbProjectID.Text(), tender = cmbTenderID.Text();
    const long floor = floorNumber();
    db::Recordset rs;
    // PTItems limits the list to the order's works on the floor. The left join gives the
    // estimate's quantity, or 0 when the estimate lacks the work. The subquery yields the order's
    // contractor only when it is non-empty, so an unawarded order matches no row. The parameters
    // run project, floor, tender for the where clause, then project, tender for the subquery.
    rs.open(QStringLiteral(
                "select a.WorkID, b.WorkName, a.Quantity, b.Unit, a.MarketRate, a.CustomerRate, a.PWDRate, a.ConfRate, "
                "a.LRate, a.MLRate, a.MRate, a.ERate, case when q.WorkID is null then 0 else q.Quantity end "
                "from [Project Works1] a join [Works] b on a.WorkID = b.WorkID "
                "join [Work Types] c on b.TypeID = c.TypeID join [WCats] d on c.CatID = d.CatID "
                "join [PTItems] e on e.ProjectID = a.ProjectID and e.SectionID = a.SectionID and e.WorkID = a.WorkID "
                "left join [Project Works] q on q.ProjectID = a.ProjectID and q.SectionID = a.SectionID and "
                "q.WorkID = a.WorkID "
                "where a.ProjectID = ? and a.SectionID = ? and e.TenderID = ? and a.ContractorID = (select "
                "ContractorID from [PTenders] where ProjectID = ? and TenderID = ? and ContractorID <> '') "
                "order by c.CatID, b.TypeID, b.WorkID"),
            {project, floor, tender, project, tender}, db::Recordset::ForwardOnly);
    std::vector<QStringList> rows;
    for (; !rs.eof(); rs.moveNext()) {
        // A null quantity shows as a blank cell rather than 0.
        const db::Value qty = rs.field(2);
        QStringList cells{numText(rs.field(0).toDouble()), rs.field(1).toString(),
                          qty.isNull() ? QString() : numText(qty.toDouble()), rs.field(3).toString()};
        // Rates 4 to 8 fill columns 4 to 8 and their amounts fill 9 to 13. MLRate, MRate and ERate
        // then fill the pairs at 14 to 19, and the estimate quantity ends the row at 20.
        for (int i = 4; i <= 8; ++i)
            cells << rateText(rs.field(i));
        for (int i = 4; i <= 8; ++i)
            cells << amountText(qty, rs.field(i));
        for (int i = 9; i <= 11; ++i)
            cells << rateText(rs.field(i)) << amountText(qty, rs.field(i));
        cells << rateText(rs.field(12));
        rows.push_back(std::move(cells));
    }
    rs.close();
    showRows(rows);
}

std::optional<QStringList> frmPWorks1::newRow(long workId, const QString& name)
{
    return marginRow(workId, name);
}

bool frmPWorks1::workAdd(long sectionId)
{
    const bool detailed = optDet.Value();
    const QString tender = cmbTenderID.Text();
    QSet<long> chosen;
    // Only works added in this round may be handed to the contractor; works stored earlier are
    // left as they were.
    for (const AddedWork& w : justAdded())
        chosen.insert(w.id);
    return storeFloor(sectionId, [&](const QString& project) {
        // The contractor the order was awarded to; empty before the award.
        const QString contractor =
            gConn.scalar(QStringLiteral("select ContractorID from [PTenders] where ProjectID = ? and TenderID = ?"),
                         {project, tender})
                .toString();
        const std::vector<long> ids = storeListedWorks(
            "Project Works1", "PWork Types1", project, sectionId, detailed, [&](long id, const works::PricedMaster& m) {
                // The item rate level is stored as ConfRate. A lump sum ("L.S.") starts with
                // quantity 1; any other work starts with none.
                gConn.execute(QStringLiteral("insert into [Project Works1] (ProjectID, SectionID, WorkID, DDesc, BDesc, "
                                             "MarketRate, CustomerRate, PWDRate, ConfRate, LRate, Quantity) "
                                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {project, sectionId, id, m.dDesc, m.bDesc, m.rates.levels[0], m.rates.levels[1],
                               m.rates.levels[2], m.rates.levels[3], m.rates.labour,
                               m.measurement == QLatin1String("L.S.") ? db::Value(1.0) : db::Value()});
            });
        // A work chosen under an awarded order that covers it on this floor is
        // measured for its contractor at the contractor's final rate, as the award
        // writes it.
        if (!contractor.isEmpty())
            for (const long id : ids)
                if (chosen.contains(id))
                    gConn.execute(
                        QStringLiteral("update [Project Works1] set ContractorID = ?, ConfRate = coalesce((select "
                                       "itemRate from [PTRates] where ProjectID = ? and TenderID = ? and ContractorID = "
                                       "? and SectionID = ? and WorkID = ?), ConfRate) where ProjectID = ? and SectionID "
                                       "= ? and WorkID = ? and exists (select 1 from [PTItems] where ProjectID = ? and "
                                       "TenderID = ? and SectionID = ? and WorkID = ?)"),
                        {contractor, project, tender, contractor, sectionId, id, project, sectionId, id, project,
                         tender, sectionId, id});
        // Renumbering runs once, after every insert and update for the floor.
        works::renumberMeasured(project, sectionId, 1);
    });
}

void frmPWorks1::worksAdded(const std::vector<AddedWork>& added)
{
    QSet<QString> listed;
    // Ids are compared as text; grdFill writes column 0 with numText, the same function used for
    // w.id below.
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r)
        if (!grd.TextMatrix(r, 0).isEmpty())
            listed.insert(grd.TextMatrix(r, 0));
    QStringList missing;
    for (const AddedWork& w : added)
        if (!listed.contains(numText(w.id)))
            missing << w.name;
    // All the missing works are named in one message, joined with commas.
    if (!missing.isEmpty())
        MsgBox(QStringLiteral("Saved, but not listed under this order: ") + missing.join(QStringLiteral(", ")));
}

void frmPWorks1::cmdOK_Click()
{
    // Nothing is stored here; works are stored when they are added.
    MsgBox(QStringLiteral("Data Saved..."));
}
