/*
 * Base of the dialogs that act on rows of a works grid. It builds the Apply To frame, with
 * Selected Items checked by default. It reads the project and floor from the window in gCaller
 * when that window is a FloorForm. It also turns the grid's selection, or every row below the
 * titles, into a list of work IDs. Subclasses call buildApplyTo from their design and chosenWorks
 * when they act. rowsHost can be overridden so that the rows come from a grid other than
 * gCaller's.
 */
#include "works/ApplyToDialog.h"

#include "core/base/Numbers.h"
#include "core/globals.h"
#include "projects/FloorForm.h"
#include "works/WorksHost.h"

#include <algorithm>

namespace works {

ApplyToDialog::ApplyToDialog(const char* name) : Form(name) {}

void ApplyToDialog::buildApplyTo(int left, int top, int tab)
{
    // The two options are children of the frame, so their positions are relative to it; the tab
    // order runs tab, tab + 1, tab + 2.
    build({
        {Frame1, "Frame1", QStringLiteral("Apply To"), {left, top, 2300, 1000}, tab},
        {optSel, "optSel", QStringLiteral("&Selected Items"), {150, 270, 2000, 300}, tab + 1, ui::Checked, {}, &Frame1},
        {optAll, "optAll", QStringLiteral("&All Items"), {150, 620, 2000, 300}, tab + 2, 0, {}, &Frame1},
    });
}

void ApplyToDialog::Form_Activate()
{
    setBackColor(gBgColor);
    Frame1.setBackColor(gBgColor);
    optAll.setBackColor(gBgColor);
    optSel.setBackColor(gBgColor);
}

QString ApplyToDialog::callerProject() const
{
    // When gCaller is not a FloorForm the project is empty, so any query keyed on it finds
    // nothing.
    auto* f = dynamic_cast<projects::FloorForm*>(gCaller);
    return f ? f->projectBox().Text() : QString();
}

long ApplyToDialog::callerFloor() const
{
    auto* f = dynamic_cast<projects::FloorForm*>(gCaller);
    // When gCaller is not a FloorForm the floor is 0.
    return f ? base::toWhole(base::val(f->floorBox().Text())) : 0;
}

bool ApplyToDialog::callerFloorBlank() const
{
    auto* f = dynamic_cast<projects::FloorForm*>(gCaller);
    // A missing FloorForm counts as a blank floor, so callers that check this refuse instead of
    // acting on floor 0.
    return !f || f->floorBox().Text().isEmpty();
}

WorksGridHost* ApplyToDialog::rowsHost() const
{
    return dynamic_cast<WorksGridHost*>(gCaller);
}

std::vector<long> ApplyToDialog::chosenWorks() const
{
    std::vector<long> out;
    WorksGridHost* host = rowsHost();
    if (!host)
        return out;
    ui::FlexGrid& g = host->worksGrid();
    // Row and RowSel follow the direction the selection was dragged; with Row 7 and RowSel 3 the
    // range is rows 3 to 7.
    int first = std::min(g.Row(), g.RowSel());
    int last = std::max(g.Row(), g.RowSel());
    // All Items starts below the titles, not at the first row in view: rows scrolled
    // away are works of the floor too.
    if (optAll.Value()) {
        first = g.FixedRows();
        last = g.Rows() - 1;
    }
    // The range is clamped to below the fixed rows and within Rows(), and rows whose column 0 is
    // empty, such as the trailing blank row, give no ID.
    for (int r = std::max(first, g.FixedRows()); r <= last && r < g.Rows(); ++r)
        if (!g.TextMatrix(r, 0).isEmpty())
            out.push_back(base::toWhole(base::val(g.TextMatrix(r, 0))));
    return out;
}

} // namespace works
