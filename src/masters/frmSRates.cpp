#include "masters/frmSRates.h"

#include "core/KeyRoutines.h"
#include "core/globals.h"

frmSRates::frmSRates() : RateListForm("frmSRates")
{
    cmbCategory.Click = on(&frmSRates::cmbCategory_Click);
    cmbCategory.Change = on(&frmSRates::cmbCategory_Change);
    cmbCategory.KeyPress = on(&frmSRates::cmbCategory_KeyPress);

    configure({
        .caption = QStringLiteral("Supplier Rates"),
        .partyCaption = QStringLiteral("&Supplier ID"),
        .partyTable = QStringLiteral("Suppliers"),
        .partyColumn = QStringLiteral("SupplierID"),
        .blankParty = QStringLiteral("Supplier ID can't be blank"),
        .handIn = &gPickSupplier,
        .itemTable = QStringLiteral("Materials"),
        .itemColumn = QStringLiteral("MaterialID"),
        .nameColumn = QStringLiteral("Desc"),
        .rateTable = QStringLiteral("SRates"),
        .firstFigure = QStringLiteral("Rate"),
        .secondFigure = QStringLiteral("Tax"),
        .format = QStringLiteral("ID|<Description |Rate|Tax"),
        .filters = {{Label2, "Label2", QStringLiteral("&Category"), cmbCategory, "cmbCategory"}},
    });
}

void frmSRates::catFill()
{
    // A material without a category, stored as NULL or as an empty text, is one entry.
    fillBox(cmbCategory, QStringLiteral("select distinct ifnull([Category], '') collate nocase from [Materials]"));
}

RateListForm::Selection frmSRates::selection() const
{
    const QString category = cmbCategory.Text();
    if (category.isEmpty())
        return {};
    return {QStringLiteral("I.[Category] = ?"), {category}};
}

void frmSRates::cmbCategory_Click()
{
    refill();
}

void frmSRates::cmbCategory_Change()
{
    // The list follows the category text, an emptied box listing every material;
    // the text of the category chosen a moment ago lists nothing new.
    if (matchEdit(cmbCategory) || cmbCategory.Text() == listed(cmbCategory))
        return;
    refill();
}

void frmSRates::cmbCategory_KeyPress(int& key)
{
    comboMatch(key);
}
