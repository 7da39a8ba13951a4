/*
 * Configures the shared reprint form for sub-contract bills. These are rows of table SB keyed by
 * SBID, chosen by a contractor from the Contractors master, and printed through frmCrSB with one
 * summary statement.
 */
#include "accounts/frmRSB.h"

// The contractor settings here match frmRAB's exactly. Only the table, the number column's
// spelling, the viewer and the statements differ, so a change to the contractor lookup concerns
// both windows.
frmRSB::frmRSB()
    : ReprintForm("frmRSB", {
                                .caption = QStringLiteral("Reprints SubContract Bills"),
                                .party = Party::Masters,
                                .partyCaption = QStringLiteral("Contractor"),
                                .partyTable = QStringLiteral("Contractors"),
                                .partyKey = QStringLiteral("ContractorID"),
                                .numberCaption = QStringLiteral("Bill No"),
                                .table = QStringLiteral("SB"),
                                .idColumn = QStringLiteral("SBID"),
                                .numberColumn = QStringLiteral("billno"),
                                .partyColumn = QStringLiteral("ContractorID"),
                                .print = {QStringLiteral("&Bill"), QStringLiteral("frmCrSB")},
                                .statements = {{QStringLiteral("&Summary"), QStringLiteral("frmCrAcSCnt"), false}},
                                .deleteQuestion = billQuestion(),
                            })
{
}
