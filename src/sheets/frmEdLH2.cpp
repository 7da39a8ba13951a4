/*
 * Row editor frmEdLH2 for grid grd2 lines sized by L and H.
 */
#include "sheets/frmEdLH2.h"

frmEdLH2::frmEdLH2() : LineEditor("frmEdLH2", {.grid = QStringLiteral("grd2"), .sizes = QStringLiteral("LH")}) {}
