/*
 * Builds the grid sheet whose lines are sized by L and H with deductions, using the mnugrd1 menu,
 * two line editors and the shared dimension rules.
 */
#include "sheets/frmPWLHD.h"

#include "sheets/frmEdLH.h"
#include "sheets/frmEdLH2.h"

using namespace ui;

frmPWLHD::frmPWLHD()
    : GridSheet("frmPWLHD", {.sizes = QStringLiteral("LH"),
                             .deductions = true,
                             .menuName = "mnugrd1",
                             .editor = []() -> sheets::LineEditor& { return form<frmEdLH>(); },
                             .editor2 = []() -> sheets::LineEditor& { return form<frmEdLH2>(); },
                             .rules = &sheets::dimensionRules()})
{
}
