/*
 * Shows the summary statement of sub-contract bills, with frmRSB as its launcher. The selection is
 * built from the opener's project and contractor keys and the SB.SBDate field with the opener's
 * choice.
 */
#include "reports/frmCrAcSCnt.h"

#include "reports/BillReports.h"
#include "reports/ViewerSelection.h"

using namespace report;

frmCrAcSCnt::frmCrAcSCnt()
    : ReportViewerForm("frmCrAcSCnt", {.caption = QStringLiteral("Account Statement"),
                                       .launcher = QStringLiteral("frmRSB")})
{
}

std::unique_ptr<Report> frmCrAcSCnt::createReport()
{
    return std::make_unique<Report>(bills::crAcSCnt());
}

void frmCrAcSCnt::applySettings(Report& report)
{
    const ReportSelection chosen = openerSelection();
    // The keys match frmCrAcAB's, but the date field is on the SB table. Neither key sets the
    // third flag.
    const Formula selection =
        statementSelection({{QStringLiteral("Projects.ProjectID"), chosen.project},
                            {QStringLiteral("Contractors.ContractorID"), chosen.party}},
                           QStringLiteral("SB.SBDate"), chosen);
    setSelectionAndFooters(report, selection);
}
