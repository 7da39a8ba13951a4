/*
 * Dated row editor frmEdNosMB for grid grd lines, given no size letters.
 */
#include "sheets/frmEdNosMB.h"

frmEdNosMB::frmEdNosMB()
    : LineEditor("frmEdNosMB", {.grid = QStringLiteral("grd"), .sizes = QStringLiteral(""), .dated = true})
{
}
