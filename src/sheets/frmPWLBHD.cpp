/*
 * A GridSheet over L, B and H with deductions, dimensionRules and rebuildsSteel on. frmEdLBH edits
 * grd lines and frmEdLBH2 edits the grd2 lines.
 */
#include "sheets/frmPWLBHD.h"

#include "sheets/frmEdLBH.h"
#include "sheets/frmEdLBH2.h"

using namespace ui;

frmPWLBHD::frmPWLBHD()
    : GridSheet("frmPWLBHD", {.sizes = QStringLiteral("LBH"),
                              .deductions = true,
                              .menuName = "mnuGrd1",
                              .editor = []() -> sheets::LineEditor& { return form<frmEdLBH>(); },
                              .editor2 = []() -> sheets::LineEditor& { return form<frmEdLBH2>(); },
                              .rules = &sheets::dimensionRules(),
                              .rebuildsSteel = true})
{
}
