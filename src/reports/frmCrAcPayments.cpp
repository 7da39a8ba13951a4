/*
 * Shows the summary statement of payment vouchers, with frmRPayments as its launcher. The
 * selection is built from the opener's project, account type and account id and the Payments.Date
 * field with the opener's choice.
 */
#include "reports/frmCrAcPayments.h"

#include "reports/BillReports.h"
#include "reports/ViewerSelection.h"

using namespace report;

frmCrAcPayments::frmCrAcPayments()
    : ReportViewerForm("frmCrAcPayments", {.caption = QStringLiteral("Account Statement"),
                                           .launcher = QStringLiteral("frmRPayments")})
{
}

std::unique_ptr<Report> frmCrAcPayments::createReport()
{
    return std::make_unique<Report>(bills::crAcPayments());
}

void frmCrAcPayments::applySettings(Report& report)
{
    const ReportSelection chosen = openerSelection();
    // This is the only statement here that takes three keys. The account type comes from
    // chosen.category and the account id from chosen.account, and only the project key sets the
    // third flag.
    const Formula selection =
        statementSelection({{QStringLiteral("Projects.ProjectID"), chosen.project, true},
                            {QStringLiteral("Payments.AccountType"), chosen.category},
                            {QStringLiteral("Payments.AccountID"), chosen.account}},
                           QStringLiteral("Payments.Date"), chosen);
    setSelectionAndFooters(report, selection);
}
