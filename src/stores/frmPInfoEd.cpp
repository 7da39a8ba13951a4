/*
 * Sets up the dialog that edits one request row, with the same two figures and default balance as
 * the adding dialog; it writes the row back and closes, fills its lists once at load in query
 * order, keeps a typed quantity on look-up, and has no master button.
 */
#include "stores/frmPInfoEd.h"

using stores::MaterialLine;
using stores::Store;

frmPInfoEd::frmPInfoEd()
    : MaterialLine("frmPInfoEd",
                   {
                       .caption = QStringLiteral("Edit Material Info"),
                       .editsRow = true,
                       .listsAtLoad = true,
                       .keepsQuantity = true,
                       .masterButton = false,
                       .figures = {{&MaterialLine::lblQE, "lblQE", QStringLiteral("Qty &Estimated"), Store::Estimated},
                                   {&MaterialLine::lblQtyPre, "lblQtyPre", QStringLiteral("Qty &Previous"),
                                    Store::Requested}},
                   })
{
}
