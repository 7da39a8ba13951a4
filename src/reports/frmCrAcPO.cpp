/*
 * Shows the summary statement of purchase orders, with frmRPO as its launcher. The selection is
 * built from the opener's project and supplier keys and the PO.PODate field with the opener's
 * choice.
 */
#include "reports/frmCrAcPO.h"

#include "reports/StoreReports.h"
#include "reports/ViewerSelection.h"

using namespace report;

frmCrAcPO::frmCrAcPO()
    : ReportViewerForm("frmCrAcPO", {.caption = QStringLiteral("Account Statement"),
                                     .launcher = QStringLiteral("frmRPO")})
{
}

std::unique_ptr<Report> frmCrAcPO::createReport()
{
    return std::make_unique<Report>(stores::crAcPO());
}

void frmCrAcPO::applySettings(Report& report)
{
    const ReportSelection chosen = openerSelection();
    // The project key sets the third flag and the supplier key does not. frmCrAcPRec passes the
    // same two keys with neither flag set.
    const Formula selection =
        statementSelection({{QStringLiteral("Projects.ProjectID"), chosen.project, true},
                            {QStringLiteral("Suppliers.SupplierID"), chosen.party}},
                           QStringLiteral("PO.PODate"), chosen);
    setSelectionAndFooters(report, selection);
}
