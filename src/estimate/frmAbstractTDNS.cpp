/*
 * Builds the floor-wise bill window for tenderers over the estimate frame, chosen by the estimate
 * criteria.
 */
#include "estimate/frmAbstractTDNS.h"

#include "estimate/EstimateLayouts.h"

// This combines frmAbstractNS's ruleKept with frmAbstractTD's RateMode::Empty, and both keep the
// same section pairs.
frmAbstractTDNS::frmAbstractTDNS()
    : EstimateReportForm("frmAbstractTDNS",
                         {.caption = QStringLiteral("Abstract"),
                          .definition = &estimate::crAbstractTDNS,
                          .clientInfo = {QStringLiteral("Section16"), QStringLiteral("Section19")},
                          .category = {QStringLiteral("Section17"), QStringLiteral("Section18")},
                          .ruleKept = true,
                          .rateMode = estimate::RateMode::Empty,
                          .chosenBy = estimate::ChosenBy::EstimateCriteria})
{
}
