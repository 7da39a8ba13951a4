/*
 * Shows the supplierwise supplier rates report, setting its selection formula and then its footer
 * texts whenever settings are applied.
 */
#include "reports/frmCRSRates.h"

#include "reports/PartyLists.h"

frmCRSRates::frmCRSRates()
    : ReportViewerForm(
          "frmCRSRates",
          {.caption = QStringLiteral("Supplier Rates - Supplierwise"), .fixedBorder = true, .refresh = true})
{
}

std::unique_ptr<report::Report> frmCRSRates::createReport()
{
    // A new report is built from the supplier rates list on each call.
    return std::make_unique<report::Report>(report::lists::crSRates());
}

void frmCRSRates::applySettings(report::Report& report)
{
    report.setSelectionFormula(selection);
    setFooterTexts(report);
}
