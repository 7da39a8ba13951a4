// The floor-wise abstract of estimate, each work under its description in the estimate.
#pragma once

#include "estimate/EstimateReportForm.h"

class frmAbstract : public EstimateReportForm {
public:
    frmAbstract();
};
