/*
 * Shows the itemwise contract rates report and applies the class's selection formula before the
 * footer texts.
 */
#include "reports/frmCRCRatesItemwise.h"

#include "reports/PartyLists.h"

frmCRCRatesItemwise::frmCRCRatesItemwise()
    : ReportViewerForm("frmCRCRatesItemwise",
                       {.caption = QStringLiteral("Contract Rates - Itemwise"), .fixedBorder = true, .refresh = true})
{
}

std::unique_ptr<report::Report> frmCRCRatesItemwise::createReport()
{
    return std::make_unique<report::Report>(report::lists::crCRatesItemwise());
}

void frmCRCRatesItemwise::applySettings(report::Report& report)
{
    // With this formula, a row with ItemRate 0 and LRate 12.5 prints, while a row with both rates
    // at 0 is left out.
    report.setSelectionFormula(selection);
    setFooterTexts(report);
}
