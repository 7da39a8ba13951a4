/*
 * Dated row editor frmEdLHMB for grid grd lines sized by L and H.
 */
#include "sheets/frmEdLHMB.h"

frmEdLHMB::frmEdLHMB()
    : LineEditor("frmEdLHMB", {.grid = QStringLiteral("grd"), .sizes = QStringLiteral("LH"), .dated = true})
{
}
