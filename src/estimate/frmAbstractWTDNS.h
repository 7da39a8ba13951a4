// The work-wise bill of quantities for tenderers: each work once, its floors summed.
#pragma once

#include "estimate/EstimateReportForm.h"

class frmAbstractWTDNS : public EstimateReportForm {
public:
    frmAbstractWTDNS();
};
