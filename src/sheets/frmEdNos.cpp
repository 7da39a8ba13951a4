/*
 * Row editor frmEdNos for grid grd lines, given no size letters.
 */
#include "sheets/frmEdNos.h"

frmEdNos::frmEdNos() : LineEditor("frmEdNos", {.grid = QStringLiteral("grd"), .sizes = QStringLiteral("")}) {}
