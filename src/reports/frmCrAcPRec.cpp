/*
 * Shows the summary statement of receptions, with frmRPRec as its launcher. The selection is built
 * from the opener's project and supplier keys and the Purchase.PurchaseDate field with the
 * opener's choice.
 */
#include "reports/frmCrAcPRec.h"

#include "reports/StoreReports.h"
#include "reports/ViewerSelection.h"

using namespace report;

frmCrAcPRec::frmCrAcPRec()
    : ReportViewerForm("frmCrAcPRec", {.caption = QStringLiteral("Account Statement"),
                                       .launcher = QStringLiteral("frmRPRec")})
{
}

std::unique_ptr<Report> frmCrAcPRec::createReport()
{
    return std::make_unique<Report>(stores::crAcPRec());
}

void frmCrAcPRec::applySettings(Report& report)
{
    const ReportSelection chosen = openerSelection();
    // Neither key sets the third flag, while frmCrAcPO sets it on the project key. The date field
    // is on the Purchase table.
    const Formula selection =
        statementSelection({{QStringLiteral("Projects.ProjectID"), chosen.project},
                            {QStringLiteral("Suppliers.SupplierID"), chosen.party}},
                           QStringLiteral("Purchase.PurchaseDate"), chosen);
    setSelectionAndFooters(report, selection);
}
