/*
 * Shows the contractorwise contract rates report, setting its selection formula and then its
 * footer texts whenever settings are applied.
 */
#include "reports/frmCRCRAtes.h"

#include "reports/PartyLists.h"

frmCRCRAtes::frmCRCRAtes()
    : ReportViewerForm(
          "frmCRCRAtes",
          {.caption = QStringLiteral("Contract Rates - Contractorwise"), .fixedBorder = true, .refresh = true})
{
}

std::unique_ptr<report::Report> frmCRCRAtes::createReport()
{
    // A new report is built from the contractorwise rates list on each call.
    return std::make_unique<report::Report>(report::lists::crCRates());
}

void frmCRCRAtes::applySettings(report::Report& report)
{
    report.setSelectionFormula(selection);
    setFooterTexts(report);
}
