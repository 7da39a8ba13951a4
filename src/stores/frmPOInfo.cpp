#include "stores/frmPOInfo.h"

#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"

using accounts::MaterialLine;
using accounts::Store;
using base::numText;
using base::val;

namespace accounts {

std::vector<LineFigure> orderFigures()
{
    return {{&MaterialLine::lblQE, "lblQE", QStringLiteral("Qty &Estimated"), Store::Estimated},
            {&MaterialLine::lblQtyPre, "lblQtyReq", QStringLiteral("Qty &Requested"), Store::Requested},
            {&MaterialLine::lblQtyOrd, "lblQOrd", QStringLiteral("Qty &Ordered"), Store::Ordered}};
}

QStringList orderLineCells(const MaterialLine& line)
{
    const std::optional<QDate> date = line.dtpdod.Value();
    return {line.lblID.Caption(),
            line.txtDesc.Text(),
            line.lblUnit.Caption(),
            line.lblQE.Caption(),
            line.lblQtyPre.Caption(),
            line.lblQtyOrd.Caption(),
            line.lblBalance.Caption(),
            numText(val(line.txtQty.Text())),
            date ? db::formatShortDate(*date) : QString(),
            numText(val(line.txtRate.Text())),
            numText(val(line.txtTax.Text())),
            numText(val(line.lblAmount.Caption())),
            line.txtSpec.Text()};
}

} // namespace accounts

frmPOInfo::frmPOInfo()
    : MaterialLine("frmPOInfo", {
                                    .caption = QStringLiteral("Material Info"),
                                    .listInQueryOrder = true,
                                    .quotedOnly = true,
                                    .priced = true,
                                    .dated = true,
                                    .ratesNeedMasters = true,
                                    .figures = accounts::orderFigures(),
                                    .balanceFrom = Store::Requested,
                                    .balanceLess = Store::Ordered,
                                })
{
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
    if (chklst.Value() != ui::vbChecked) {
        MaterialLine::matFill();
        return;
    }
    const QStringList names = db::texts(QStringLiteral("select [Desc] from [Materials] order by rowid"));
    txtDesc.Clear();
    txtDesc.AddItems(names);
}

void frmPOInfo::Form_Activate()
{
    MaterialLine::Form_Activate();
    chklst.setBackColor(gBgColor);
    auto* all = gCaller ? dynamic_cast<ui::CheckBox*>(gCaller->control(QStringLiteral("chklst"))) : nullptr;
    if (all)
        chklst.setValue(all->Value());
}

QStringList frmPOInfo::lineCells() const
{
    return accounts::orderLineCells(*this);
}
