/*
 * Configures the reprint window for purchase requests from "PReq" by PReqID. It sets no party and
 * turns the period off, and its print button opens "frmCrPReq".
 */
#include "stores/frmRPReq.h"

frmRPReq::frmRPReq()
    : ReprintForm("frmRPReq", {
                                  .caption = QStringLiteral("Reprints - Purchase Requests"),
                                  .numberCaption = QStringLiteral("No"),
                                  .table = QStringLiteral("PReq"),
                                  .idColumn = QStringLiteral("PReqID"),
                                  .period = false,
                                  .print = {QStringLiteral("&Purchase Requests"), QStringLiteral("frmCrPReq")},
                                  .deleteQuestion = itemQuestion(),
                              })
{
}
