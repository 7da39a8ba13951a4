/*
 * A GridSheet over L, B and H using dimensionRules with rebuildsSteel set. frmEdLBH edits its
 * lines, and its delete menu captions are Delete and Delete All.
 */
#include "sheets/frmPWLBH.h"

#include "sheets/frmEdLBH.h"

using namespace ui;

frmPWLBH::frmPWLBH()
    : GridSheet("frmPWLBH", {.sizes = QStringLiteral("LBH"),
                             .menuName = "mnugrd",
                             .delCaption = QStringLiteral("Delete"),
                             .delAllCaption = QStringLiteral("Delete All"),
                             .editor = []() -> sheets::LineEditor& { return form<frmEdLBH>(); },
                             .rules = &sheets::dimensionRules(),
                             .rebuildsSteel = true})
{
}
