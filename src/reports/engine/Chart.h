// The one chart adapter: every chart of the program (the pie of a rate build-up, the
// cost graphs, the charts inside report pages) is drawn from a chart table. Windows
// and layouts never call the chart library themselves.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

namespace report {

struct ChartTable {
    enum class Kind { Pie, Bar, Line };
    Kind kind = Kind::Bar;
    QString title;
    QStringList columns;                     // one series per column (a pie uses the first)
    QStringList labels;                      // one category per row
    std::vector<std::vector<double>> values; // values[row][column]

    bool operator==(const ChartTable&) const = default;
};

// Draws the chart into `rect` (in the painter's coordinates), laid out at `layout`
// pixels (a control's own size: its fonts and legend at their size on the screen) and
// scaled into rect. Without `layout` (a page in twips) it is laid out at a screen-like
// size of rect's proportions, so it keeps the same look at any zoom and on paper.
void drawChart(QPainter& painter, const QRectF& rect, const ChartTable& table, const QSizeF& layout = {});

} // namespace report
