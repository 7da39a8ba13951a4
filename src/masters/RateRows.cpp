#include "masters/RateRows.h"

#include "core/base/Numbers.h"
#include "core/db/Value.h"
#include "core/globals.h"
#include "core/ui/FlexGrid.h"

void clearKeyedRows(ui::FlexGrid& grid)
{
    // From the bottom up, so that each removal moves only the rows kept below it.
    int removed = 0;
    for (int r = grid.Rows() - 1; r >= grid.FixedRows(); --r) {
        if (grid.TextMatrix(r, 0).isEmpty())
            continue;
        if (grid.Rows() - grid.FixedRows() > 1) {
            grid.RemoveItem(r);
        } else {
            for (int c = 0; c < grid.Cols(); ++c)
                grid.setTextMatrix(r, c, QString());
        }
        ++removed;
    }
    if (!gNewGrid)
        for (int i = 0; i < removed; ++i)
            grid.AddItem(QString(), grid.Rows() - 1);
}

QString figureText(const db::Value& v)
{
    return v.isNull() ? QString() : base::numText(v.toDouble());
}
