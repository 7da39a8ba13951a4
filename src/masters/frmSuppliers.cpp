/*
 * Sets up the supplier window on the shared PartyMaster base. The ID combo's four events are
 * routed to the base's key handlers, then one configuration names the table, key column, messages,
 * rights-based deletion, rate support and the gPickSupplier hand-back.
 */
#include "masters/frmSuppliers.h"

#include "core/globals.h"
#include "masters/frmSRates.h"

frmSuppliers::frmSuppliers() : PartyMaster("frmSuppliers")
{
    cmbSupID.Click = on(&frmSuppliers::cmbSupID_Click);
    cmbSupID.KeyPress = on(&frmSuppliers::cmbSupID_KeyPress);
    cmbSupID.KeyUp = on(&frmSuppliers::cmbSupID_KeyUp);
    cmbSupID.LostFocus = on(&frmSuppliers::cmbSupID_LostFocus);

    configureParty({
        .caption = QStringLiteral("Suppliers"),
        .table = QStringLiteral("Suppliers"),
        .keyColumn = QStringLiteral("SupplierID"),
        .keyBox = &cmbSupID,
        .keyName = "cmbSupID",
        .keyCaption = QStringLiteral("Supplier &ID"),
        .blankKey = QStringLiteral("Supplier ID can't be blank"),
        .saved = QStringLiteral("Data Saved.."),
        .deleteRule = DeleteRule::Rights,
        .rates = true,
        .handBack = &gPickSupplier,
        .saveIsDefault = true,
        .ratesBuilt = true,
    });
}

void frmSuppliers::openRateList()
{
    // The rate list opens as a frmSRates window shown modally, so this returns only once that
    // window closes.
    ui::form<frmSRates>().showModal();
}
