/*
 * Row editor frmEdL for grid grd lines sized by L alone.
 */
#include "sheets/frmEdL.h"

frmEdL::frmEdL() : LineEditor("frmEdL", {.grid = QStringLiteral("grd"), .sizes = QStringLiteral("L")}) {}
