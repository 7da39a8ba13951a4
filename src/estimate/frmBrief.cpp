/*
 * Sets up the floor-wise summary as the shared estimate report form, using its own layout, client
 * and category sections, with the type description off, blank headers hidden, and the project
 * taken from the estimate criteria.
 */
#include "estimate/frmBrief.h"

#include "estimate/EstimateLayouts.h"

frmBrief::frmBrief()
    : EstimateReportForm("frmBrief",
                         {.caption = QStringLiteral("Summary"),
                          .definition = &estimate::crBrief,
                          .clientInfo = {QStringLiteral("Section18"), QStringLiteral("Section19")},
                          .category = {QStringLiteral("Section16"), QStringLiteral("Section17")},
                          .typeDesc = false,
                          .blankHeaderHides = true,
                          .chosenBy = estimate::ChosenBy::EstimateCriteria})
{
}
