/*
 * Shows the item lines of a project's additional bills, with frmRAB as its launcher. Only the
 * opener's project and the AB.SBDate field with the opener's choice go into the selection.
 */
#include "reports/frmCrAcABQty.h"

#include "reports/BillReports.h"
#include "reports/ViewerSelection.h"

using namespace report;

frmCrAcABQty::frmCrAcABQty()
    : ReportViewerForm("frmCrAcABQty", {.caption = QStringLiteral("Account Statement"),
                                        .launcher = QStringLiteral("frmRAB")})
{
}

std::unique_ptr<Report> frmCrAcABQty::createReport()
{
    return std::make_unique<Report>(bills::crAcABQty());
}

void frmCrAcABQty::applySettings(Report& report)
{
    const ReportSelection chosen = openerSelection();
    // The project key sets the third flag. No contractor key is given, so every contractor of the
    // project is included.
    const Formula selection =
        statementSelection({{QStringLiteral("Projects.ProjectID"), chosen.project, true}},
                           QStringLiteral("AB.SBDate"), chosen);
    setSelectionAndFooters(report, selection);
}
