/*
 * Builds a criteria form from its design record. design lays out the project and chart lists and
 * fills the chart list with the design's kinds. The Graph button checks both choices when the
 * design asks for it, then opens the report window paired with the chosen kind, with this form set
 * as the caller.
 */
#include "reports/GraphCriteriaForm.h"

#include "core/KeyRoutines.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

using namespace ui;

GraphCriteriaForm::GraphCriteriaForm(const char* name, GraphCriteriaDesign design)
    : ReportCriteriaForm(name), design_(std::move(design))
{
    cmbChrtType.KeyPress = [](int& key) { comboMatch(key); };
    cmdGraph.Click = on(&GraphCriteriaForm::cmdGraph_Click);
}

void GraphCriteriaForm::design()
{
    setCaption(design_.caption);
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {150, 180, 1100, 255}, 0},
        {cmbProjectID, "cmbProjectID", {}, {1350, 150, 3300, 315}, 1, Sorted},
        {Label2, "Label2", QStringLiteral("&Chart"), {150, 600, 1100, 255}, 2},
        {cmbChrtType, "cmbChrtType", design_.firstKind, {1350, 570, 3300, 315}, 3, Sorted},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {2250, 1110, 1150, 390}, 4, Cancel},
        {cmdGraph, "cmdGraph", QStringLiteral("&Graph"), {3500, 1110, 1150, 390}, 5, Default},
    });
    cmbChrtType.AddItems(design_.kinds);
    setClientSize(4850, 1680);
}

void GraphCriteriaForm::Form_Activate()
{
    setBackColor(gBgColor);
}

void GraphCriteriaForm::cmdGraph_Click()
{
    // With checks off, an empty or unmatched kind goes straight to the lookup below and opens
    // nothing.
    if (design_.checks) {
        if (!projectChosen()) return;
        if (cmbChrtType.Text().isEmpty()) {
            MsgBox(QStringLiteral("Please select a chart type."));
            cmbChrtType.SetFocus();
            return;
        }
    }
    // gCaller is set before the lookup, so it changes even when no report matches.
    // GraphReportForm::openerProject reads the project back through it.
    gCaller = this;
    const QString kind = cmbChrtType.Text();
    for (const auto& [name, window] : design_.reports)
        if (name == kind) {
            openReport(window);
            return;
        }
}
