/*
 * Dated row editor frmEdLMB for grid grd lines sized by L alone.
 */
#include "sheets/frmEdLMB.h"

frmEdLMB::frmEdLMB()
    : LineEditor("frmEdLMB", {.grid = QStringLiteral("grd"), .sizes = QStringLiteral("L"), .dated = true})
{
}
