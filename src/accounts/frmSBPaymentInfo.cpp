/*
 * Configures the shared bill save dialog for sub-contract bills. Headers go to SB numbered by
 * SBID, lines go to SB Details, and the date goes in SBDate. The bill prints through frmCrSB, and
 * the frmSB window is the owner it saves from.
 */
#include "accounts/frmSBPaymentInfo.h"

#include "accounts/frmSB.h"

// keepA and keepB name the measured and balance columns of the owner's grid.
frmSBPaymentInfo::frmSBPaymentInfo()
    : BillSave("frmSBPaymentInfo",
               {
                   .numbering = {.table = QStringLiteral("SB"),
                                 .idColumn = QStringLiteral("SBID"),
                                 .viewer = QStringLiteral("frmCrSB"),
                                 .printCaption = QStringLiteral("&Bill"),
                                 .tenderParty = false},
                   .details = QStringLiteral("SB Details"),
                   .dateColumn = QStringLiteral("SBDate"),
                   .keepA = accounts::bcMeasured,
                   .keepB = accounts::bcBalance,
                   .owner = [] () -> accounts::BillForm* { return ui::existing<frmSB>(); },
               })
{
}
