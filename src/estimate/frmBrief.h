// The floor-wise summary: per floor, each work type's amount under its category, and the totals.
#pragma once

#include "estimate/EstimateReportForm.h"

class frmBrief : public EstimateReportForm {
public:
    frmBrief();
};
