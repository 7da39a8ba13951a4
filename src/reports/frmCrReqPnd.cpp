/*
 * The Request Pending window is a project viewer that builds crReqPnd over cmdReqPending1, the
 * same command that frmCrOrdOut uses.
 */
#include "reports/frmCrReqPnd.h"

#include "reports/EnvironmentReports.h"

frmCrReqPnd::frmCrReqPnd()
    : ProjectEnvironmentViewer("frmCrReqPnd", {.caption = QStringLiteral("Request Pending"), .launcher = QStringLiteral("frmRMS")}, QStringLiteral("cmdReqPending1"),
            &report::environment::crReqPnd)
{
}
