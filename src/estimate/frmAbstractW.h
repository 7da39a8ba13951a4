// The work-wise abstract of estimate: each work once per rate, its floors summed, under its description.
#pragma once

#include "estimate/EstimateReportForm.h"

class frmAbstractW : public EstimateReportForm {
public:
    frmAbstractW();
};
