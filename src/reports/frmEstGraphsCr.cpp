/*
 * Sets up the estimate graph criteria form with five graph kinds and a map from each kind's name
 * to the name of the report form that shows it.
 */
#include "reports/frmEstGraphsCr.h"

// Each name in kinds is also a key in reports, in a different order, so the two are paired by name
// and not by position.
frmEstGraphsCr::frmEstGraphsCr()
    : GraphCriteriaForm("frmEstGraphsCr",
                        {.caption = QStringLiteral("Graphs-Estimated Cost"),
                         .kinds = {"Cost Distribution-Category Wise", "Cost Distribution-Component Wise",
                                   "Cost Distribution-Level Wise", "Rate Comparison", "Schedule of Bars"},
                         .reports = {{"Rate Comparison", "frmCrEstRateCmp"},
                                     {"Cost Distribution-Component Wise", "frmCrEstCstCmp"},
                                     {"Cost Distribution-Level Wise", "frmCrEstCstLvl"},
                                     {"Cost Distribution-Category Wise", "frmCrEstCstCat"},
                                     {"Schedule of Bars", "frmCrEstBars"}}})
{
}
