/*
 * Sets up the row editor for material lines at the master rates.
 */
#include "rateanalysis/frmRAEdMat.h"

frmRAEdMat::frmRAEdMat() : RateRowEditor("frmRAEdMat", {.kind = ResourceKind::Material, .projectRates = false}) {}
