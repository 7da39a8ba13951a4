/*
 * Shows the works master list in a report viewer form captioned "Works", with createReport
 * building a report from the crWorks list definition.
 */
#include "reports/frmCrWorks.h"

#include "reports/MasterLists.h"

frmCrWorks::frmCrWorks() : ReportViewerForm("frmCrWorks", {.caption = QStringLiteral("Works")}) {}

std::unique_ptr<report::Report> frmCrWorks::createReport()
{
    return std::make_unique<report::Report>(report::lists::crWorks());
}
