#include "reports/frmCmpGraphsCr.h"

// It checks neither list: without a project the report selects no rows. Only "Rate
// Comparison" has a report; the other kinds stay listed and open nothing.
frmCmpGraphsCr::frmCmpGraphsCr()
    : GraphCriteriaForm("frmCmpGraphsCr",
                        {.caption = QStringLiteral("Graphs-Cost Comparisons"),
                         .kinds = {"Cost Distribution-Category Wise", "Cost Distribution-Component Wise",
                                   "Cost Distribution-Level Wise", "Rate Comparison"},
                         .firstKind = QStringLiteral("Rate Comparison"),
                         .reports = {{"Rate Comparison", "frmCrRateCmpGraph"}},
                         .checks = false})
{
}
