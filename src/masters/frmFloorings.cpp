/*
 * Floor finish types master on ResourceMaster, keyed by fType from 0 to 999 in cmbID. Its
 * description feeds derived work names. After each save, rowSaved adds the derived finishing and
 * skirting works for the saved key and description.
 */
#include "masters/frmFloorings.h"

#include "core/globals.h"
#include "masters/DerivedWorks.h"

frmFloorings::frmFloorings() : ResourceMaster("frmFloorings")
{
    // The description is limited by descAlphaNum, rows cannot be deleted, and a pick is handed
    // back through gPickFlooring.
    configure({
        .caption = QStringLiteral("Floor Finishings"),
        .table = QStringLiteral("Floorings"),
        .keyColumn = QStringLiteral("fType"),
        .keyBox = &cmbID,
        .inRange = [](double id) { return id >= 0 && id < 1000; },
        .rangeMessage = QStringLiteral("ID should be between 0 and 999"),
        .descBox = &txtDesc,
        .descAlphaNum = true,
        .descFeeds = {{QStringLiteral("WorkName"), derivedNameRoom(ComponentKind::Flooring)}},
        .deleteRule = DeleteRule::Disabled,
        .handBack = HandBack::ProperDesc,
        .handBackVar = &gPickFlooring,
    });
}

void frmFloorings::rowSaved()
{
    addDerivedWorks(ComponentKind::Flooring, keyNumber(), txtDesc.Text());
}
