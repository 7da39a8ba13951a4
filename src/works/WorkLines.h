// One work's measurement lines and quantity given to another work of the same floor,
// in the estimate or in the measurement book.
#pragma once

#include "works/Takeoff.h"

#include <QString>

namespace works {

// Replaces the target's lines on the floor by copies of the source's (every column
// kept but the work) and sets the target's quantity to the source's, in the caller's
// transaction; the target's rates and descriptions stay. When the two are one work,
// or either has no row on the floor, nothing changes and it returns false.
bool pasteWork(const WorkTables& tables, const QString& projectId, long sectionId, long source, long target);

} // namespace works
