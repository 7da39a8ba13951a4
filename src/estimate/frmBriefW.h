// The work-wise summary: the amount of each work type under its category.
#pragma once

#include "estimate/EstimateReportForm.h"

class frmBriefW : public EstimateReportForm {
public:
    frmBriefW();
};
