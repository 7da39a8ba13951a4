/*
 * Shows the metals master list from CrMatals in a viewer whose zoomFirst option is set.
 */
#include "reports/frmCrMatals.h"

#include "reports/MasterLists.h"

frmCrMatals::frmCrMatals() : ReportViewerForm("frmCrMatals", {.caption = QStringLiteral("Metals"), .zoomFirst = true})
{
}

std::unique_ptr<report::Report> frmCrMatals::createReport()
{
    return std::make_unique<report::Report>(report::lists::CrMatals());
}
