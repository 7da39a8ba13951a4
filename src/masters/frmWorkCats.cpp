/*
 * Configures the work-category window on NamedMaster, with table WCats keyed by CatID. The name
 * box holds CatName, which has a blank-name message and a duplicate-name message. One three-row
 * free description is cleared when a name is picked, and deletion follows the user's rights.
 */
#include "masters/frmWorkCats.h"

frmWorkCats::frmWorkCats() : NamedMaster("frmWorkCats")
{
    configure({
        .caption = QStringLiteral("Work Categories"),
        .table = QStringLiteral("WCats"),
        .keyColumn = QStringLiteral("CatID"),
        .keyBox = &cmbID,
        .descBox = &cmbName,
        .descName = "cmbName",
        .descCaption = QStringLiteral("&Name"),
        .descColumn = QStringLiteral("CatName"),
        .descBlank = QStringLiteral("Name can't be blank"),
        .duplicate = QStringLiteral("Category Name allready exists."),
        .fields = {
            {.box = txtDesc, .name = "txtDesc", .caption = QStringLiteral("&Description"),
             .column = QStringLiteral("Description"), .clearOnDescPick = true, .rows = 3,
             .flags = ui::MultiLine | ui::VScroll},
        },
        .deleteRule = DeleteRule::Rights,
    });
}
