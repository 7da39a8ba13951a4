/*
 * The Project Rate Analysis window per unit is a project viewer that builds CrMLescUnit over the
 * cmdML1esc command.
 */
#include "reports/frmCrMLescUnit.h"

#include "reports/EnvironmentReports.h"

frmCrMLescUnit::frmCrMLescUnit()
    : ProjectEnvironmentViewer("frmCrMLescUnit", {.caption = QStringLiteral("Project Rate Analysis")}, QStringLiteral("cmdML1esc"),
            &report::environment::CrMLescUnit)
{
}
