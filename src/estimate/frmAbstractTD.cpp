/*
 * Builds the floor-wise tender bill window over the estimate frame, chosen by the estimate
 * criteria.
 */
#include "estimate/frmAbstractTD.h"

#include "estimate/EstimateLayouts.h"

// RateMode::Empty is the only setting that sets this apart from frmAbstract apart from its layout;
// the section pairs are the same.
frmAbstractTD::frmAbstractTD()
    : EstimateReportForm("frmAbstractTD",
                         {.caption = QStringLiteral("Abstract"),
                          .definition = &estimate::crAbstractTD,
                          .clientInfo = {QStringLiteral("Section16"), QStringLiteral("Section19")},
                          .category = {QStringLiteral("Section17"), QStringLiteral("Section18")},
                          .rateMode = estimate::RateMode::Empty,
                          .chosenBy = estimate::ChosenBy::EstimateCriteria})
{
}
