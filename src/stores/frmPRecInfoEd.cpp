/*
 * Configures the reception's editing dialog on MaterialLine with the same figures and balance as
 * the adding one; it differs by setting editsRow, listsAtLoad and keepsQuantity and by clearing
 * masterButton.
 */
#include "stores/frmPRecInfoEd.h"

#include "stores/frmPRecInfo.h"

using stores::MaterialLine;
using stores::Store;

frmPRecInfoEd::frmPRecInfoEd()
    : MaterialLine("frmPRecInfoEd", {
                                        .caption = QStringLiteral("Edit Material Info"),
                                        .editsRow = true,
                                        .listsAtLoad = true,
                                        .keepsQuantity = true,
                                        .priced = true,
                                        .masterButton = false,
                                        .figures = stores::receptionFigures(),
                                        .balanceFrom = Store::Requested,
                                        .balanceLess = Store::Received,
                                    })
{
}
