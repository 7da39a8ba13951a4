/*
 * Shows a project's receptions by material, with frmRMS as its launcher. The selection uses only
 * the opener's project key and passes no date field.
 */
#include "reports/frmCrAcPMat.h"

#include "reports/StoreReports.h"
#include "reports/ViewerSelection.h"

using namespace report;

frmCrAcPMat::frmCrAcPMat()
    : ReportViewerForm("frmCrAcPMat", {.caption = QStringLiteral("Material Statement -Materialwise"),
                                       .launcher = QStringLiteral("frmRMS")})
{
}

std::unique_ptr<Report> frmCrAcPMat::createReport()
{
    return std::make_unique<Report>(stores::crAcPMat());
}

void frmCrAcPMat::applySettings(Report& report)
{
    // An empty field name and two nullopt values take the place of the date field and the choice.
    // Only the project is read from the opener.
    const Formula selection =
        statementSelection({{QStringLiteral("Projects.ProjectID"), openerSelection().project, true}},
                           QString(), std::nullopt, std::nullopt);
    setSelectionAndFooters(report, selection);
}
