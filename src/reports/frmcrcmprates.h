// The comparison of the rates that the contractors chosen in the contractor choice
// quoted for the works of the receipts window's tender: under each tender work on its
// floor, one line per chosen contractor with his quoted and item rates and the amount
// at the quoted rate.
#pragma once

#include "reports/CRViewer.h"

namespace report::quotes {

ReportDefinition crCmpRates1();

} // namespace report::quotes

class frmcrcmprates : public ReportViewerForm {
public:
    frmcrcmprates();

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
