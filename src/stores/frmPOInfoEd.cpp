#include "stores/frmPOInfoEd.h"

#include "stores/frmPOInfo.h"

using accounts::MaterialLine;
using accounts::Store;

frmPOInfoEd::frmPOInfoEd()
    : MaterialLine("frmPOInfoEd", {
                                      .caption = QStringLiteral("Edit Material Info"),
                                      .editsRow = true,
                                      .listsAtLoad = true,
                                      .sortedLists = true,
                                      .quotedOnly = true,
                                      .keepsQuantity = true,
                                      .priced = true,
                                      .dated = true,
                                      .keepsRate = true,
                                      .ratesNeedMasters = true,
                                      .masterButton = false,
                                      .figures = accounts::orderFigures(),
                                      .layout = accounts::orderLayout(),
                                      .plainCells = true,
                                      .balanceFrom = Store::Requested,
                                      .balanceLess = Store::Ordered,
                                  })
{
}

void frmPOInfoEd::design()
{
    MaterialLine::design();
    txtSpec.setMaxLength(240);
}
