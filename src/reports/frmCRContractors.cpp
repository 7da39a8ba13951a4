/*
 * Shows the contractors list report and overrides only the creation of the report, keeping the
 * viewer's other settings unchanged.
 */
#include "reports/frmCRContractors.h"

#include "reports/PartyLists.h"

frmCRContractors::frmCRContractors()
    : ReportViewerForm("frmCRContractors",
                       {.caption = QStringLiteral("Contractors"), .fixedBorder = true, .refresh = true})
{
}

std::unique_ptr<report::Report> frmCRContractors::createReport()
{
    // A new report is built from the contractors list on each call.
    return std::make_unique<report::Report>(report::lists::crContractors());
}
