// The work-wise abstract of estimate that names each work by its short name.
#pragma once

#include "estimate/EstimateReportForm.h"

class frmAbstractWNS : public EstimateReportForm {
public:
    frmAbstractWNS();
};
