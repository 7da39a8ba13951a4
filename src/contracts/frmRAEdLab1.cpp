/*
 * Sets up the shared row editor for labour lines, with the project-rates and dated options
 * switched on.
 */
#include "contracts/frmRAEdLab1.h"

frmRAEdLab1::frmRAEdLab1()
    : RateRowEditor("frmRAEdLab1", {.kind = ResourceKind::Labour, .projectRates = true, .dated = true})
{
}
