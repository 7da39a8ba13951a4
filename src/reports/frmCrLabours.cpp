/*
 * Shows the labours master list in a viewer whose zoomFirst option is set, and it applies no
 * selection.
 */
#include "reports/frmCrLabours.h"

#include "reports/MasterLists.h"

frmCrLabours::frmCrLabours()
    : ReportViewerForm("frmCrLabours", {.caption = QStringLiteral("Labours"), .zoomFirst = true})
{
}

std::unique_ptr<report::Report> frmCrLabours::createReport()
{
    return std::make_unique<report::Report>(report::lists::CrLabours());
}
