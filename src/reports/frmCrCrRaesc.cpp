/*
 * The Rate Analysis window builds CrRaesc over the cmdRAesc_Grouping command and sets only its
 * caption.
 */
#include "reports/frmCrCrRaesc.h"

#include "reports/EnvironmentReports.h"

frmCrCrRaesc::frmCrCrRaesc()
    : EnvironmentViewer("frmCrCrRaesc", {.caption = QStringLiteral("Rate Analysis")}, QStringLiteral("cmdRAesc_Grouping"),
            &report::environment::CrRaesc)
{
}
