// The work-wise bill of quantities for tenders, each work under its description.
#pragma once

#include "estimate/EstimateReportForm.h"

class frmAbstractWTD : public EstimateReportForm {
public:
    frmAbstractWTD();
};
