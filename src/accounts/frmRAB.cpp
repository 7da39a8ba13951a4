/*
 * Sets up the reprint window for additional bills by configuring the shared reprint form. The
 * bills are rows of table AB, picked by a contractor from the Contractors master. Each bill prints
 * through frmCrAB, and the window offers two statements: contractorwise and itemwise.
 */
#include "accounts/frmRAB.h"

// Only option values are given here, and all behaviour comes from ReprintForm. The party is listed
// from Contractors keyed by ContractorID, and deleting asks the bill question.
frmRAB::frmRAB()
    : ReprintForm("frmRAB", {
                                .caption = QStringLiteral("Reprints Additional Bills"),
                                .party = Party::Masters,
                                .partyCaption = QStringLiteral("Contractor"),
                                .partyTable = QStringLiteral("Contractors"),
                                .partyKey = QStringLiteral("ContractorID"),
                                .numberCaption = QStringLiteral("Bill No"),
                                .table = QStringLiteral("AB"),
                                .idColumn = QStringLiteral("SBID"),
                                .numberColumn = QStringLiteral("BillNo"),
                                .partyColumn = QStringLiteral("ContractorID"),
                                .print = {QStringLiteral("&Bill"), QStringLiteral("frmCrAB")},
                                .statements = {{QStringLiteral("&Contractorwise"), QStringLiteral("frmCrAcAB"), false},
                                               {QStringLiteral("&Itemwise"), QStringLiteral("frmCrAcABQty"), false}},
                                .deleteQuestion = billQuestion(),
                            })
{
}
