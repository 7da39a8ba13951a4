/*
 * Shows the itemwise supplier rates list in a fixed-border viewer that has refresh but no
 * selection dialog. createReport builds the report from the party lists, and applySettings filters
 * it by the class's selection formula.
 */
#include "reports/frmCRSRatesItemwise.h"

#include "reports/PartyLists.h"

frmCRSRatesItemwise::frmCRSRatesItemwise()
    : ReportViewerForm("frmCRSRatesItemwise", {.caption = QStringLiteral("Supplier Rates - Itemwise"),
                                               .fixedBorder = true,
                                               .selectionDialog = false,
                                               .refresh = true})
{
}

std::unique_ptr<report::Report> frmCRSRatesItemwise::createReport()
{
    return std::make_unique<report::Report>(report::lists::crSRatesItemwise());
}

void frmCRSRatesItemwise::applySettings(report::Report& report)
{
    // The selection formula is set before the footer texts.
    report.setSelectionFormula(selection);
    setFooterTexts(report);
}
