/*
 * Builds the work-wise estimate abstract window over the estimate frame, chosen by the estimate
 * criteria.
 */
#include "estimate/frmAbstractW.h"

#include "estimate/EstimateLayouts.h"

// The section pairs are the reverse of the floor-wise windows: client info in Section18 and
// Section19, category in Section16 and Section17.
frmAbstractW::frmAbstractW()
    : EstimateReportForm("frmAbstractW",
                         {.caption = QStringLiteral("Abstract"),
                          .definition = &estimate::crAbstractW,
                          .clientInfo = {QStringLiteral("Section18"), QStringLiteral("Section19")},
                          .category = {QStringLiteral("Section16"), QStringLiteral("Section17")},
                          .blankHeaderHides = true,
                          .chosenBy = estimate::ChosenBy::EstimateCriteria})
{
}
