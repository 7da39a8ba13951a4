// The reports fed by the data environment's commands: the store statements of a
// project's materials, the rate analysis of a project's works (in total quantities, per
// unit, or one work on one floor) and the master rate analysis. Each reads the command's
// flattened table ("de1_cmdMS1"); the build-up printed is the one stored with the work.
#pragma once

#include "engine/ReportDefinition.h"

namespace report::environment {

ReportDefinition crMatStat();
ReportDefinition crReqPnd();
ReportDefinition crOrdOut();
ReportDefinition CrMLesc();
ReportDefinition CrMLescUnit();
ReportDefinition CrMLesc1Work();
ReportDefinition CrRaesc();

// The data-bound reports over a project's command: the estimate compared with the
// measurement book, the measurement book's costs, and the payment status.
ReportDefinition rptMcmp();
ReportDefinition rptLcmp();
ReportDefinition rptMLcmp();
ReportDefinition rptMLMB();
ReportDefinition rptPayStat1();
ReportDefinition rptPayStat2();
ReportDefinition rptPayStat3();

} // namespace report::environment
