/*
 * Sets up the dialog that edits one order row. It shares the order figures and the thirteen-cell
 * layout with the adding dialog, so the row it shows and writes back lines up with the order grid.
 * Its lists of quoted materials are filled once at load and kept sorted as text. Choosing another
 * material refreshes the figures but keeps the typed quantity, rate and tax.
 */
#include "stores/frmPOInfoEd.h"

#include "stores/frmPOInfo.h"

using stores::MaterialLine;
using stores::Store;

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
                                      .figures = stores::orderFigures(),
                                      .layout = stores::orderLayout(),
                                      .plainCells = true,
                                      .balanceFrom = Store::Requested,
                                      .balanceLess = Store::Ordered,
                                  })
{
}

void frmPOInfoEd::design()
{
    MaterialLine::design();
    // The specification typed here is limited to 240 characters.
    txtSpec.setMaxLength(240);
}
