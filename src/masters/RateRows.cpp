#include "masters/RateRows.h"

#include "core/base/Numbers.h"
#include "core/db/Value.h"
#include "core/globals.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Runtime.h"

void clearKeyedRows(ui::FlexGrid& grid, int keyColumn)
{
    clearKeyedRows(grid, keyColumn, !gNewGrid);
}

void clearKeyedRows(ui::FlexGrid& grid, int keyColumn, bool refillRemoved)
{
    // The rows kept move up over the ones removed, in their order, and the grid is
    // cut below them: one removal however many rows go (removing them one by one
    // costs the view time for every row left).
    const int fixed = grid.FixedRows();
    const int cols = grid.Cols();
    int kept = fixed;
    int removed = 0;
    for (int r = fixed; r < grid.Rows(); ++r) {
        if (!grid.TextMatrix(r, keyColumn).isEmpty()) {
            ++removed;
            continue;
        }
        if (kept != r)
            for (int c = 0; c < cols; ++c)
                grid.setTextMatrix(kept, c, grid.TextMatrix(r, c));
        ++kept;
    }
    if (removed == 0)
        return;
    if (kept == fixed) {
        // the grid keeps one row below its titles
        for (int c = 0; c < cols; ++c)
            grid.setTextMatrix(kept, c, QString());
        ++kept;
    }
    grid.setRows(kept);
    if (refillRemoved)
        for (int i = 0; i < removed; ++i)
            grid.AddItem(QString(), grid.Rows() - 1);
}

QString figureText(const db::Value& v)
{
    return v.isNull() ? QString() : base::numText(v.toDouble());
}

bool deleteKeyedRow(ui::FlexGrid& grid, int keyColumn)
{
    const int r = grid.Row();
    if (grid.TextMatrix(r, keyColumn).isEmpty())
        return false;
    grid.RemoveItem(r);
    if (!gNewGrid)
        grid.AddItem(QString(), grid.Rows() - 1);
    ui::MsgBox(QStringLiteral("Deleted."));
    return true;
}

QString runningTotal(const ui::FlexGrid& grid, const QString& start)
{
    QString sum = start;
    for (int r = 1; r < grid.Rows(); ++r)
        sum = base::format00(base::val(sum) + base::val(grid.TextMatrix(r, grid.Cols() - 1)));
    return sum;
}
