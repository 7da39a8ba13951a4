// What other code relies on in the shared variables' types: the caller slots hold any
// window, and gRefreshRA is a 16-bit flag whose true is -1.
#include "core/globals.h"

#include "core/ui/Form.h"

#include <type_traits>

static_assert(std::is_same_v<decltype(gCaller), ui::FormBase*>);
static_assert(std::is_same_v<decltype(gAdjustForm), ui::FormBase*>);
static_assert(sizeof(gRefreshRA) == 2 && flagTrue == -1 && flagFalse == 0);
