/*
 * Prints one sub-contract bill from the bill reports. Its rows are limited to the opener's
 * project, contractor and bill, and the document texts are filled in after the selection and
 * footers.
 */
#include "reports/frmCrSB.h"

#include "reports/BillReports.h"
#include "reports/DocumentLayout.h"
#include "reports/ViewerSelection.h"

using namespace report;

frmCrSB::frmCrSB()
    : ReportViewerForm("frmCrSB", {.caption = QStringLiteral("Bill-SubContracts")})
{
}

std::unique_ptr<Report> frmCrSB::createReport()
{
    return std::make_unique<Report>(bills::crSB());
}

void frmCrSB::applySettings(Report& report)
{
    const ReportSelection chosen = openerSelection();
    // All three tests must hold. Project and contractor are compared as text, and SB.SBID as a
    // plain value taken from the chosen document.
    const Formula selection = Formula::equals(QStringLiteral("Projects.ProjectID"), textValue(chosen.project)) &&
                              Formula::equals(QStringLiteral("SB.ContractorID"), textValue(chosen.party)) &&
                              Formula::equals(QStringLiteral("SB.SBID"), db::Value(chosen.document));
    setSelectionAndFooters(report, selection);
    docs::setDocumentTexts(report);
}
