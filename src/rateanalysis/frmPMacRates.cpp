/*
 * Binds the project-rates window to machines: the PMachines list, its MID and Rate columns, and
 * the Machines master.
 */
#include "rateanalysis/frmPMacRates.h"

frmPMacRates::frmPMacRates()
    : ProjectRatesForm("frmPMacRates", {.kind = ResourceKind::Machine,
                                        .listTable = QStringLiteral("PMachines"),
                                        .itemColumn = QStringLiteral("MID"),
                                        .rateColumn = QStringLiteral("Rate"),
                                        .masterTable = QStringLiteral("Machines")})
{
}
