/*
 * Configures the work-type window on NamedMaster. Each type in table Work Types has a name checked
 * for blanks and duplicates, a free description and a required category taken from WCats by name.
 * The category combo matches typed keys, the ellipsis opens the category window modally, and the
 * shown name is handed back through gPickWorkType.
 */
#include "masters/frmWorkTypes.h"

#include "core/KeyRoutines.h"
#include "core/globals.h"
#include "masters/frmWorkCats.h"

frmWorkTypes::frmWorkTypes() : NamedMaster("frmWorkTypes")
{
    cmbCatID.KeyPress = on(&frmWorkTypes::cmbCatID_KeyPress);
    cmdElipse.Click = on(&frmWorkTypes::cmdElipse_Click);

    configure({
        .caption = QStringLiteral("Work Types"),
        .table = QStringLiteral("Work Types"),
        .keyColumn = QStringLiteral("TypeID"),
        .keyBox = &cmbID,
        .descBox = &cmbName,
        .descName = "cmbName",
        .descCaption = QStringLiteral("&Name"),
        .descColumn = QStringLiteral("TypeName"),
        .descBlank = QStringLiteral("Name can't be blank"),
        .duplicate = QStringLiteral("Type Name allready exists."),
        .fields = {
            {.box = txtDesc, .name = "txtDesc", .caption = QStringLiteral("&Description"),
             .column = QStringLiteral("Description"), .clearOnDescPick = true, .rows = 3,
             .flags = ui::MultiLine | ui::VScroll},
            // the type's category by name; a type whose category is gone shows none
            {.box = cmbCatID, .name = "cmbCatID", .caption = QStringLiteral(" &Category"),
             .column = QStringLiteral("CatID"), .required = QStringLiteral("Work Category can't be blank"),
             .lookup = {QStringLiteral("WCats"), QStringLiteral("CatID"), QStringLiteral("CatName"), false},
             .button = &cmdElipse, .buttonName = "cmdElipse"},
        },
        .deleteRule = DeleteRule::Rights,
        .handBack = HandBack::DescText,
        .handBackVar = &gPickWorkType,
    });
}

void frmWorkTypes::cmbCatID_KeyPress(int& key)
{
    // Typed keys go through comboMatch against the category names the lookup filled.
    comboMatch(key);
}

void frmWorkTypes::cmdElipse_Click()
{
    // showModal blocks until the category window closes; catFill is not called afterwards.
    ui::form<frmWorkCats>().showModal();
}
