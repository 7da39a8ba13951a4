/*
 * Row editor frmEdLB for grid grd lines sized by L and B.
 */
#include "sheets/frmEdLB.h"

frmEdLB::frmEdLB() : LineEditor("frmEdLB", {.grid = QStringLiteral("grd"), .sizes = QStringLiteral("LB")}) {}
