/*
 * Configures a GridSheet over L with insert and add-clears on, lengthRules, and rebuildsSteel set.
 * frmEdL is its row editor, fetched through a lambda only when called.
 */
#include "sheets/frmPWL.h"

#include "sheets/frmEdL.h"

using namespace ui;

frmPWL::frmPWL()
    : GridSheet("frmPWL", {.sizes = QStringLiteral("L"),
                           .insertMenu = true,
                           .addClears = true,
                           .anyButtonMenu = false,
                           .menuName = "mnuGrd",
                           .editor = []() -> sheets::LineEditor& { return form<frmEdL>(); },
                           .rules = &sheets::lengthRules(),
                           .rebuildsSteel = true,
                           .blankSizeItem = false})
{
}
