/*
 * Binds the project-rates window to materials: the PMaterials list, its MaterialID and Rate
 * columns, and the Materials master.
 */
#include "rateanalysis/frmPMatRates.h"

frmPMatRates::frmPMatRates()
    : ProjectRatesForm("frmPMatRates", {.kind = ResourceKind::Material,
                                        .listTable = QStringLiteral("PMaterials"),
                                        .itemColumn = QStringLiteral("MaterialID"),
                                        .rateColumn = QStringLiteral("Rate"),
                                        .masterTable = QStringLiteral("Materials")})
{
}
