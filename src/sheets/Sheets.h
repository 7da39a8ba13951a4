// The measurement sheets by form name, for the windows that open them.
#pragma once

#include "sheets/SheetBase.h"

namespace sheets {

// The sheet of that name, loaded; nullptr for a sheet not in this version.
SheetBase* sheetByName(const QString& name);

} // namespace sheets
