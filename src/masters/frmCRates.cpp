/*
 * Sets up the contractor rate list on RateListForm: contractors as the party, works as the items,
 * and [CRates] holding each pair's ItemRate and LRate. Two boxes narrow the list, a work category
 * and a work type. Choosing a category refills the type box and then refreshes the grid through
 * the type handler. selection() turns the two boxes' texts into a condition on I.[TypeID], and the
 * type wins when both are set.
 */
#include "masters/frmCRates.h"

#include "core/KeyRoutines.h"
#include "core/globals.h"

frmCRates::frmCRates() : RateListForm("frmCRates")
{
    cmbCatID.Click = on(&frmCRates::cmbCatID_Click);
    cmbCatID.Change = on(&frmCRates::cmbCatID_Change);
    cmbCatID.KeyPress = on(&frmCRates::cmbCatID_KeyPress);
    cmbTypeID.Click = on(&frmCRates::cmbTypeID_Click);
    cmbTypeID.Change = on(&frmCRates::cmbTypeID_Change);
    cmbTypeID.KeyPress = on(&frmCRates::cmbTypeID_KeyPress);

    // Each filter pairs a label with its combo box and their names, in the order the boxes are
    // listed. Items are read from [Works] by WorkID, with the WorkName column as their
    // description.
    configure({
        .caption = QStringLiteral("Contract Rates"),
        .partyCaption = QStringLiteral("&Contractor ID"),
        .partyTable = QStringLiteral("Contractors"),
        .partyColumn = QStringLiteral("ContractorID"),
        .blankParty = QStringLiteral("Contractor ID can't be blank"),
        .handIn = &gPickContractor,
        .itemTable = QStringLiteral("Works"),
        .itemColumn = QStringLiteral("WorkID"),
        .nameColumn = QStringLiteral("WorkName"),
        .rateTable = QStringLiteral("CRates"),
        .firstFigure = QStringLiteral("ItemRate"),
        .secondFigure = QStringLiteral("LRate"),
        .format = QStringLiteral("ID|<Description |Item Rate|Labour Rate"),
        .filters = {{Label2, "Label2", QStringLiteral("&Category"), cmbCatID, "cmbCatID"},
                    {Label3, "Label3", QStringLiteral("Work &Type"), cmbTypeID, "cmbTypeID"}},
    });
}

void frmCRates::catFill()
{
    fillBox(cmbCatID, QStringLiteral("select [CatName] from [WCats]"));
}

void frmCRates::typeFill()
{
    // The category is matched by the name shown in its box, so the category ID is looked up inside
    // the query itself.
    fillBox(cmbTypeID,
            QStringLiteral("select [TypeName] from [Work Types] where [CatID] = "
                           "(select [CatID] from [WCats] where [CatName] = ?)"),
            {cmbCatID.Text()});
}

// For example, type "Plastering" gives a condition on that type alone, whatever category is shown.
// With only category "Masonry" set, the condition covers every type of that category. With both
// boxes empty, an empty Selection is returned.
RateListForm::Selection frmCRates::selection() const
{
    // a chosen type decides over the category
    const QString type = cmbTypeID.Text();
    if (!type.isEmpty())
        return {QStringLiteral("I.[TypeID] = (select [TypeID] from [Work Types] where [TypeName] = ?)"), {type}};
    const QString category = cmbCatID.Text();
    if (!category.isEmpty())
        return {QStringLiteral("I.[TypeID] in (select [TypeID] from [Work Types] where [CatID] = "
                               "(select [CatID] from [WCats] where [CatName] = ?))"),
                {category}};
    return {};
}

void frmCRates::cmbCatID_Click()
{
    grd.setCol(0);
    // typeFill empties the type box, so the type handler that follows refreshes the grid by the
    // category alone.
    typeFill();
    cmbTypeID_Click();
}

void frmCRates::cmbCatID_Change()
{
    // as the supplier list's category: the text of the category chosen a moment
    // ago lists nothing new
    if (matchEdit(cmbCatID) || (cmbCatID.Text() == listed(cmbCatID) && cmbTypeID.Text().isEmpty()))
        return;
    // Typing a category name that is neither a match in progress nor the one already listed acts
    // like choosing it.
    cmbCatID_Click();
}

void frmCRates::cmbCatID_KeyPress(int& key)
{
    comboMatch(key);
}

void frmCRates::cmbTypeID_Click()
{
    refill();
}

void frmCRates::cmbTypeID_Change()
{
    // Unlike the category box, this check does not look at another box, because refilling by type
    // does not change the category list.
    if (matchEdit(cmbTypeID) || cmbTypeID.Text() == listed(cmbTypeID))
        return;
    cmbTypeID_Click();
}

void frmCRates::cmbTypeID_KeyPress(int& key)
{
    comboMatch(key);
}
