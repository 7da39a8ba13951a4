/*
 * Configures the contract bill's save dialog as a BillSave that numbers bills in [CB] by CBID,
 * stores lines in [CB Details] with CBDate as the date column, prints through frmCrCB and takes
 * its lines from an open frmCB.
 */
#include "accounts/frmCBPaymentInfo.h"

#include "accounts/frmCB.h"

frmCBPaymentInfo::frmCBPaymentInfo()
    : BillSave("frmCBPaymentInfo",
               {
                   .numbering = {.table = QStringLiteral("CB"),
                                 .idColumn = QStringLiteral("CBID"),
                                 .viewer = QStringLiteral("frmCrCB"),
                                 .printCaption = QStringLiteral("&Bill"),
                                 .tenderParty = true},
                   .details = QStringLiteral("CB Details"),
                   .dateColumn = QStringLiteral("CBDate"),
                   .keepA = accounts::bcPrevious,
                   .keepB = accounts::bcBilling,
                   .owner = [] () -> accounts::BillForm* { return ui::existing<frmCB>(); },
               })
{
}
