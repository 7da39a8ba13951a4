/*
 * Builds the floor-wise short-name abstract window over the estimate frame, chosen by the estimate
 * criteria.
 */
#include "estimate/frmAbstractNS.h"

#include "estimate/EstimateLayouts.h"

// This uses the same section pairs as frmAbstract and differs only in its layout and in setting
// ruleKept.
frmAbstractNS::frmAbstractNS()
    : EstimateReportForm("frmAbstractNS",
                         {.caption = QStringLiteral("Abstract"),
                          .definition = &estimate::crAbstractNS,
                          .clientInfo = {QStringLiteral("Section16"), QStringLiteral("Section19")},
                          .category = {QStringLiteral("Section17"), QStringLiteral("Section18")},
                          .ruleKept = true,
                          .chosenBy = estimate::ChosenBy::EstimateCriteria})
{
}
