/*
 * Drives a FlexGrid as a user's mouse would. Each helper first checks through reach that the
 * grid's form is loaded and the grid is visible and enabled, then sends press, move, double-click
 * and release events at cell centres. Any event may close the form, so each later event is sent
 * only while stillThere holds. keyedRows reads the rows back for assertions.
 */
#include "support/ui/GridHelpers.h"

#include "support/ui/TestRuntime.h"

namespace ui {

namespace {

// The grid must be where a user can reach it; the point is the cell's middle.
QPoint reach(FlexGrid& g, int row, int col)
{
    FormBase* f = g.Parent();
    if (!f)
        TestRuntime::fail(QStringLiteral("Grid %1 belongs to no form").arg(g.Name()));
    // The form is loaded before the grid's visibility, size and cells are read.
    f->Load();
    if (!g.Visible() || !g.Enabled())
        TestRuntime::fail(QStringLiteral("%1 cannot be clicked: it is disabled or hidden").arg(g.Name()));
    // A negative row or column asks for no cell and gives the point 0,0. scrollGrid uses this to
    // check reachability only.
    if (row < 0 || col < 0)
        return QPoint(0, 0);
    if (row >= g.Rows() || col >= g.Cols())
        TestRuntime::fail(QStringLiteral("%1 has no cell (%2, %3)").arg(g.Name()).arg(row).arg(col));
    return g.cellCentre(row, col);
}

bool stillThere(const FlexGrid& g)
{
    return g.Parent() && g.Parent()->loaded();
}

} // namespace

void clickCell(FlexGrid& g, int row, int col, int button, int shift)
{
    const QPoint p = reach(g, row, col);
    // Any negative coordinate makes both -1, so (-1, 3) is sent as (-1, -1).
    if (row < 0 || col < 0)
        row = col = -1;
    g.userPress(row, col, button, shift, float(p.x()), float(p.y()));
    if (stillThere(g))
        g.userRelease(row, col, button, shift, float(p.x()), float(p.y()));
}

void dblClickCell(FlexGrid& g, int row, int col)
{
    clickCell(g, row, col);
    if (!stillThere(g))
        return;
    const QPoint p = reach(g, row, col);
    g.userDblClick(row, col, vbLeftButton, 0, float(p.x()), float(p.y()));
    if (stillThere(g))
        g.userRelease(row, col, vbLeftButton, 0, float(p.x()), float(p.y()));
}

void dragCells(FlexGrid& g, int fromRow, int fromCol, int toRow, int toCol)
{
    const QPoint a = reach(g, fromRow, fromCol);
    const QPoint b = reach(g, toRow, toCol);
    g.userPress(fromRow, fromCol, vbLeftButton, 0, float(a.x()), float(a.y()));
    if (stillThere(g))
        g.userMove(toRow, toCol, vbLeftButton, 0, float(b.x()), float(b.y()));
    if (stillThere(g))
        g.userRelease(toRow, toCol, vbLeftButton, 0, float(b.x()), float(b.y()));
}

void scrollGrid(FlexGrid& g, int topRow)
{
    reach(g, -1, -1);
    g.userScroll(topRow);
}

QStringList keyedRows(const FlexGrid& g)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        // Rows with an empty first column are skipped, and each kept row becomes its cells joined
        // by |, as in A|B|C.
        if (g.TextMatrix(r, 0).isEmpty())
            continue;
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c)
            cells << g.TextMatrix(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace ui
