#include "stores/frmPRecInfoEd.h"

#include "stores/frmPRecInfo.h"

using accounts::MaterialLine;
using accounts::Store;

frmPRecInfoEd::frmPRecInfoEd()
    : MaterialLine("frmPRecInfoEd", {
                                        .caption = QStringLiteral("Edit Material Info"),
                                        .editsRow = true,
                                        .listsAtLoad = true,
                                        .keepsQuantity = true,
                                        .priced = true,
                                        .masterButton = false,
                                        .figures = accounts::receptionFigures(),
                                        .balanceFrom = Store::Requested,
                                        .balanceLess = Store::Received,
                                    })
{
}
