/*
 * Prints one contract bill from the bill reports. Its rows are limited to the opener's project,
 * tender and bill, and the document texts are filled in after the selection and footers.
 */
#include "reports/frmCrCB.h"

#include "reports/BillReports.h"
#include "reports/DocumentLayout.h"
#include "reports/ViewerSelection.h"

using namespace report;

frmCrCB::frmCrCB()
    : ReportViewerForm("frmCrCB", {.caption = QStringLiteral("Bill-Contracts")})
{
}

std::unique_ptr<Report> frmCrCB::createReport()
{
    return std::make_unique<Report>(bills::crCB());
}

void frmCrCB::applySettings(Report& report)
{
    const ReportSelection chosen = openerSelection();
    // All three tests must hold. Project and tender are compared as text, and CB.CBID as a plain
    // value taken from the chosen document.
    const Formula selection = Formula::equals(QStringLiteral("Projects.ProjectID"), textValue(chosen.project)) &&
                              Formula::equals(QStringLiteral("PTenders.TenderID"), textValue(chosen.tender)) &&
                              Formula::equals(QStringLiteral("CB.CBID"), db::Value(chosen.document));
    setSelectionAndFooters(report, selection);
    docs::setDocumentTexts(report);
}
