#include "projects/SteelRequirements.h"

#include "core/db/Connection.h"

namespace projects {

void srFill(const QString& projectID, long sectionID)
{
    gConn.execute(QStringLiteral("insert into [Project SR] ([ProjectID], [SectionID], [StructureID], [Desc], [SR]) "
                                 "select ?, ?, C.[StructureID], C.[Desc], C.[SR] from [Concretes] C "
                                 "where not exists (select 1 from [Project SR] S where S.[ProjectID] = ? "
                                 "and S.[SectionID] = ? and S.[StructureID] = C.[StructureID]) "
                                 "order by C.rowid"),
                  {projectID, static_cast<long long>(sectionID), projectID, static_cast<long long>(sectionID)});
}

} // namespace projects
