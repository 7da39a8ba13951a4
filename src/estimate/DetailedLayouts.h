// The layouts that print a project's estimate line by line: the detailed estimates
// (every work with its measurement lines, floor by floor or work by work) and the
// schedules of bars of the steel work (bar-wise, member-wise and in summary).
#pragma once

#include "engine/ReportDefinition.h"

namespace estimate {

// The steel work whose lines the bar schedules of the floors make.
constexpr int kSteelWork = 35002;

// Floor by floor; `workName`: each work named by its short name instead of its description.
report::ReportDefinition crDetailed();
report::ReportDefinition crDetailedNS();
// Work by work, each work once with its serial in the project's work list, its floors under it.
report::ReportDefinition crDetailedW();
report::ReportDefinition crDetailedWNS();

report::ReportDefinition crAbstractSB(); // bar by bar
report::ReportDefinition crDetailedSB(); // concrete member by member, per floor
report::ReportDefinition crBriefSB();    // per bar under its category, its floors summed

} // namespace estimate
