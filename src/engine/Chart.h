// The one chart adapter: every chart of the program (the pie of a rate build-up, the
// cost graphs, the charts inside report pages) is drawn from a chart table. Windows
// and layouts never call the chart library themselves.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPainter;

namespace report {

struct ChartTable {
    enum class Kind { Pie, Bar, Line };
    Kind kind = Kind::Bar;
    QString title;
    QStringList columns;                     // one series per column
    // A pie of one series draws one slice per row; a pie of several series draws one
    // pie per row, one slice per series.
    QStringList labels;                      // one category per row
    std::vector<std::vector<double>> values; // values[row][column]

    bool operator==(const ChartTable&) const = default;
};

// Draws the chart into `rect` (in the painter's coordinates), laid out at `layout`
// pixels (a control's own size: its fonts and legend at their size on the screen) and
// scaled into rect. Without `layout` (a page in twips) it is laid out at a screen-like
// size of rect's proportions, so it keeps the same look at any zoom and on paper.
void drawChart(QPainter& painter, const QRectF& rect, const ChartTable& table, const QSizeF& layout = {});

// The texts drawChart shows with the same rect and layout (title, axis and category
// labels, legend entries) as they are read: a label cut short ends in "...", the lines
// of a label broken between its words are joined by a blank, or after a hyphen by none.
QStringList chartTexts(const QRectF& rect, const ChartTable& table, const QSizeF& layout = {});

// The cell under a point of the chart drawChart draws with the same rect and layout:
// the bar or slice hit, as its column (series) and row (category), both from 0.
struct ChartCell {
    int column = -1;
    int row = -1;
    bool operator==(const ChartCell&) const = default;
};

// Where drawChart puts each bar and slice, worked out once for many points.
class ChartHits {
public:
    ChartHits(const QRectF& rect, const ChartTable& table, const QSizeF& layout = {});
    std::optional<ChartCell> at(const QPointF& point) const;

private:
    struct Bar { QRectF box; ChartCell cell; };
    struct Slice { QPointF centre; double radius, start, span; ChartCell cell; };
    QRectF rect_;
    QSizeF size_;
    std::vector<Bar> bars_;
    std::vector<Slice> slices_;
    friend struct ChartHitsBuilder;
};

inline std::optional<ChartCell> chartHit(const QRectF& rect, const ChartTable& table, const QPointF& point,
                                         const QSizeF& layout = {})
{
    return ChartHits(rect, table, layout).at(point);
}

} // namespace report
