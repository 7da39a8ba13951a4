/*
 * Sets up the dialog that adds request lines showing the estimated and previously requested
 * figures; everything else keeps the kind's defaults, so the lists are refilled at every
 * activation, the balance is estimated less requested, and a master button is shown.
 */
#include "stores/frmPInfo.h"

using stores::MaterialLine;
using stores::Store;

frmPInfo::frmPInfo()
    : MaterialLine("frmPInfo",
                   {
                       .caption = QStringLiteral("Material Info"),
                       .figures = {{&MaterialLine::lblQE, "lblQE", QStringLiteral("Qty &Estimated"), Store::Estimated},
                                   {&MaterialLine::lblQtyPre, "lblQtyPre", QStringLiteral("Qty &Previous"),
                                    Store::Requested}},
                   })
{
}
