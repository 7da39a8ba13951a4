/*
 * Prints one receiving list from the stores reports. Its rows are chosen by the opener's project
 * and purchase id, and the document texts are filled in after the footers.
 */
#include "reports/frmCrPRec.h"

#include "reports/DocumentLayout.h"
#include "reports/StoreReports.h"
#include "reports/ViewerSelection.h"

using namespace report;

frmCrPRec::frmCrPRec()
    : ReportViewerForm("frmCrPRec", {.caption = QStringLiteral("Receiving List")})
{
}

std::unique_ptr<Report> frmCrPRec::createReport()
{
    return std::make_unique<Report>(stores::crPRec());
}

void frmCrPRec::applySettings(Report& report)
{
    const ReportSelection chosen = openerSelection();
    // Both keys are on the Purchase table, so the project and document together pick one
    // reception.
    const Formula selection = documentSelection(QStringLiteral("Purchase.ProjectID"), chosen.project,
                                                QStringLiteral("Purchase.PurchaseID"), chosen.document);
    setSelectionAndFooters(report, selection);
    docs::setDocumentTexts(report);
}
