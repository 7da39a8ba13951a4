// The floor-wise abstract of estimate that names each work by its short name.
#pragma once

#include "estimate/EstimateReportForm.h"

class frmAbstractNS : public EstimateReportForm {
public:
    frmAbstractNS();
};
