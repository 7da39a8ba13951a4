/*
 * Configures the generic reprint window for purchase orders. The party is picked from the
 * Suppliers masters by SupplierID, and rows of "PO" are keyed by POID and filtered on SupplierID.
 * The print button opens "frmCrPO", one Summary statement opens "frmCrAcPO", and a delete asks
 * itemQuestion().
 */
#include "stores/frmRPO.h"

frmRPO::frmRPO()
    : ReprintForm("frmRPO", {
                                .caption = QStringLiteral("Reprints - Purchase Order"),
                                .party = Party::Masters,
                                .partyCaption = QStringLiteral("Supplier"),
                                .partyTable = QStringLiteral("Suppliers"),
                                .partyKey = QStringLiteral("SupplierID"),
                                .numberCaption = QStringLiteral("No"),
                                .table = QStringLiteral("PO"),
                                .idColumn = QStringLiteral("POID"),
                                .partyColumn = QStringLiteral("SupplierID"),
                                .print = {QStringLiteral("&PO"), QStringLiteral("frmCrPO")},
                                .statements = {{QStringLiteral("&Summary"), QStringLiteral("frmCrAcPO"), false}},
                                .deleteQuestion = itemQuestion(),
                            })
{
}
