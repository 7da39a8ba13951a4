// The layouts of the estimate reports. Every layout reads the nine tables of a
// project's estimate (client and engineer optional) and prices a work with its sixth
// formula field, the rate, which the report window sets; a work's amount is its
// quantity times that rate.
#pragma once

#include "reports/engine/ReportDefinition.h"

namespace estimate {

// The abstract family: priced per floor, a bill of quantities per floor (quantities,
// empty rate and amount columns), one per work (each work once, its floors summed), and
// priced per work (each work once per rate it has, its floors at that rate summed).
enum class AbstractKind { Priced, TenderFloors, TenderWorks, PricedWorks };
// `workName`: each work is named by its short name, otherwise by its description in the estimate.
report::ReportDefinition abstractLayout(AbstractKind kind, bool workName);

report::ReportDefinition crAbstract();
report::ReportDefinition crAbstractTD();
report::ReportDefinition crAbstractW();
report::ReportDefinition crAbstractWTD();
report::ReportDefinition crAbstractWNS();
report::ReportDefinition crAbstractNS();
report::ReportDefinition crAbstractTDNS();
report::ReportDefinition crAbstractWTDNS();
// Per floor, each work type's amount under its category, the floor and project totals.
report::ReportDefinition crBrief();
// The project's amount per work type under its category, and its total.
report::ReportDefinition crBriefW();

// The tables and links every estimate layout reads.
void estimateTables(report::ReportDefinition& d);

} // namespace estimate
