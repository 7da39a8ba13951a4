/*
 * The Project Rate Analysis window for one work builds CrMLesc1Work over cmdML1esc. It uses the
 * plain EnvironmentViewer base and chooses the project, floor and work itself through chosen.
 */
#include "reports/frmCrMLesc1Work.h"

#include "reports/EnvironmentReports.h"
#include "reports/ViewerSelection.h"

frmCrMLesc1Work::frmCrMLesc1Work()
    : EnvironmentViewer("frmCrMLesc1Work", {.caption = QStringLiteral("Project Rate Analysis")}, QStringLiteral("cmdML1esc"),
            &report::environment::CrMLesc1Work)
{
}

// The opener's project, floor and work.
EnvironmentViewer::Chosen frmCrMLesc1Work::chosen() const
{
    Chosen c;
    // The project id is passed as a text value, while the floor and work ids are read as numbers
    // from lblSID and lblWorkID.
    choose(c, QStringLiteral("ProjectID"), report::textValue(openerText(QStringLiteral("lblPID"))));
    choose(c, QStringLiteral("cmdML2esc-cmdML3esc-cmdML4esc-SectionID"), openerNumber(QStringLiteral("lblSID")));
    choose(c, QStringLiteral("cmdML2esc-cmdML3esc-WorkID"), openerNumber(QStringLiteral("lblWorkID")));
    return c;
}
