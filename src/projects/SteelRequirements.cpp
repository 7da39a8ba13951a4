#include "projects/SteelRequirements.h"

#include "core/db/Connection.h"

namespace projects {

void srFill(const QString& projectID, long sectionID)
{
    // A member type the floor has already is passed over by the unique key of the
    // floor's types; the select does not read the table it fills, so the rows go in
    // as they are read rather than gathered first.
    gConn.execute(QStringLiteral("insert into [Project SR] ([ProjectID], [SectionID], [StructureID], [Desc], [SR]) "
                                 "select ?, ?, C.[StructureID], C.[Desc], C.[SR] from [Concretes] C where true "
                                 "order by C.rowid "
                                 "on conflict ([ProjectID], [SectionID], [StructureID]) do nothing"),
                  {projectID, static_cast<long long>(sectionID)});
}

} // namespace projects
