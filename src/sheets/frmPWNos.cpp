/*
 * Builds the number sheet as a grid with no size columns and frmEdNos as its line editor. It uses
 * the mnuGrd menu with the insert, add-clearing and button-menu flags as set below.
 */
#include "sheets/frmPWNos.h"

#include "sheets/frmEdNos.h"

using namespace ui;

frmPWNos::frmPWNos()
    : GridSheet("frmPWNos", {.sizes = QString(),
                             .insertMenu = true,
                             .addClears = true,
                             .addClearsSegment = true,
                             .anyButtonMenu = false,
                             .menuName = "mnuGrd",
                             .editor = []() -> sheets::LineEditor& { return form<frmEdNos>(); }})
{
}
