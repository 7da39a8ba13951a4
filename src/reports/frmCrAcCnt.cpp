/*
 * Shows the summary statement of contract bills, with frmRCB as its launcher. The selection is
 * built from the opener's project and tender keys and the CB.CBDate field with the opener's
 * choice.
 */
#include "reports/frmCrAcCnt.h"

#include "reports/BillReports.h"
#include "reports/ViewerSelection.h"

using namespace report;

frmCrAcCnt::frmCrAcCnt()
    : ReportViewerForm("frmCrAcCnt", {.caption = QStringLiteral("Account Statement"),
                                      .launcher = QStringLiteral("frmRCB")})
{
}

std::unique_ptr<Report> frmCrAcCnt::createReport()
{
    return std::make_unique<Report>(bills::crAcCnt());
}

void frmCrAcCnt::applySettings(Report& report)
{
    const ReportSelection chosen = openerSelection();
    // The tender takes the place that the contractor key holds in the bill statements. Neither key
    // sets the third flag.
    const Formula selection =
        statementSelection({{QStringLiteral("Projects.ProjectID"), chosen.project},
                            {QStringLiteral("PTenders.TenderID"), chosen.tender}},
                           QStringLiteral("CB.CBDate"), chosen);
    setSelectionAndFooters(report, selection);
}
