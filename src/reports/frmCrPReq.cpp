/*
 * Prints one purchase request from the stores reports. Its rows are chosen by the opener's project
 * and request id, and the document texts are filled in after the footers.
 */
#include "reports/frmCrPReq.h"

#include "reports/DocumentLayout.h"
#include "reports/StoreReports.h"
#include "reports/ViewerSelection.h"

using namespace report;

frmCrPReq::frmCrPReq()
    : ReportViewerForm("frmCrPReq", {.caption = QStringLiteral("Purchase Request")})
{
}

std::unique_ptr<Report> frmCrPReq::createReport()
{
    return std::make_unique<Report>(stores::crPReq());
}

void frmCrPReq::applySettings(Report& report)
{
    const ReportSelection chosen = openerSelection();
    // Both keys are on the PReq table. The opener's document value is taken as the request id.
    const Formula selection = documentSelection(QStringLiteral("PReq.ProjectID"), chosen.project,
                                                QStringLiteral("PReq.PReqID"), chosen.document);
    setSelectionAndFooters(report, selection);
    docs::setDocumentTexts(report);
}
