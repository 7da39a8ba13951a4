/*
 * The Project Rate Analysis window is a project viewer that builds CrMLesc over the cmdML1esc
 * command.
 */
#include "reports/frmCrMLesc.h"

#include "reports/EnvironmentReports.h"

frmCrMLesc::frmCrMLesc()
    : ProjectEnvironmentViewer("frmCrMLesc", {.caption = QStringLiteral("Project Rate Analysis")}, QStringLiteral("cmdML1esc"),
            &report::environment::CrMLesc)
{
}
