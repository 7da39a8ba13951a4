/*
 * Engineers master on PartyMaster, keyed by EngineerID in cmbEngID. Deletion is disabled, there is
 * no rate list, and nothing is handed back to an opener.
 */
#include "masters/frmEngineers.h"

#include "core/globals.h"

frmEngineers::frmEngineers() : PartyMaster("frmEngineers")
{
    cmbEngID.Click = on(&frmEngineers::cmbEngID_Click);
    cmbEngID.KeyPress = on(&frmEngineers::cmbEngID_KeyPress);
    cmbEngID.KeyUp = on(&frmEngineers::cmbEngID_KeyUp);
    cmbEngID.LostFocus = on(&frmEngineers::cmbEngID_LostFocus);

    // Because handBack is nullptr, a pick here fills no variable for a caller.
    configureParty({
        .caption = QStringLiteral("Engineers"),
        .table = QStringLiteral("Engineers"),
        .keyColumn = QStringLiteral("EngineerID"),
        .keyBox = &cmbEngID,
        .keyName = "cmbEngID",
        .keyCaption = QStringLiteral("Engineer &ID"),
        .blankKey = QStringLiteral("Engineer ID can't be blank"),
        .saved = QStringLiteral("Saved.."),
        .deleteRule = DeleteRule::Disabled,
        .rates = false,
        .handBack = nullptr,
        .saveIsDefault = false,
    });
}
