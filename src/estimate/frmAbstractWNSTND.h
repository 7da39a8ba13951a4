// A tender's bill of quantities for one contractor: the tender of the window that issues
// tenders, headed with the contractor and due date of the tender contractor picker.
#pragma once

#include "estimate/EstimateReportForm.h"

class frmAbstractWNSTND : public EstimateReportForm {
public:
    frmAbstractWNSTND();

protected:
    void applySettings(report::Report& report) override;
};
