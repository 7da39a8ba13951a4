/*
 * Sets up the work-wise tenderers' bill of quantities as the shared estimate report form: its own
 * layout, client and category sections, ruling kept, blank headers hidden, an empty rate column,
 * and the project taken from the estimate criteria.
 */
#include "estimate/frmAbstractWTDNS.h"

#include "estimate/EstimateLayouts.h"

frmAbstractWTDNS::frmAbstractWTDNS()
    : EstimateReportForm("frmAbstractWTDNS",
                         {.caption = QStringLiteral("Abstract"),
                          .definition = &estimate::crAbstractWTDNS,
                          .clientInfo = {QStringLiteral("Section18"), QStringLiteral("Section19")},
                          .category = {QStringLiteral("Section16"), QStringLiteral("Section17")},
                          .ruleKept = true,
                          .blankHeaderHides = true,
                          .rateMode = estimate::RateMode::Empty,
                          .chosenBy = estimate::ChosenBy::EstimateCriteria})
{
}
