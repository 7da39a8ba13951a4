/*
 * Prints one additional bill from the bill reports. applySettings limits its rows to the project,
 * contractor and bill that the opener chose, then fills in the document texts.
 */
#include "reports/frmCrAB.h"

#include "reports/BillReports.h"
#include "reports/DocumentLayout.h"
#include "reports/ViewerSelection.h"

using namespace report;

frmCrAB::frmCrAB()
    : ReportViewerForm("frmCrAB", {.caption = QStringLiteral("Bill")})
{
}

std::unique_ptr<Report> frmCrAB::createReport()
{
    return std::make_unique<Report>(bills::crAB());
}

void frmCrAB::applySettings(Report& report)
{
    const ReportSelection chosen = openerSelection();
    // The three tests are joined with &&, so a row must match all of them. Project and contractor
    // are compared as text values, and the bill id as a plain value.
    const Formula selection = Formula::equals(QStringLiteral("Projects.ProjectID"), textValue(chosen.project)) &&
                              Formula::equals(QStringLiteral("AB.ContractorID"), textValue(chosen.party)) &&
                              Formula::equals(QStringLiteral("AB.SBID"), db::Value(chosen.document));
    setSelectionAndFooters(report, selection);
    docs::setDocumentTexts(report);
}
