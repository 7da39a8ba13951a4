/*
 * Row editor frmEdLBH2 for grid grd2 lines sized by L, B, H.
 */
#include "sheets/frmEdLBH2.h"

frmEdLBH2::frmEdLBH2() : LineEditor("frmEdLBH2", {.grid = QStringLiteral("grd2"), .sizes = QStringLiteral("LBH")}) {}
