/*
 * Shows the contractorwise statement of additional bills, with frmRAB as its launcher.
 * applySettings passes the opener's project and contractor keys, the AB.SBDate field and the
 * opener's choice to statementSelection.
 */
#include "reports/frmCrAcAB.h"

#include "reports/BillReports.h"
#include "reports/ViewerSelection.h"

using namespace report;

frmCrAcAB::frmCrAcAB()
    : ReportViewerForm("frmCrAcAB", {.caption = QStringLiteral("Account Statement"),
                                     .launcher = QStringLiteral("frmRAB")})
{
}

std::unique_ptr<Report> frmCrAcAB::createReport()
{
    return std::make_unique<Report>(bills::crAcAB());
}

void frmCrAcAB::applySettings(Report& report)
{
    const ReportSelection chosen = openerSelection();
    // Neither key sets the third flag, unlike the project key in frmCrAcABQty. The choice is
    // passed whole, together with the date field.
    const Formula selection =
        statementSelection({{QStringLiteral("Projects.ProjectID"), chosen.project},
                            {QStringLiteral("Contractors.ContractorID"), chosen.party}},
                           QStringLiteral("AB.SBDate"), chosen);
    setSelectionAndFooters(report, selection);
}
