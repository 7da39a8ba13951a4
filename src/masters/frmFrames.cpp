/*
 * Configures the frame-type master on the shared resource form: numeric keys 0 to 999 in the
 * Frames table, a description that also feeds the derived work name, deletion disabled, and the
 * proper description handed back through gPickFrame.
 */
#include "masters/frmFrames.h"

#include "core/globals.h"
#include "masters/DerivedWorks.h"

frmFrames::frmFrames() : ResourceMaster("frmFrames")
{
    configure({
        .caption = QStringLiteral("Frames"),
        .table = QStringLiteral("Frames"),
        .keyColumn = QStringLiteral("fType"),
        .keyBox = &cmbID,
        .inRange = [](double id) { return id >= 0 && id < 1000; },
        .rangeMessage = QStringLiteral("ID should be between 0 and 999"),
        .descBox = &txtDesc,
        .descAlphaNum = true,
        .descFeeds = {{QStringLiteral("WorkName"), derivedNameRoom(ComponentKind::Frame)}},
        .deleteRule = DeleteRule::Disabled,
        .handBack = HandBack::ProperDesc,
        .handBackVar = &gPickFrame,
    });
}

void frmFrames::rowSaved()
{
    // The key and description are read from the form's boxes, so they are the values of the row
    // just saved.
    addDerivedWorks(ComponentKind::Frame, keyNumber(), txtDesc.Text());
}
