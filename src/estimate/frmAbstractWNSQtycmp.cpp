#include "estimate/frmAbstractWNSQtycmp.h"

#include "estimate/ComparisonLayouts.h"

// The estimate frame without a rate; its grouping bands follow the comparison criteria,
// which always group.
frmAbstractWNSQtycmp::frmAbstractWNSQtycmp()
    : EstimateReportForm("frmAbstractWNSQtycmp",
                         {.caption = QStringLiteral("Quantity Comparison"),
                          .definition = &estimate::crAbstractWNSQtyCmp,
                          .clientInfo = {QStringLiteral("Section18"), QStringLiteral("Section19")},
                          .category = {QStringLiteral("Section16"), QStringLiteral("Section17")},
                          .blankHeaderHides = true,
                          .rateMode = estimate::RateMode::None,
                          .chosenBy = estimate::ChosenBy::ComparisonCriteria,
                          .title = QStringLiteral("QUANTITY COMPARISON REPORT")})
{
}
