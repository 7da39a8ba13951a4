/*
 * Builds the project report windows. Each constructor hands LaunchedEnvironmentViewer four things:
 * a window name, a caption, the launcher command the window answers, and the report::environment
 * function that builds its report definition. The comparison and cost windows also pass a title
 * prefix ending in "FOR ". The three payment-status windows pass none and share one caption.
 */
#include "reports/BoundReportWindows.h"

#include "reports/EnvironmentReports.h"

namespace env = report::environment;

rptMcmp::rptMcmp()
    : LaunchedEnvironmentViewer("rptMcmp", QStringLiteral("Material Comparison"), QStringLiteral("cmdMcmp"), &env::rptMcmp,
                                QStringLiteral("MATERIAL COMPARISON FOR "))
{
}

rptLcmp::rptLcmp()
    : LaunchedEnvironmentViewer("rptLcmp", QStringLiteral("Labour Comparison"), QStringLiteral("cmdLcmp"), &env::rptLcmp,
                                QStringLiteral("LABOUR COMPARISON FOR "))
{
}

rptMLcmp::rptMLcmp()
    : LaunchedEnvironmentViewer("rptMLcmp", QStringLiteral("Material & Labour Comparison"), QStringLiteral("cmdMLcmp"),
                                &env::rptMLcmp, QStringLiteral("MATERIAL AND LABOUR COMPARISON FOR "))
{
}

// Its command name ends in 1, so it does not follow the cmd-plus-suffix pattern of the three
// windows above.
rptMLMB::rptMLMB()
    : LaunchedEnvironmentViewer("rptMLMB", QStringLiteral("Material & Labour Costs"), QStringLiteral("cmdMLMB1"),
                                &env::rptMLMB, QStringLiteral("MATERIAL AND LABOUR COST FOR "))
{
}

// The payment-status reports print the title of their layout.
rptPayStat1::rptPayStat1()
    : LaunchedEnvironmentViewer("rptPayStat1", QStringLiteral("Paymet Status"), QStringLiteral("cmdStat1_Grouping"),
                                &env::rptPayStat1)
{
}

// Differs from rptPayStat1 only in name, command and definition.
rptPayStat2::rptPayStat2()
    : LaunchedEnvironmentViewer("rptPayStat2", QStringLiteral("Paymet Status"), QStringLiteral("cmdStat2_Grouping"),
                                &env::rptPayStat2)
{
}

rptPayStat3::rptPayStat3()
    : LaunchedEnvironmentViewer("rptPayStat3", QStringLiteral("Paymet Status"), QStringLiteral("cmdStat3_Grouping"),
                                &env::rptPayStat3)
{
}
