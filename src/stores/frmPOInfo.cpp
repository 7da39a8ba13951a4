/*
 * Sets up the dialog that adds priced lines to the order, together with the three figures and
 * thirteen-cell layout it shares with the order's edit dialog, so that both write rows in the
 * order grid's columns. Its materials are the supplier's quoted ones unless its own list-all box
 * is checked; that box copies the order's box on each activation. The balance is requested less
 * ordered, as in the order grid.
 */
#include "stores/frmPOInfo.h"

#include "core/db/Recordset.h"
#include "core/globals.h"

using stores::LineCell;
using stores::MaterialLine;
using stores::Store;

namespace stores {

std::vector<LineFigure> orderFigures()
{
    // The requested figure reuses the lblQtyPre label under the name lblQtyReq.
    return {{&MaterialLine::lblQE, "lblQE", QStringLiteral("Qty &Estimated"), Store::Estimated},
            {&MaterialLine::lblQtyPre, "lblQtyReq", QStringLiteral("Qty &Requested"), Store::Requested},
            {&MaterialLine::lblQtyOrd, "lblQOrd", QStringLiteral("Qty &Ordered"), Store::Ordered}};
}

std::vector<LineCell> orderLayout()
{
    // Matches the order grid's columns, with the date at 8, rate 9, tax 10, amount 11 and
    // specification 12; the save dialog reads the cells by these numbers.
    return {LineCell::ID,      LineCell::Material, LineCell::Unit,     LineCell::Figure1, LineCell::Figure2,
            LineCell::Figure3, LineCell::Balance,  LineCell::Quantity, LineCell::Date,    LineCell::Rate,
            LineCell::Tax,     LineCell::Amount,   LineCell::Spec};
}

} // namespace stores

frmPOInfo::frmPOInfo()
    : MaterialLine("frmPOInfo", {
                                    .caption = QStringLiteral("Material Info"),
                                    .listInQueryOrder = true,
                                    .quotedOnly = true,
                                    .priced = true,
                                    .dated = true,
                                    .ratesNeedMasters = true,
                                    .figures = stores::orderFigures(),
                                    .layout = stores::orderLayout(),
                                    .plainCells = true,
                                    .balanceFrom = Store::Requested,
                                    .balanceLess = Store::Ordered,
                                })
{
    // Ticking or clearing the box refills the materials at once.
    chklst.Click = [this] { matFill(); };
}

void frmPOInfo::design()
{
    MaterialLine::design();
    build({{chklst, "chklst", QStringLiteral("List &all materials"), {3420, 1800, 2400, 315}, 10}});
}

// Every material when all are listed, whatever the category; else the supplier's
// quoted ones. The categories always follow the supplier.
void frmPOInfo::matFill()
{
    // When unchecked, the base listing by the supplier's quotes is kept.
    if (chklst.Value() != ui::vbChecked) {
        MaterialLine::matFill();
        return;
    }
    // When checked, every material is listed in rowid order rather than sorted as text.
    const QStringList names = db::texts(QStringLiteral("select [Desc] from [Materials] order by rowid"));
    txtDesc.Clear();
    txtDesc.AddItems(names);
}

void frmPOInfo::Form_Activate()
{
    // The base activation runs first, so its refill of the lists happens before the box is copied.
    MaterialLine::Form_Activate();
    chklst.setBackColor(gBgColor);
    // The value is copied only when the opener has a check box named chklst; otherwise this box
    // keeps its own value.
    auto* all = gCaller ? dynamic_cast<ui::CheckBox*>(gCaller->control(QStringLiteral("chklst"))) : nullptr;
    if (all)
        chklst.setValue(all->Value());
}
