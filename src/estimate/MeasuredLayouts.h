// The layouts of the measurement book (the works measured under a project's contracts,
// at their contracts' rates), of the sub-contracted works with each contractor's share,
// of the measured works against the estimate's analysed rates, and of a tender's work
// order. Each prints in the estimate's page frame.
#pragma once

#include "engine/ReportDefinition.h"

namespace estimate {

// Measured works: the rate is the sixth formula field, which the window sets.
report::ReportDefinition crAbstractMB();  // per floor: each work with its contractor, rate and amount
report::ReportDefinition crAbstractWMB(); // per work: its floors under it, totalled
report::ReportDefinition crDetailedMB();  // per floor: each work with its dated measurement lines
report::ReportDefinition crDetailedWMB(); // per work, numbered from the project's list: its floors and lines
report::ReportDefinition crBriefMB();     // per floor: the amount of each work type
report::ReportDefinition crBriefWMB();    // the project's amount of each work type

// Sub-contracted works, each contractor's share at its item rate.
report::ReportDefinition crAbstractMBSub();
report::ReportDefinition crAbstractWMBSub();
report::ReportDefinition crDetailedMBSub();
report::ReportDefinition crDetailedWMBSub();

// Each measured work's contract rate against the estimate's analysed rate of the same work
// (a work without a contractor too), against its master work's rate, and against the
// estimate's rate of the same work on the same floor (the last two: works with a contractor).
report::ReportDefinition crAbstractWcmpRA();
report::ReportDefinition crAbstractWcmp();
report::ReportDefinition crAbstractWcmpEst();

// The works of a tender at the awarded contractor's accepted rates.
report::ReportDefinition crAbstractWNSWO();

} // namespace estimate
