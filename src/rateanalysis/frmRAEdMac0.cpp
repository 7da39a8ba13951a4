/*
 * Sets up the row editor for machine lines at the project's own rates.
 */
#include "rateanalysis/frmRAEdMac0.h"

frmRAEdMac0::frmRAEdMac0() : RateRowEditor("frmRAEdMac0", {.kind = ResourceKind::Machine, .projectRates = true}) {}
