// The floor-wise bill of quantities for tenderers: quantities, empty rate and amount columns.
#pragma once

#include "estimate/EstimateReportForm.h"

class frmAbstractTDNS : public EstimateReportForm {
public:
    frmAbstractTDNS();
};
