/*
 * Dated row editor frmEdLBH2MB for grid grd2 lines sized L, B, H.
 */
#include "sheets/frmEdLBH2MB.h"

frmEdLBH2MB::frmEdLBH2MB()
    : LineEditor("frmEdLBH2MB", {.grid = QStringLiteral("grd2"), .sizes = QStringLiteral("LBH"), .dated = true})
{
}
