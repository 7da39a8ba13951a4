/*
 * Builds the work-wise short-name abstract window over the estimate frame, chosen by the estimate
 * criteria.
 */
#include "estimate/frmAbstractWNS.h"

#include "estimate/EstimateLayouts.h"

// The descriptor matches frmAbstractW field for field, including blankHeaderHides, and only the
// layout crAbstractWNS is different.
frmAbstractWNS::frmAbstractWNS()
    : EstimateReportForm("frmAbstractWNS",
                         {.caption = QStringLiteral("Abstract"),
                          .definition = &estimate::crAbstractWNS,
                          .clientInfo = {QStringLiteral("Section18"), QStringLiteral("Section19")},
                          .category = {QStringLiteral("Section16"), QStringLiteral("Section17")},
                          .blankHeaderHides = true,
                          .chosenBy = estimate::ChosenBy::EstimateCriteria})
{
}
