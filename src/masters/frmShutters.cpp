/*
 * Configures the shutter-type master on the shared resource form: keys 0 to 999, a description
 * that also feeds the derived work name, a numeric painting factor stored in the mf column,
 * deletion disabled, and the proper description handed back through gPickShutter. Each save adds
 * the derived shutter works, as frames do.
 */
#include "masters/frmShutters.h"

#include "core/KeyRoutines.h"
#include "core/globals.h"
#include "masters/DerivedWorks.h"

frmShutters::frmShutters() : ResourceMaster("frmShutters")
{
    txtMF.KeyPress = on(&frmShutters::txtMF_KeyPress);

    // This is the only form here that sets labelWidth, at 3000, the widest label setting alongside
    // the longest field caption.
    configure({
        .caption = QStringLiteral("Shutters"),
        .table = QStringLiteral("Shutters"),
        .keyColumn = QStringLiteral("sType"),
        .keyBox = &cmbID,
        .inRange = [](double id) { return id >= 0 && id < 1000; },
        .rangeMessage = QStringLiteral("ID should be between 0 and 999"),
        .descBox = &txtDesc,
        .descAlphaNum = true,
        .descFeeds = {{QStringLiteral("WorkName"), derivedNameRoom(ComponentKind::Shutter)}},
        .fields = {
            {.box = txtMF, .name = "txtMF", .caption = QStringLiteral("&Multiplication Factor for Painting"),
             .column = QStringLiteral("mf"), .conv = Conv::Number, .clearOnDescPick = true},
        },
        .deleteRule = DeleteRule::Disabled,
        .handBack = HandBack::ProperDesc,
        .handBackVar = &gPickShutter,
        .labelWidth = 3000,
    });
}

void frmShutters::rowSaved()
{
    // Reads the key and description from the boxes, so it passes the values of the row just saved,
    // with the Shutter kind.
    addDerivedWorks(ComponentKind::Shutter, keyNumber(), txtDesc.Text());
}

void frmShutters::txtMF_KeyPress(int& key)
{
    // The factor box accepts numeric keys only.
    keyNumeric(key);
}
