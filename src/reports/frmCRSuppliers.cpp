/*
 * Shows the suppliers list from the party lists in a fixed-border viewer that has refresh but no
 * selection dialog, and applies no selection of its own.
 */
#include "reports/frmCRSuppliers.h"

#include "reports/PartyLists.h"

frmCRSuppliers::frmCRSuppliers()
    : ReportViewerForm(
          "frmCRSuppliers",
          {.caption = QStringLiteral("Suppliers"), .fixedBorder = true, .selectionDialog = false, .refresh = true})
{
}

std::unique_ptr<report::Report> frmCRSuppliers::createReport()
{
    return std::make_unique<report::Report>(report::lists::crSuppliers());
}
