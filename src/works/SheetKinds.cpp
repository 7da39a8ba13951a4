/*
 * Finds the measurement sheet for a works grid's row. sheetOf scans a kind table for an exact
 * match and picks the steel or plain form by work ID. workSheet reads the floor's stored
 * description together with the master's kind, and passes that kind to sheetOf.
 */
#include "works/SheetKinds.h"

#include "core/db/Recordset.h"

namespace works {

QString sheetOf(std::span<const SheetKind> kinds, const QString& measurement, long workId)
{
    // Works 39000 to 39999 count as steel, so 39999 is steel and 40000 is not; when two entries
    // share a kind, the first in the table wins.
    const bool steel = workId >= 39000 && workId < 40000;
    for (const SheetKind& k : kinds)
        if (measurement == QLatin1String(k.kind))
            return QLatin1String(steel ? k.steel : k.plain);
    return {};
}

std::optional<WorkSheet> workSheet(const char* worksTable, std::span<const SheetKind> kinds, const QString& projectId,
                                   long sectionId, long workId)
{
    db::Recordset rs;
    rs.open(QStringLiteral("select A.Measurement, B.WorkDescription from [Works] A join [%1] B on A.WorkID = B.WorkID "
                           "where B.ProjectID = ? and B.SectionID = ? and A.WorkID = ?")
                .arg(QLatin1String(worksTable)),
            {projectId, sectionId, workId}, db::Recordset::ReadOnly);
    // The inner join gives no row when the floor lacks the work or the master lacks it, so either
    // case returns none.
    if (rs.eof())
        return std::nullopt;
    return WorkSheet{rs.field(1).toString(), sheetOf(kinds, rs.field(0).toString(), workId)};
}

} // namespace works
