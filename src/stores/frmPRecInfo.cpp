/*
 * Configures the reception's adding dialog on MaterialLine, which does the work; receptionFigures
 * is shared with the editing dialog, so both show the same three quantities.
 */
#include "stores/frmPRecInfo.h"

using stores::MaterialLine;
using stores::Store;

namespace stores {

// What a reception line shows of its material, the ordered quantity over every
// supplier of the project.
std::vector<LineFigure> receptionFigures()
{
    // Each entry pairs a label member and its name with a caption and the Store figure it shows;
    // only the ordered figure sets the last flag.
    return {{&MaterialLine::lblQE, "lblQE", QStringLiteral("Qty &Requested"), Store::Requested},
            {&MaterialLine::lblQtyOrd, "lblQtyOrd", QStringLiteral("Qty &Ordered"), Store::Ordered, true},
            {&MaterialLine::lblQtyPre, "lblQtyPre", QStringLiteral("Qty &Received"), Store::Received}};
}

} // namespace stores

frmPRecInfo::frmPRecInfo()
    : MaterialLine("frmPRecInfo", {
                                      .caption = QStringLiteral("Material Info"),
                                      .listInQueryOrder = true,
                                      .priced = true,
                                      .figures = stores::receptionFigures(),
                                      .balanceFrom = Store::Requested,
                                      .balanceLess = Store::Received,
                                  })
{
}
