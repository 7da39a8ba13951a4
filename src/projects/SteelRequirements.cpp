#include "projects/SteelRequirements.h"

#include "core/db/Connection.h"

#include <QStringList>

namespace projects {

void srFill(const QString& projectID, const std::vector<long>& sectionIDs)
{
    if (sectionIDs.empty())
        return;
    QStringList floors;
    floors.reserve(qsizetype(sectionIDs.size()));
    for (const long s : sectionIDs)
        floors << QString::number(s);
    // One statement for every floor: each statement of a transaction keeps its own
    // journal of the pages it changes, which a statement per floor pays again and
    // again. The cross join keeps the floors' loop outside, in the order given, and
    // scans [Concretes] in table order inside it, so the rows go in as they are read,
    // without a sort. A member type a floor has already is passed over by the unique
    // key of the floor's types.
    gConn.execute(QStringLiteral("insert into [Project SR] ([ProjectID], [SectionID], [StructureID], [Desc], [SR]) "
                                 "select ?, F.[value], C.[StructureID], C.[Desc], C.[SR] "
                                 "from json_each(?) F cross join [Concretes] C where true "
                                 "on conflict ([ProjectID], [SectionID], [StructureID]) do nothing"),
                  {projectID, QLatin1Char('[') + floors.join(QLatin1Char(',')) + QLatin1Char(']')});
}

void srFill(const QString& projectID, long sectionID)
{
    srFill(projectID, std::vector<long>{sectionID});
}

} // namespace projects
