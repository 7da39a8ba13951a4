// The contractors' and suppliers' rate lists, arranged by party or by item, and the
// lists of suppliers, contractors and clients.
#pragma once

#include "engine/ReportDefinition.h"

namespace report::lists
{

// The contract rates: each contractor's works with their type and category, or each
// work (under its category and type) with its contractors. A work whose type or
// category row is gone still prints.
report::ReportDefinition crCRates();
report::ReportDefinition crCRatesItemwise();
// The supplier rates with their tax: each supplier's materials, or each material's suppliers.
report::ReportDefinition crSRates();
report::ReportDefinition crSRatesItemwise();
report::ReportDefinition crSuppliers();
report::ReportDefinition crContractors();
report::ReportDefinition crClients();

} // namespace report::lists
