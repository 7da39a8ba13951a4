/*
 * Sets up the row editor for material lines at the project's own rates.
 */
#include "rateanalysis/frmRAEdMat0.h"

frmRAEdMat0::frmRAEdMat0() : RateRowEditor("frmRAEdMat0", {.kind = ResourceKind::Material, .projectRates = true}) {}
