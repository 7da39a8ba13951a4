/*
 * Shows the concretes master list in a viewer whose zoomFirst option is set, and it applies no
 * selection.
 */
#include "reports/frmCrConcretes.h"

#include "reports/MasterLists.h"

frmCrConcretes::frmCrConcretes()
    : ReportViewerForm("frmCrConcretes", {.caption = QStringLiteral("Concretes"), .zoomFirst = true})
{
}

std::unique_ptr<report::Report> frmCrConcretes::createReport()
{
    return std::make_unique<report::Report>(report::lists::CrConcretes());
}
