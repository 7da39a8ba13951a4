/*
 * The Material Statement window is a project viewer that builds crMatStat over cmdMS1, with frmRMS
 * as its launcher.
 */
#include "reports/frmCrMS1.h"

#include "reports/EnvironmentReports.h"

frmCrMS1::frmCrMS1()
    : ProjectEnvironmentViewer("frmCrMS1", {.caption = QStringLiteral("Material Statement"), .launcher = QStringLiteral("frmRMS")}, QStringLiteral("cmdMS1"),
            &report::environment::crMatStat)
{
}
