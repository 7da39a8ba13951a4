/*
 * Builds the floor-wise estimate abstract window from one descriptor over the estimate report
 * frame, chosen by the estimate criteria.
 */
#include "estimate/frmAbstract.h"

#include "estimate/EstimateLayouts.h"

// Client info prints in Section16 and Section19 and the category in Section17 and Section18.
frmAbstract::frmAbstract()
    : EstimateReportForm("frmAbstract",
                         {.caption = QStringLiteral("Abstract"),
                          .definition = &estimate::crAbstract,
                          .clientInfo = {QStringLiteral("Section16"), QStringLiteral("Section19")},
                          .category = {QStringLiteral("Section17"), QStringLiteral("Section18")},
                          .chosenBy = estimate::ChosenBy::EstimateCriteria})
{
}
