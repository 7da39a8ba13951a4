/*
 * Adds one material line to a purchase order, as a MaterialLine that is priced and dated and shows
 * the estimated, requested and ordered quantities. The material list and categories come from the
 * supplier's nonzero quoted rates, unless the extra check box asks for every material. lineCells
 * gives the finished line as thirteen cells.
 */
#include "accounts/frmPOInfo.h"

#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"

using accounts::MaterialLine;
using accounts::Store;
using base::numText;
using base::val;

frmPOInfo::frmPOInfo()
    : MaterialLine("frmPOInfo",
                   {
                       .caption = QStringLiteral("Material Info"),
                       .listInQueryOrder = true,
                       .priced = true,
                       .dated = true,
                       .figures = {{&MaterialLine::lblQE, "lblQE", QStringLiteral("Qty &Estimated"), Store::Estimated},
                                   {&MaterialLine::lblQtyPre, "lblQtyPre", QStringLiteral("Qty &Requested"),
                                    Store::Requested},
                                   {&MaterialLine::lblQtyOrd, "lblQtyOrd", QStringLiteral("Qty &Ordered"),
                                    Store::Ordered}},
                       .balanceFrom = Store::Requested,
                       .balanceLess = Store::Ordered,
                   })
{
    // Ticking or clearing the box refills the material list at once.
    chklst.Click = [this] { matFill(); };
}

void frmPOInfo::design()
{
    MaterialLine::design();
    // The check box is added to the base's layout at tab index 10.
    build({{chklst, "chklst", QStringLiteral("List &all materials"), {3420, 1800, 2400, 315}, 10}});
}

// The supplier's quoted materials of the category, or every material when all are listed.
void frmPOInfo::matFill()
{
    const QString category = cmbCategory.Text();
    QStringList names;
    // There are three cases. The box ticked lists every material. Otherwise the list holds the
    // supplier's materials with a nonzero rate, narrowed to the chosen category when one is
    // chosen. Each case keeps the materials' row order.
    if (chklst.Value() == ui::vbChecked)
        names = db::texts(QStringLiteral("select [Desc] from [Materials] order by rowid"));
    else if (category.isEmpty())
        names = db::texts(QStringLiteral("select [Desc] from [Materials] where MaterialID in (select MaterialID "
                                         "from [SRates] where SupplierID = ? and Rate <> 0) order by rowid"),
                          {supplier()});
    else
        names = db::texts(QStringLiteral("select [Desc] from [Materials] where Category = ? and MaterialID in "
                                         "(select MaterialID from [SRates] where SupplierID = ? and Rate <> 0) "
                                         "order by rowid"),
                          {category, supplier()});
    txtDesc.Clear();
    txtDesc.AddItems(names);
}

// The categories always follow the supplier.
void frmPOInfo::catFill()
{
    // Categories are those of materials the supplier quotes at a nonzero rate, each listed once
    // and ordered by its first material's row.
    const QStringList categories = db::texts(
        QStringLiteral("select Category from [Materials] where Category is not null and MaterialID in (select "
                       "MaterialID from [SRates] where SupplierID = ? and Rate <> 0) group by Category "
                       "order by min(rowid)"),
        {supplier()});
    cmbCategory.Clear();
    cmbCategory.AddItems(categories);
}

void frmPOInfo::Form_Activate()
{
    MaterialLine::Form_Activate();
    // Rate and tax can be edited only with master rights.
    txtRate.setLocked(!gRightMasters);
    txtTax.setLocked(!gRightMasters);
    chklst.setBackColor(gBgColor);
    // The box copies the state of the caller's own control named chklst, when the caller has one
    // and it is a check box.
    auto* all = gCaller ? dynamic_cast<ui::CheckBox*>(gCaller->control(QStringLiteral("chklst"))) : nullptr;
    if (all)
        chklst.setValue(all->Value());
}

QStringList frmPOInfo::lineCells() const
{
    // The date cell is empty when the picker holds no date. Quantity, rate, tax and amount are
    // rewritten through val and numText, so typed text is stored as its value.
    const std::optional<QDate> date = dtpdod.Value();
    return {lblID.Caption(),
            txtDesc.Text(),
            lblUnit.Caption(),
            lblQE.Caption(),
            lblQtyPre.Caption(),
            lblQtyOrd.Caption(),
            lblBalance.Caption(),
            numText(val(txtQty.Text())),
            date ? db::formatShortDate(*date) : QString(),
            numText(val(txtRate.Text())),
            numText(val(txtTax.Text())),
            numText(val(lblAmount.Caption())),
            txtSpec.Text()};
}
