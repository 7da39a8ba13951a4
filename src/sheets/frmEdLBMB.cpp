/*
 * Dated row editor frmEdLBMB for grid grd lines sized by L and B.
 */
#include "sheets/frmEdLBMB.h"

frmEdLBMB::frmEdLBMB()
    : LineEditor("frmEdLBMB", {.grid = QStringLiteral("grd"), .sizes = QStringLiteral("LB"), .dated = true})
{
}
