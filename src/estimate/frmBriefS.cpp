#include "estimate/frmBriefS.h"

#include "estimate/EstimateLayouts.h"

// The floor-wise summary's layout printed as with no Lines and no Outer Box, and
// without its column titles, works, floor headings, grouping and category bands.
frmBriefS::frmBriefS()
    : EstimateReportForm("frmBriefS",
                         {.caption = QStringLiteral("Summary"),
                          .definition = &estimate::crBrief,
                          .clientInfo = {QStringLiteral("Section18"), QStringLiteral("Section19")},
                          .category = {QStringLiteral("Section16"), QStringLiteral("Section17")},
                          .ruledByOptions = false,
                          .ruleKept = true,
                          .typeDesc = false,
                          .blankHeaderHides = true,
                          .hiddenLast = {QStringLiteral("Section10"), QStringLiteral("Section11"),
                                         QStringLiteral("Section16"), QStringLiteral("Section17"),
                                         QStringLiteral("Section2"), QStringLiteral("Section3"),
                                         QStringLiteral("Section8")},
                          .chosenBy = estimate::ChosenBy::EstimateCriteria})
{
}
