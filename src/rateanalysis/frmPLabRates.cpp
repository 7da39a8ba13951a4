/*
 * Binds the project-rates window to labours: the PLabours list, its LabourID and Wage columns, and
 * the Labours master.
 */
#include "rateanalysis/frmPLabRates.h"

frmPLabRates::frmPLabRates()
    : ProjectRatesForm("frmPLabRates", {.kind = ResourceKind::Labour,
                                        .listTable = QStringLiteral("PLabours"),
                                        .itemColumn = QStringLiteral("LabourID"),
                                        .rateColumn = QStringLiteral("Wage"),
                                        .masterTable = QStringLiteral("Labours")})
{
}
