/*
 * Sets up the row editor for labour lines at the project's own rates.
 */
#include "rateanalysis/frmRAEdLab0.h"

frmRAEdLab0::frmRAEdLab0() : RateRowEditor("frmRAEdLab0", {.kind = ResourceKind::Labour, .projectRates = true}) {}
