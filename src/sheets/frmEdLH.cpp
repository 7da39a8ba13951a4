/*
 * Row editor frmEdLH for grid grd lines sized by L and H.
 */
#include "sheets/frmEdLH.h"

frmEdLH::frmEdLH() : LineEditor("frmEdLH", {.grid = QStringLiteral("grd"), .sizes = QStringLiteral("LH")}) {}
