/*
 * Sets up the row editor for labour lines at the master rates.
 */
#include "rateanalysis/frmRAEdLab.h"

frmRAEdLab::frmRAEdLab() : RateRowEditor("frmRAEdLab", {.kind = ResourceKind::Labour, .projectRates = false}) {}
