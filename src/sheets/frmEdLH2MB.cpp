/*
 * Dated row editor frmEdLH2MB for grid grd2 lines sized by L and H.
 */
#include "sheets/frmEdLH2MB.h"

frmEdLH2MB::frmEdLH2MB()
    : LineEditor("frmEdLH2MB", {.grid = QStringLiteral("grd2"), .sizes = QStringLiteral("LH"), .dated = true})
{
}
