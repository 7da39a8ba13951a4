/*
 * Copies chosen works from one floor to another floor of the same project, with their estimate
 * rows, lines and rate analysis. copyWorks deletes the target's rows for those works in five
 * tables and copies the estimate rows and lines with SectionID replaced. It adds measured-works
 * rows only where missing, then passes the set to addRA.
 */
#include "works/frmCopyTo.h"

#include "core/db/Connection.h"
#include "core/db/RowCopy.h"
#include "core/globals.h"
#include "works/ProjectEstimate.h"

namespace {

// The shared filter: the project, the floor, and a WorkID inside the JSON array passed as the
// third value.
const QString kWorks = QStringLiteral("ProjectID = ? and SectionID = ? and WorkID in (select value from json_each(?))");

} // namespace

frmCopyTo::frmCopyTo() : FloorCopyDialog("frmCopyTo", "Copy To") {}

void frmCopyTo::copyWorks(const QString& project, long from, long to, const QString& works)
{
    // Clearing first keeps the copies from duplicating rows the target already has for these
    // works. [Project Works1] is not in this list, so existing measured rows stay.
    for (const char* table : {"Project Works", "PWork Segments", "WMaterials0", "WLabours0", "WMachines0"})
        gConn.execute(QStringLiteral("delete from [%1] where %2").arg(QLatin1String(table), kWorks),
                      {project, to, works});
    db::copyRows(gConn, QStringLiteral("Project Works"), {{QStringLiteral("SectionID"), to}}, kWorks,
                 {project, from, works});
    // A measured-works row only where the target floor has none; the one it has stays.
    gConn.execute(QStringLiteral(
                      "insert into [Project Works1] (ProjectID, SectionID, WorkID, BDesc, WorkDescription, MarketRate, "
                      "CustomerRate, PWDRate, ConfRate, LRate, MLRate, MRate, ERate, OERate, OESpec, MacPer, Mac, "
                      "ContPer, Cont, WatPer, Wat, OHPer, OH, TEFRate, SlNo) select ProjectID, ?, WorkID, BDesc, "
                      "WorkDescription, MarketRate, CustomerRate, PWDRate, ConfRate, LRate, MLRate, MRate, ERate, "
                      "OERate, OESpec, MacPer, Mac, ContPer, Cont, WatPer, Wat, OHPer, OH, TEFRate, SlNo from "
                      "[Project Works] W where W.ProjectID = ? and W.SectionID = ? and W.WorkID in (select value from "
                      "json_each(?)) and not exists (select 1 from [Project Works1] M where M.ProjectID = W.ProjectID "
                      "and M.SectionID = ? and M.WorkID = W.WorkID) order by W.rowid"),
                  {to, project, from, works, to});
    // The lines are copied after the estimate rows, with only SectionID changed, so every line
    // keeps its work and number.
    db::copyRows(gConn, QStringLiteral("PWork Segments"), {{QStringLiteral("SectionID"), to}}, kWorks,
                 {project, from, works});
    addRA(project, from, to, works);
}
