// The picker rules of the floor's components that the area and wall-area sheets
// brought: rooms, ceilings, roof members, shutters and painted openings. Each serves
// every sheet that has the boxes it fills.
#pragma once

#include "sheets/PickRules.h"

namespace sheets {

std::vector<PickRule> componentRows();

} // namespace sheets
