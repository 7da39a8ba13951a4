/*
 * Shows the materials list through the CrMaterials report type in a viewer whose zoomFirst option
 * is set.
 */
#include "reports/frmCrMaterials.h"

#include "reports/CrMaterials.h"

frmCrMaterials::frmCrMaterials()
    : ReportViewerForm("frmCrMaterials", {.caption = QStringLiteral("Materials"), .zoomFirst = true})
{
}

std::unique_ptr<report::Report> frmCrMaterials::createReport() { return std::make_unique<CrMaterials>(); }
