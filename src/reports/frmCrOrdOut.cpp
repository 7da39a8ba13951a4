/*
 * The Order Outstanding window is a project viewer that builds crOrdOut over cmdReqPending1, with
 * frmRMS as its launcher.
 */
#include "reports/frmCrOrdOut.h"

#include "reports/EnvironmentReports.h"

frmCrOrdOut::frmCrOrdOut()
    : ProjectEnvironmentViewer("frmCrOrdOut", {.caption = QStringLiteral("Order Outstanding"), .launcher = QStringLiteral("frmRMS")}, QStringLiteral("cmdReqPending1"),
            &report::environment::crOrdOut)
{
}
