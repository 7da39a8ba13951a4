/*
 * A GridSheet over L and B using areaRules, with insertMenu, addRestarts and rateRowsOfThree on
 * and anyButtonMenu off. frmEdLB edits its lines.
 */
#include "sheets/frmPWLB.h"

#include "sheets/frmEdLB.h"

using namespace ui;

frmPWLB::frmPWLB()
    : GridSheet("frmPWLB", {.sizes = QStringLiteral("LB"),
                            .insertMenu = true,
                            .anyButtonMenu = false,
                            .menuName = "mnuGrd",
                            .editor = []() -> sheets::LineEditor& { return form<frmEdLB>(); },
                            .rules = &sheets::areaRules(),
                            .blankSizeItem = false,
                            .addRestarts = true,
                            .rateRowsOfThree = true})
{
}
