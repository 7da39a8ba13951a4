/*
 * Configures the generic reprint window for receiving lists. The party is picked from the
 * Suppliers masters, and rows of "Purchase" are keyed by PurchaseID and filtered on SupplierID.
 * The print button opens "frmCrPRec", a Summary statement opens "frmCrAcPRec", and a delete asks
 * itemQuestion().
 */
#include "stores/frmRPRec.h"

frmRPRec::frmRPRec()
    : ReprintForm("frmRPRec", {
                                  .caption = QStringLiteral("Reprints -Receiving List"),
                                  .party = Party::Masters,
                                  .partyCaption = QStringLiteral("Supplier"),
                                  .partyTable = QStringLiteral("Suppliers"),
                                  .partyKey = QStringLiteral("SupplierID"),
                                  .numberCaption = QStringLiteral("No"),
                                  .table = QStringLiteral("Purchase"),
                                  .idColumn = QStringLiteral("PurchaseID"),
                                  .partyColumn = QStringLiteral("SupplierID"),
                                  .print = {QStringLiteral("&Receiving List"), QStringLiteral("frmCrPRec")},
                                  .statements = {{QStringLiteral("&Summary"), QStringLiteral("frmCrAcPRec"), false}},
                                  .deleteQuestion = itemQuestion(),
                              })
{
}
