/*
 * Copies the rate columns of chosen works from one floor onto the same works of another floor of a
 * project. copyWorks first finds which chosen works the target floor already has. It overwrites
 * their rate columns from the source rows in one update, deletes the target's rate-analysis rows
 * for them, and passes the same set to addRA.
 */
#include "works/frmCopyRatesTo.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "works/ProjectEstimate.h"

#include <QStringList>

#include <vector>

namespace {

// The rate columns: from CustomerRate to the last, in the table's order.
QString rateColumns()
{
    // The list follows the schema's column order: CustomerRate and every column after it are
    // included, and any column before CustomerRate is left out.
    const db::TableDef* t = db::findTable(QStringLiteral("Project Works"));
    QStringList cols;
    bool in = false;
    for (const db::ColumnDef& c : t->columns) {
        in = in || c.name == QLatin1String("CustomerRate");
        if (in)
            cols << QLatin1Char('[') + c.name + QLatin1Char(']');
    }
    return cols.join(QStringLiteral(", "));
}

} // namespace

frmCopyRatesTo::frmCopyRatesTo() : FloorCopyDialog("frmCopyRatesTo", "Copy Rates To") {}

void frmCopyRatesTo::copyWorks(const QString& project, long from, long to, const QString& works)
{
    // Only the works the target floor has; the others are not created there.
    std::vector<long> both;
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select distinct WorkID from [Project Works] where ProjectID = ? and SectionID = ? and "
                               "WorkID in (select value from json_each(?)) order by WorkID"),
                {project, to, works}, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext())
            both.push_back(long(rs.field(0).toLongLong()));
    }
    // When the target floor has none of the chosen works, nothing is changed or deleted on either
    // floor.
    if (both.empty())
        return;
    const QString set = works::workSet(both);
    const QString cols = rateColumns();
    // The row-value update gives each target row the columns of the source floor's row with the
    // same WorkID, all in one statement.
    gConn.execute(QStringLiteral("update [Project Works] set (%1) = (select %1 from [Project Works] S where "
                                 "S.ProjectID = ? and S.SectionID = ? and S.WorkID = [Project Works].WorkID) where "
                                 "ProjectID = ? and SectionID = ? and WorkID in (select value from json_each(?))")
                      .arg(cols),
                  {project, from, project, to, set});
    // The target's analysis rows for these works are cleared before addRA, so what it writes is
    // not mixed with the old rows.
    for (const char* table : {"WMaterials0", "WLabours0", "WMachines0"})
        gConn.execute(QStringLiteral("delete from [%1] where ProjectID = ? and SectionID = ? and WorkID in (select "
                                     "value from json_each(?))")
                          .arg(QLatin1String(table)),
                      {project, to, set});
    addRA(project, from, to, set);
}
