/*
 * Sets up the work-wise tender bill of quantities as the shared estimate report form with fixed
 * options: its own layout, client and category sections, blank headers hidden, the rate column
 * left empty, and the project taken from the estimate criteria.
 */
#include "estimate/frmAbstractWTD.h"

#include "estimate/EstimateLayouts.h"

frmAbstractWTD::frmAbstractWTD()
    : EstimateReportForm("frmAbstractWTD",
                         {.caption = QStringLiteral("Abstract"),
                          .definition = &estimate::crAbstractWTD,
                          .clientInfo = {QStringLiteral("Section18"), QStringLiteral("Section19")},
                          .category = {QStringLiteral("Section16"), QStringLiteral("Section17")},
                          .blankHeaderHides = true,
                          .rateMode = estimate::RateMode::Empty,
                          .chosenBy = estimate::ChosenBy::EstimateCriteria})
{
}
