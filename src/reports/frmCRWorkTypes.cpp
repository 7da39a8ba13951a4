/*
 * Shows the work types master list. Only the caption is set, so every other viewer option keeps
 * its default.
 */
#include "reports/frmCRWorkTypes.h"

#include "reports/MasterLists.h"

frmCRWorkTypes::frmCRWorkTypes() : ReportViewerForm("frmCRWorkTypes", {.caption = QStringLiteral("Work Types")}) {}

std::unique_ptr<report::Report> frmCRWorkTypes::createReport()
{
    return std::make_unique<report::Report>(report::lists::crWorkTypes());
}
