/*
 * Row editor frmEdLBH for grid grd lines sized by L, B, H.
 */
#include "sheets/frmEdLBH.h"

frmEdLBH::frmEdLBH() : LineEditor("frmEdLBH", {.grid = QStringLiteral("grd"), .sizes = QStringLiteral("LBH")}) {}
