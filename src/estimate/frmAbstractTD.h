// The floor-wise bill of quantities for tenders, each work under its description.
#pragma once

#include "estimate/EstimateReportForm.h"

class frmAbstractTD : public EstimateReportForm {
public:
    frmAbstractTD();
};
