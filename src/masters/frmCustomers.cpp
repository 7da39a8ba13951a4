/*
 * Clients master on PartyMaster, keyed by CustomerID in cmbCustID, with DeleteRule::None and no
 * rate list. A pick is handed back through gPickClient, and Save is not the default button.
 */
#include "masters/frmCustomers.h"

#include "core/globals.h"

frmCustomers::frmCustomers() : PartyMaster("frmCustomers")
{
    cmbCustID.Click = on(&frmCustomers::cmbCustID_Click);
    cmbCustID.KeyPress = on(&frmCustomers::cmbCustID_KeyPress);
    cmbCustID.KeyUp = on(&frmCustomers::cmbCustID_KeyUp);
    cmbCustID.LostFocus = on(&frmCustomers::cmbCustID_LostFocus);

    // The window is captioned "Clients" while the blank-key message says "Customer ID".
    configureParty({
        .caption = QStringLiteral("Clients"),
        .table = QStringLiteral("Customers"),
        .keyColumn = QStringLiteral("CustomerID"),
        .keyBox = &cmbCustID,
        .keyName = "cmbCustID",
        .keyCaption = QStringLiteral("Client &ID"),
        .blankKey = QStringLiteral("Customer ID can't be blank"),
        .saved = QStringLiteral("Saved.."),
        .deleteRule = DeleteRule::None,
        .rates = false,
        .handBack = &gPickClient,
        .saveIsDefault = false,
    });
}
