/*
 * Sets up the work-wise summary as the shared estimate report form on its own layout, with ruling
 * kept, the type description off, blank headers hidden, and the project taken from the estimate
 * criteria.
 */
#include "estimate/frmBriefW.h"

#include "estimate/EstimateLayouts.h"

frmBriefW::frmBriefW()
    : EstimateReportForm("frmBriefW",
                         {.caption = QStringLiteral("Summary"),
                          .definition = &estimate::crBriefW,
                          .clientInfo = {QStringLiteral("Section18"), QStringLiteral("Section19")},
                          .category = {QStringLiteral("Section16"), QStringLiteral("Section17")},
                          .ruleKept = true,
                          .typeDesc = false,
                          .blankHeaderHides = true,
                          .chosenBy = estimate::ChosenBy::EstimateCriteria})
{
}
