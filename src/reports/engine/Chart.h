// The one chart adapter: every chart of the program (the pie of a rate build-up, the
// cost graphs, the charts inside report pages) is drawn from a chart table. Windows
// and layouts never call the chart library themselves.
#pragma once

#include <QRectF>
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

// Draws the chart into `rect` (in the painter's coordinates).
void drawChart(QPainter& painter, const QRectF& rect, const ChartTable& table);

} // namespace report
