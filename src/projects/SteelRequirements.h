// The steel percentages of a project floor, one row of [Project SR] per concrete member
// type. Saving a project and saving a floor's walls both seed them.
#pragma once

#include <QString>

#include <vector>

namespace projects {

// Adds, in one statement, the [Project SR] rows the floors lack: floor by floor in the
// order given, one per row of [Concretes] in table order, with its type, description
// and percentage. A stored row is never changed, so a later call only adds the types
// made since.
void srFill(const QString& projectID, const std::vector<long>& sectionIDs);
void srFill(const QString& projectID, long sectionID);

} // namespace projects
