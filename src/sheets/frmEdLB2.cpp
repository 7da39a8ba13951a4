/*
 * Row editor frmEdLB2 for grid grd2 lines sized by L and B.
 */
#include "sheets/frmEdLB2.h"

frmEdLB2::frmEdLB2() : LineEditor("frmEdLB2", {.grid = QStringLiteral("grd2"), .sizes = QStringLiteral("LB")}) {}
