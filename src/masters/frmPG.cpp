/*
 * Configures the project-group master on the general master form with a text key instead of a
 * number: a required name of up to 50 characters, a three-row scrolling description of up to 250,
 * no delete rule, and the key text handed back through gPickProjectGroup.
 */
#include "masters/frmPG.h"

#include "core/globals.h"

frmPG::frmPG() : MasterForm("frmPG")
{
    // Click, key-up and lost focus all run lookupKey, so leaving the box looks the code up again
    // rather than calling keyLeft as Sections and Structures do.
    cmbPGID.Click = on(&frmPG::cmbPGID_Click);
    cmbPGID.KeyPress = on(&frmPG::cmbPGID_KeyPress);
    cmbPGID.KeyUp = on(&frmPG::cmbPGID_KeyUp);
    cmbPGID.LostFocus = on(&frmPG::cmbPGID_LostFocus);

    configure({
        .caption = QStringLiteral("Project Groups"),
        .table = QStringLiteral("Project Groups"),
        .keyColumn = QStringLiteral("PGID"),
        .keyKind = KeyKind::Text,
        .keyBox = &cmbPGID,
        .keyName = "cmbPGID",
        .keyCaption = QStringLiteral("Group &ID"),
        .fields = {
            {.box = txtName, .name = "txtName", .caption = QStringLiteral(" &Name"), .column = QStringLiteral("Name"),
             .required = QStringLiteral("Name can't be blank"), .maxLength = 50},
            {.box = txtDesc, .name = "txtDesc", .caption = QStringLiteral("&Description"),
             .column = QStringLiteral("Description"), .maxLength = 250, .rows = 3,
             .flags = ui::MultiLine | ui::VScroll},
        },
        .deleteRule = DeleteRule::None,
        .handBack = HandBack::KeyText,
        .handBackVar = &gPickProjectGroup,
    });
}
