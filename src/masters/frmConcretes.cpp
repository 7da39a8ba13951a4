/*
 * Master of concrete member types on ResourceMaster. The key is StructureID, 0 to 999, typed in
 * cmbID, and the description feeds derived work names. The steel requirement SR is stored as a
 * number and cleared when a description is picked. After each save, rowSaved adds the derived RCC
 * works for the saved key and description.
 */
#include "masters/frmConcretes.h"

#include "core/KeyRoutines.h"
#include "core/globals.h"
#include "masters/DerivedWorks.h"

frmConcretes::frmConcretes() : ResourceMaster("frmConcretes")
{
    txtSR.KeyPress = on(&frmConcretes::txtSR_KeyPress);

    // Rows cannot be deleted here, and a picked type is handed back through gPickConcrete as a
    // description.
    configure({
        .caption = QStringLiteral("Concretes"),
        .table = QStringLiteral("Concretes"),
        .keyColumn = QStringLiteral("StructureID"),
        .keyBox = &cmbID,
        .inRange = [](double id) { return id >= 0 && id < 1000; },
        .rangeMessage = QStringLiteral("ID should be between 0 and 999"),
        .descBox = &txtDesc,
        .descFeeds = {{QStringLiteral("WorkName"), derivedNameRoom(ComponentKind::Concrete)}},
        .fields = {
            {.box = txtSR, .name = "txtSR", .caption = QStringLiteral("&Steel Requirement in % of vol.of rcc"),
             .column = QStringLiteral("SR"), .conv = Conv::Number, .clearOnDescPick = true},
        },
        .deleteRule = DeleteRule::Disabled,
        .handBack = HandBack::ProperDesc,
        .handBackVar = &gPickConcrete,
        .labelWidth = 3000,
    });
}

void frmConcretes::rowSaved()
{
    addDerivedWorks(ComponentKind::Concrete, keyNumber(), txtDesc.Text());
}

void frmConcretes::txtSR_KeyPress(int& key)
{
    // txtSR takes only the keys keyNumeric allows.
    keyNumeric(key);
}
