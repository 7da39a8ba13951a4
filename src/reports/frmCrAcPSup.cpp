/*
 * Shows a project's receptions by supplier, with frmRMS as its launcher. It builds the same
 * project-only selection as frmCrAcPMat, but over the stores report crAcPSup.
 */
#include "reports/frmCrAcPSup.h"

#include "reports/StoreReports.h"
#include "reports/ViewerSelection.h"

using namespace report;

frmCrAcPSup::frmCrAcPSup()
    : ReportViewerForm("frmCrAcPSup", {.caption = QStringLiteral("Material Statement -Supplierwise"),
                                       .launcher = QStringLiteral("frmRMS")})
{
}

std::unique_ptr<Report> frmCrAcPSup::createReport()
{
    return std::make_unique<Report>(stores::crAcPSup());
}

void frmCrAcPSup::applySettings(Report& report)
{
    // No date field is passed and both trailing arguments are nullopt, so only the opener's
    // project goes into the selection.
    const Formula selection =
        statementSelection({{QStringLiteral("Projects.ProjectID"), openerSelection().project, true}},
                           QString(), std::nullopt, std::nullopt);
    setSelectionAndFooters(report, selection);
}
