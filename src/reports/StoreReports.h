// The store documents (a purchase request, a purchase order, a receiving list) and the
// store statements (orders and receptions by supplier, a project's receptions by
// material and by supplier).
#pragma once

#include "engine/ReportDefinition.h"

namespace report::stores
{

// A line's amount: the quantity at the rate with its tax in percent of the rate, unrounded.
QString lineAmount(const QString& table, const QString& rate);

ReportDefinition crPReq();
ReportDefinition crPO(); // Section1 for plain paper, the letterhead band for letterhead
ReportDefinition crPRec();
ReportDefinition crAcPO();
ReportDefinition crAcPRec();
ReportDefinition crAcPMat();
ReportDefinition crAcPSup();

} // namespace report::stores
