/*
 * Shows the works' materials per unit from CrWMaterial in a viewer whose zoomFirst option is set,
 * and it applies no selection.
 */
#include "reports/frmCrWMaterial.h"

#include "reports/MasterLists.h"

frmCrWMaterial::frmCrWMaterial()
    : ReportViewerForm("frmCrWMaterial", {.caption = QStringLiteral("Work Materials"), .zoomFirst = true})
{
}

std::unique_ptr<report::Report> frmCrWMaterial::createReport()
{
    return std::make_unique<report::Report>(report::lists::CrWMaterial());
}
