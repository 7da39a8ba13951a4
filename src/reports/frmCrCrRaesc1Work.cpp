/*
 * The Rate Analysis window for one work builds CrRaesc over cmdRAesc_Grouping. Its chosen override
 * narrows the report to the work picked in the caller's cmbWorks combo box.
 */
#include "reports/frmCrCrRaesc1Work.h"

#include "core/globals.h"
#include "core/ui/ComboBox.h"
#include "reports/EnvironmentReports.h"

frmCrCrRaesc1Work::frmCrCrRaesc1Work()
    : EnvironmentViewer("frmCrCrRaesc1Work", {.caption = QStringLiteral("Rate Analysis")}, QStringLiteral("cmdRAesc_Grouping"),
            &report::environment::CrRaesc)
{
}

// The work of the entry selected in the opener's works list; with none, no line.
EnvironmentViewer::Chosen frmCrCrRaesc1Work::chosen() const
{
    Chosen c;
    const ui::FormBase* opener = gCaller;
    // A caller that is null, or a cmbWorks control that is not a ComboBox, leaves works null.
    auto* works = opener ? dynamic_cast<ui::ComboBox*>(opener->control(QStringLiteral("cmbWorks"))) : nullptr;
    // With no usable list or no selected entry (index below zero), the result is marked none
    // instead of reading ItemData.
    if (!works || works->ListIndex() < 0) {
        c.none = true;
        return c;
    }
    // The item data stored at the selected index becomes the WorkID value.
    choose(c, QStringLiteral("WorkID"), db::Value(works->ItemData(works->ListIndex())));
    return c;
}
