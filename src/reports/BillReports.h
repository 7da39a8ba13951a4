// The bills (contract, sub-contract, additional) and the payment voucher as documents,
// and the statements of bills, of additional-bill items and of payments.
#pragma once

#include "engine/ReportDefinition.h"

namespace report::bills
{

ReportDefinition crCB();
ReportDefinition crSB();
ReportDefinition crAB();
ReportDefinition crPayments(); // its two further texts: "receiptText" and "signature"
ReportDefinition crAcCnt();
ReportDefinition crAcSCnt();
ReportDefinition crAcAB();
ReportDefinition crAcABQty();
ReportDefinition crAcPayments();

} // namespace report::bills
