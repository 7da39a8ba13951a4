// The quantity comparison: each work of a project's estimate once, its estimated and
// measured quantities summed over the floors, and what was measured beyond the estimate.
#pragma once

#include "engine/ReportDefinition.h"

namespace estimate {

report::ReportDefinition crAbstractWNSQtyCmp();

} // namespace estimate
