/*
 * Builds the project-type window from one MasterForm configuration. It has a text key in cmbTypeID
 * and one required name box of at most 50 characters. Deletion is disabled, and the key's text is
 * handed back through gPickProjectType; the key combo's four events are wired first.
 */
#include "masters/frmType.h"

#include "core/globals.h"

frmType::frmType() : MasterForm("frmType")
{
    cmbTypeID.Click = on(&frmType::cmbTypeID_Click);
    cmbTypeID.KeyPress = on(&frmType::cmbTypeID_KeyPress);
    cmbTypeID.KeyUp = on(&frmType::cmbTypeID_KeyUp);
    cmbTypeID.LostFocus = on(&frmType::cmbTypeID_LostFocus);

    configure({
        .caption = QStringLiteral("Project Types"),
        .table = QStringLiteral("Project Types"),
        .keyColumn = QStringLiteral("TypeID"),
        .keyKind = KeyKind::Text,
        .keyBox = &cmbTypeID,
        .keyName = "cmbTypeID",
        .keyCaption = QStringLiteral("Type &ID"),
        .fields = {
            {.box = txtTypeName, .name = "txtTypeName", .caption = QStringLiteral("Type &Name"),
             .column = QStringLiteral("TypeName"), .required = QStringLiteral("Name can't be blank"),
             .maxLength = 50},
        },
        .deleteRule = DeleteRule::Disabled,
        .handBack = HandBack::KeyText,
        .handBackVar = &gPickProjectType,
    });
}
