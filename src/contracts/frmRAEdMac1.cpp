/*
 * Sets up the shared row editor for machine lines, with the project-rates and dated options
 * switched on.
 */
#include "contracts/frmRAEdMac1.h"

frmRAEdMac1::frmRAEdMac1()
    : RateRowEditor("frmRAEdMac1", {.kind = ResourceKind::Machine, .projectRates = true, .dated = true})
{
}
