/*
 * Sets up the actual graph criteria form with four graph kinds, each paired with a report form
 * name.
 */
#include "reports/frmActGraphsCr.h"

// Every kind in the list has exactly one entry in reports, so any kind chosen finds a form name,
// and the two lists need not share an order.
frmActGraphsCr::frmActGraphsCr()
    : GraphCriteriaForm("frmActGraphsCr",
                        {.caption = QStringLiteral("Graphs-Actual Cost"),
                         .kinds = {"Cost Distribution-Category Wise", "Cost Distribution-Component Wise",
                                   "Cost Distribution-Level Wise", "Rate Comparison"},
                         .reports = {{"Rate Comparison", "frmCrActRateCmp"},
                                     {"Cost Distribution-Component Wise", "frmCrActCstCmp"},
                                     {"Cost Distribution-Level Wise", "frmCrActLvl"},
                                     {"Cost Distribution-Category Wise", "frmCrActCat"}}})
{
}
