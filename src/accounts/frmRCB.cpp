/*
 * Configures the shared reprint form for contract bills. These are rows of table CB keyed by CBID,
 * chosen by a work order rather than by a contractor, and printed through frmCrCB with one summary
 * statement.
 */
#include "accounts/frmRCB.h"

// Unlike the contractor-based reprints, this names no partyTable or partyKey. The Tenders party
// kind is left to supply the work orders matched against TenderID.
frmRCB::frmRCB()
    : ReprintForm("frmRCB", {
                                .caption = QStringLiteral("Reprints Contract Bills"),
                                .party = Party::Tenders,
                                .partyCaption = QStringLiteral("W Order"),
                                .numberCaption = QStringLiteral("Bill No"),
                                .table = QStringLiteral("CB"),
                                .idColumn = QStringLiteral("CBID"),
                                .numberColumn = QStringLiteral("billno"),
                                .partyColumn = QStringLiteral("TenderID"),
                                .print = {QStringLiteral("&Bill"), QStringLiteral("frmCrCB")},
                                .statements = {{QStringLiteral("&Summary"), QStringLiteral("frmCrAcCnt")}},
                                .deleteQuestion = billQuestion(),
                            })
{
}
