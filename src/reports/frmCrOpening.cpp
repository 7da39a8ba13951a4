/*
 * Shows the openings master list in a viewer whose zoomFirst option is set, and it applies no
 * selection.
 */
#include "reports/frmCrOpening.h"

#include "reports/MasterLists.h"

frmCrOpening::frmCrOpening()
    : ReportViewerForm("frmCrOpening", {.caption = QStringLiteral("Openings"), .zoomFirst = true})
{
}

std::unique_ptr<report::Report> frmCrOpening::createReport()
{
    return std::make_unique<report::Report>(report::lists::CrOpening());
}
