/*
 * Shows the works' labours per unit from CrWLabour in a viewer whose zoomFirst option is set.
 */
#include "reports/frmCrWLabour.h"

#include "reports/MasterLists.h"

frmCrWLabour::frmCrWLabour()
    : ReportViewerForm("frmCrWLabour", {.caption = QStringLiteral("Work Labour"), .zoomFirst = true})
{
}

std::unique_ptr<report::Report> frmCrWLabour::createReport()
{
    return std::make_unique<report::Report>(report::lists::CrWLabour());
}
