// The floor totals: the floor-wise summary cut down to one line per floor and the project total.
#pragma once

#include "estimate/EstimateReportForm.h"

class frmBriefS : public EstimateReportForm {
public:
    frmBriefS();
};
