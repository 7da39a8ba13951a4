/*
 * Contractors master on PartyMaster, keyed by ContractorID in cmbCntID. Rights decide deletion,
 * the rate list is on, and a pick is handed back through gPickContractor.
 */
#include "masters/frmContractors.h"

#include "core/globals.h"
#include "masters/frmCRates.h"

frmContractors::frmContractors() : PartyMaster("frmContractors")
{
    cmbCntID.Click = on(&frmContractors::cmbCntID_Click);
    cmbCntID.KeyPress = on(&frmContractors::cmbCntID_KeyPress);
    cmbCntID.KeyUp = on(&frmContractors::cmbCntID_KeyUp);
    cmbCntID.LostFocus = on(&frmContractors::cmbCntID_LostFocus);

    configureParty({
        .caption = QStringLiteral("Contractors"),
        .table = QStringLiteral("Contractors"),
        .keyColumn = QStringLiteral("ContractorID"),
        .keyBox = &cmbCntID,
        .keyName = "cmbCntID",
        .keyCaption = QStringLiteral("Contractor &ID"),
        .blankKey = QStringLiteral("Contractor ID can't be blank"),
        .saved = QStringLiteral("Data Saved.."),
        .deleteRule = DeleteRule::Rights,
        .rates = true,
        .handBack = &gPickContractor,
        .saveIsDefault = false,
        .ratesBuilt = true,
    });
}

void frmContractors::openRateList()
{
    // The rate list opens modally, so this window waits until it closes.
    ui::form<frmCRates>().showModal();
}
