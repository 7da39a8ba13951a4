/*
 * Dated row editor frmEdLBHMB for grid grd lines sized L, B, H.
 */
#include "sheets/frmEdLBHMB.h"

frmEdLBHMB::frmEdLBHMB()
    : LineEditor("frmEdLBHMB", {.grid = QStringLiteral("grd"), .sizes = QStringLiteral("LBH"), .dated = true})
{
}
