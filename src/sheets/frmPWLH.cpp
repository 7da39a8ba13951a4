/*
 * A GridSheet over L and H using wallAreaRules, with insertMenu, addRestarts, addKeepsNos and
 * rateRowsOfThree on. frmEdLH edits its lines.
 */
#include "sheets/frmPWLH.h"

#include "sheets/frmEdLH.h"

using namespace ui;

frmPWLH::frmPWLH()
    : GridSheet("frmPWLH", {.sizes = QStringLiteral("LH"),
                            .insertMenu = true,
                            .anyButtonMenu = false,
                            .menuName = "mnugrd",
                            .editor = []() -> sheets::LineEditor& { return form<frmEdLH>(); },
                            .rules = &sheets::wallAreaRules(),
                            .addRestarts = true,
                            .addKeepsNos = true,
                            .rateRowsOfThree = true})
{
}
