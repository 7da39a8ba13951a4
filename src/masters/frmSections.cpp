/*
 * Configures the floor master on the general master form, stored in the Sections table: a required
 * name and two numeric percentage increases, one for materials and one for labour. Floors cannot
 * be deleted, and the key number is handed back through gPickSection. The key box runs lookupKey
 * on click and key-up and keyLeft when it loses focus, through inline handlers in frmSections.h.
 */
#include "masters/frmSections.h"

#include "core/KeyRoutines.h"
#include "core/globals.h"

frmSections::frmSections() : MasterForm("frmSections")
{
    cmbSectionID.Click = on(&frmSections::cmbSectionID_Click);
    cmbSectionID.KeyPress = on(&frmSections::cmbSectionID_KeyPress);
    cmbSectionID.KeyUp = on(&frmSections::cmbSectionID_KeyUp);
    // Losing focus here calls keyLeft, unlike frmPG, which looks the key up again.
    cmbSectionID.LostFocus = on(&frmSections::cmbSectionID_LostFocus);
    txtMargin.KeyPress = on(&frmSections::txtMargin_KeyPress);
    txtLMargin.KeyPress = on(&frmSections::txtLMargin_KeyPress);

    // The key has no inRange rule, but keysInOrder is set and a blank key gets its own message.
    // The save and exit buttons are named cmdOK and cmdCancel, which frmSections.h binds as
    // references to cmdSave and cmdExit, so either name reaches the same control and handler. Both
    // margin fields accept up to 50 characters and are converted as numbers.
    configure({
        .caption = QStringLiteral("Floors"),
        .table = QStringLiteral("Sections"),
        .keyColumn = QStringLiteral("SectionID"),
        .keyBox = &cmbSectionID,
        .keyName = "cmbSectionID",
        .keyCaption = QStringLiteral("Floor &ID"),
        .blankKey = QStringLiteral("Section ID can't be blank"),
        .keysInOrder = true,
        .fields = {
            {.box = txtSectionName, .name = "txtSectionName", .caption = QStringLiteral("Floor &Name"),
             .column = QStringLiteral("SectionName"), .required = QStringLiteral("Name can't be blank"),
             .maxLength = 50},
            {.box = txtMargin, .name = "txtMargin", .caption = QStringLiteral("Increase in Material %"),
             .column = QStringLiteral("Margin"), .conv = Conv::Number, .maxLength = 50},
            {.box = txtLMargin, .name = "txtLMargin", .caption = QStringLiteral("Increase in Labour %"),
             .column = QStringLiteral("LMargin"), .conv = Conv::Number, .maxLength = 50},
        },
        .saveName = "cmdOK",
        .exitName = "cmdCancel",
        .deleteRule = DeleteRule::None,
        .handBack = HandBack::KeyNumber,
        .handBackNumber = &gPickSection,
    });
}

// Both increases are percentages: the labour box takes the same keys as the
// material box.
void frmSections::txtMargin_KeyPress(int& key)
{
    keyNumeric(key);
}

void frmSections::txtLMargin_KeyPress(int& key)
{
    keyNumeric(key);
}
