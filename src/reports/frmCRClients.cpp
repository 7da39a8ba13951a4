/*
 * Shows the clients list report with no selection dialog, and overrides only the creation of the
 * report.
 */
#include "reports/frmCRClients.h"

#include "reports/PartyLists.h"

frmCRClients::frmCRClients()
    : ReportViewerForm(
          "frmCRClients",
          {.caption = QStringLiteral("Clients"), .fixedBorder = true, .selectionDialog = false, .refresh = true})
{
}

std::unique_ptr<report::Report> frmCRClients::createReport()
{
    // A new report is built from the clients list on each call.
    return std::make_unique<report::Report>(report::lists::crClients());
}
