// The quantity comparison: each work of the estimate with what the measurement book
// measured of it, for the project of the comparison criteria.
#pragma once

#include "estimate/EstimateReportForm.h"

class frmAbstractWNSQtycmp : public EstimateReportForm {
public:
    frmAbstractWNSQtycmp();
};
