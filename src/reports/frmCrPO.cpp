/*
 * Prints one purchase order from the stores reports. applySettings selects the order by the
 * opener's project and document, shows either the normal heading or the letterhead band according
 * to gOptLH, and then fills in the document texts.
 */
#include "reports/frmCrPO.h"

#include "core/globals.h"
#include "reports/DocumentLayout.h"
#include "reports/StoreReports.h"
#include "reports/ViewerSelection.h"

using namespace report;

frmCrPO::frmCrPO()
    : ReportViewerForm("frmCrPO", {.caption = QStringLiteral("Purchase Order")})
{
}

std::unique_ptr<Report> frmCrPO::createReport()
{
    return std::make_unique<Report>(stores::crPO());
}

void frmCrPO::applySettings(Report& report)
{
    const ReportSelection chosen = openerSelection();
    // documentSelection pairs the PO table's project key with its order id, so both are read from
    // the one PO table.
    const Formula selection = documentSelection(QStringLiteral("PO.ProjectID"), chosen.project,
                                                QStringLiteral("PO.POID"), chosen.document);
    setSelectionAndFooters(report, selection);
    // on letterhead paper the organisation's heading is printed already
    report.setSectionVisible(QStringLiteral("Section1"), !gOptLH);
    // The two calls are given opposite values, so exactly one heading band is visible for either
    // setting of gOptLH.
    report.setSectionVisible(docs::kLetterheadBand, gOptLH);
    docs::setDocumentTexts(report);
}
