// The report windows a launcher shows after executing their command for a project: the
// estimate compared with the measurement book, the measurement book's costs and the
// payment status.
#pragma once

#include "reports/EnvironmentViewer.h"

class rptMcmp : public LaunchedEnvironmentViewer
{
public:
    rptMcmp();
};

class rptLcmp : public LaunchedEnvironmentViewer
{
public:
    rptLcmp();
};

class rptMLcmp : public LaunchedEnvironmentViewer
{
public:
    rptMLcmp();
};

class rptMLMB : public LaunchedEnvironmentViewer
{
public:
    rptMLMB();
};

class rptPayStat1 : public LaunchedEnvironmentViewer
{
public:
    rptPayStat1();
};

class rptPayStat2 : public LaunchedEnvironmentViewer
{
public:
    rptPayStat2();
};

class rptPayStat3 : public LaunchedEnvironmentViewer
{
public:
    rptPayStat3();
};
