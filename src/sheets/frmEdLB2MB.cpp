/*
 * Dated row editor frmEdLB2MB for grid grd2 lines sized by L and B.
 */
#include "sheets/frmEdLB2MB.h"

frmEdLB2MB::frmEdLB2MB()
    : LineEditor("frmEdLB2MB", {.grid = QStringLiteral("grd2"), .sizes = QStringLiteral("LB"), .dated = true})
{
}
