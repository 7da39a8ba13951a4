/*
 * Configures the masonry item-type master on the shared resource form: keys 0 to 999 in the
 * Masonries table, a description only, deletion disabled, and the proper description handed back
 * through gPickConcrete when the form closes.
 */
#include "masters/frmMasonries.h"

#include "core/globals.h"

frmMasonries::frmMasonries() : ResourceMaster("frmMasonries")
{
    // Like frames and shutters in its key range, but with no extra fields, no description feed and
    // no rowSaved step.
    configure({
        .caption = QStringLiteral("Masonries"),
        .table = QStringLiteral("Masonries"),
        .keyColumn = QStringLiteral("StructureID"),
        .keyBox = &cmbID,
        .inRange = [](double id) { return id >= 0 && id < 1000; },
        .rangeMessage = QStringLiteral("ID should be between 0 and 999"),
        .descBox = &txtDesc,
        .deleteRule = DeleteRule::Disabled,
        // Exit only unloads; the close handler, which runs then too, hands back.
        .handBack = HandBack::ProperDesc,
        .handBackVar = &gPickConcrete,
        .handBackOnExit = false,
        .handBackOnClose = true,
    });
}
