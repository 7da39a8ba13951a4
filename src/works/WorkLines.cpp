/*
 * Copies one work's measurement lines and quantity onto another work of the same floor, in
 * whichever works and lines tables the caller passes. pasteWork checks that both works have rows,
 * clears the target's lines, copies the source's lines under the target's WorkID, then copies the
 * Quantity across. It opens no transaction of its own.
 */
#include "works/WorkLines.h"

#include "core/db/Connection.h"
#include "core/db/RowCopy.h"

namespace works {

namespace {

// The select yields 1 when a row of the work exists on the floor and null when none does, so a
// null result means no row.
bool hasRow(const QString& works, const QString& projectId, long sectionId, long workId)
{
    return !gConn
                .scalar(QStringLiteral("select 1 from [%1] where ProjectID = ? and SectionID = ? and WorkID = ?")
                            .arg(works),
                        {projectId, sectionId, workId})
                .isNull();
}

} // namespace

bool pasteWork(const WorkTables& tables, const QString& projectId, long sectionId, long source, long target)
{
    const QString works = QLatin1String(tables.works), lines = QLatin1String(tables.lines);
    // Onto itself the lines would be deleted before they are read; a side without its
    // row has no quantity to give or take.
    if (source == target || !hasRow(works, projectId, sectionId, source) || !hasRow(works, projectId, sectionId, target))
        return false;
    // The target's old lines go first, so after the copy the target holds only the source's lines
    // and not a mix of both.
    gConn.execute(QStringLiteral("delete from [%1] where ProjectID = ? and SectionID = ? and WorkID = ?").arg(lines),
                  {projectId, sectionId, target});
    db::copyRows(gConn, lines, {{QStringLiteral("WorkID"), target}},
                 QStringLiteral("ProjectID = ? and SectionID = ? and WorkID = ?"), {projectId, sectionId, source});
    // The subquery reads the source row's quantity; the target's rates and descriptions are left
    // as they were.
    gConn.execute(QStringLiteral("update [%1] set Quantity = (select S.Quantity from [%1] S where S.ProjectID = ? and "
                                 "S.SectionID = ? and S.WorkID = ?) where ProjectID = ? and SectionID = ? and WorkID = ?")
                      .arg(works),
                  {projectId, sectionId, source, projectId, sectionId, target});
    return true;
}

} // namespace works
