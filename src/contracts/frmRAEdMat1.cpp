/*
 * Sets up the shared row editor for material lines, with the project-rates and dated options
 * switched on.
 */
#include "contracts/frmRAEdMat1.h"

frmRAEdMat1::frmRAEdMat1()
    : RateRowEditor("frmRAEdMat1", {.kind = ResourceKind::Material, .projectRates = true, .dated = true})
{
}
