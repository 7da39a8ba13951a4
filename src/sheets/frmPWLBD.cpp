/*
 * A GridSheet over L and B with deductions on and dimensionRules. frmEdLB edits grd lines and
 * editor2, frmEdLB2, edits the grd2 lines.
 */
#include "sheets/frmPWLBD.h"

#include "sheets/frmEdLB.h"
#include "sheets/frmEdLB2.h"

using namespace ui;

frmPWLBD::frmPWLBD()
    : GridSheet("frmPWLBD", {.sizes = QStringLiteral("LB"),
                             .deductions = true,
                             .menuName = "mnugrd1",
                             .editor = []() -> sheets::LineEditor& { return form<frmEdLB>(); },
                             .editor2 = []() -> sheets::LineEditor& { return form<frmEdLB2>(); },
                             .rules = &sheets::dimensionRules()})
{
}
