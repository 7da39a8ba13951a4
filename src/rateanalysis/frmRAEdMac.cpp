/*
 * Sets up the row editor for machine lines at the master rates.
 */
#include "rateanalysis/frmRAEdMac.h"

frmRAEdMac::frmRAEdMac() : RateRowEditor("frmRAEdMac", {.kind = ResourceKind::Machine, .projectRates = false}) {}
