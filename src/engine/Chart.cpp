#include "engine/Chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QPieSlice>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// The chart library shades a pie's slices from one colour, so neighbouring slices (and
// the first, nearly white) are hard to tell apart: each slice takes its own colour.
void colourSlices(QPieSeries& series)
{
    static const QColor palette[] = {
        QColor(0x20, 0x9f, 0xdf), QColor(0x99, 0xca, 0x53), QColor(0xf6, 0xa6, 0x25), QColor(0x6d, 0x5f, 0xd5),
        QColor(0xbf, 0x59, 0x3e), QColor(0x2b, 0x8a, 0x7e), QColor(0xd9, 0x4f, 0x8a), QColor(0x8c, 0x6d, 0x31),
        QColor(0x5b, 0x7d, 0xb1), QColor(0xa3, 0xa3, 0x3a), QColor(0xe0, 0x7b, 0x39), QColor(0x7f, 0x7f, 0x7f),
    };
    const QList<QPieSlice*> slices = series.slices();
    for (int i = 0; i < slices.size(); ++i) {
        slices[i]->setBrush(palette[size_t(i) % std::size(palette)]);
        slices[i]->setPen(QPen(Qt::white, 1));
    }
}

struct LegendEntry {
    QString label;
    QPen pen;
    QBrush brush;
};

// A legend of many entries (a pie's slices, the series of a bar chart of one row), laid
// out here rather than by the chart library, whose legend keeps
// one entry to a line and drops what falls below the chart: the entries run down
// columns at the right, as many columns as the height needs, each a marker in the
// slice's colour and its label. Returns the width it takes.
double addColumnLegend(QGraphicsScene& scene, const std::vector<LegendEntry>& slices, const QLegend& legend,
                       const QSizeF& size, bool small)
{
    if (slices.empty()) return 0;
    const QFont font = legend.font();
    const QFontMetricsF fm(font);
    const double line = fm.height();
    const double pitch = small ? line : std::round(line * 1.3);
    const double marker = std::round(line * 0.6);
    const double gap = std::round(line * 0.3);
    const int count = int(slices.size());
    const int perColumn = std::max(1, int(size.height() / pitch));
    const int columns = (count + perColumn - 1) / perColumn;
    const int rows = (count + columns - 1) / columns;
    // long labels are cut short rather than crowd out the pie
    const double most = std::max(line, size.width() / 2 / columns - marker - 3 * gap);
    double labelWidth = 0;
    for (const LegendEntry& s : slices) labelWidth = std::max(labelWidth, fm.horizontalAdvance(s.label));
    labelWidth = std::min(labelWidth, most);
    // each column starts clear of what is left of it; the last ends clear of the edge
    const double columnWidth = 2 * gap + marker + gap + labelWidth;
    const double width = columns * columnWidth + gap;
    const double left = size.width() - width + 2 * gap;
    const double top = std::max(0.0, (size.height() - rows * pitch) / 2);
    for (int i = 0; i < count; ++i) {
        const LegendEntry& s = slices[i];
        const double x = left + (i / rows) * columnWidth;
        const double y = top + (i % rows) * pitch;
        scene.addRect(QRectF(x, y + (pitch - marker) / 2, marker, marker), s.pen, s.brush);
        auto* label = scene.addSimpleText(fm.elidedText(s.label, Qt::ElideRight, labelWidth), font);
        label->setBrush(legend.labelColor());
        label->setPos(x + marker + gap, y + (pitch - line) / 2);
    }
    return width;
}

} // namespace

namespace {

double valueAt(const ChartTable& table, int row, int column)
{
    // an empty cell (NaN: a sum over no rows) draws as nothing
    const auto& r = table.values[row];
    return column < int(r.size()) && std::isfinite(r[column]) ? r[column] : 0.0;
}

QString rowLabel(const ChartTable& table, int row)
{
    return row < table.labels.size() ? table.labels[row] : QString::number(row + 1);
}

// A chart laid out in a scene of its own, at the size drawChart lays it out; the
// drawing and the hit test both work on it, so a click finds what was drawn.
struct ChartScene {
    QGraphicsScene scene;
    QSizeF size;
    QChart* chart = nullptr;
    std::vector<std::pair<QAbstractSeries*, int>> pies; // each pie with its row (-1: the rows' pie)
    std::vector<std::vector<int>> sliceCells;           // per pie: the row or column of each slice
    QBarSeries* bars = nullptr;
    QBarCategoryAxis* categories = nullptr;
};

// The axis cuts a category's label short ("Material R...") where it is wider than the
// axis gives it room for: such a label is broken between its words into lines as wide as
// the cut one, so that it is read whole. Returns whether any label was broken.
bool wrapCutCategories(const QGraphicsScene& scene, QBarCategoryAxis& axis)
{
    const QFontMetricsF fm(axis.labelsFont());
    QStringList labels = axis.categories();
    bool wrapped = false;
    for (const QGraphicsItem* item : scene.items()) {
        auto* t = dynamic_cast<const QGraphicsTextItem*>(item);
        if (!t || !t->isVisible()) continue;
        const QString shown = t->toPlainText();
        if (!shown.endsWith(QLatin1String("..."))) continue;
        const QString head = shown.chopped(3);
        const double room = fm.horizontalAdvance(shown);
        for (QString& label : labels) {
            if (!label.startsWith(head) || label.contains(QLatin1String("<br>"))) continue;
            // a line may end after a blank or after a hyphen ("Distribution-")
            QStringList parts;
            for (const QString& word : label.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                qsizetype from = 0;
                for (qsizetype h = word.indexOf(QLatin1Char('-')); h >= 0 && h + 1 < word.size();
                     h = word.indexOf(QLatin1Char('-'), from)) {
                    parts << word.mid(from, h + 1 - from);
                    from = h + 1;
                }
                parts << word.mid(from) + QLatin1Char(' ');
            }
            QStringList lines{QString()};
            for (const QString& part : parts) {
                const QString longer = lines.back() + part;
                if (lines.back().isEmpty() || fm.horizontalAdvance(longer.trimmed()) <= room) lines.back() = longer;
                else lines << part;
            }
            if (lines.size() < 2) continue; // one word: nowhere to break it
            for (QString& line : lines) line = line.trimmed().toHtmlEscaped();
            label = lines.join(QStringLiteral("<br>"));
            wrapped = true;
        }
    }
    if (wrapped) axis.setCategories(labels);
    return wrapped;
}

// Places the pies of several series in a grid over the plot area, each with its row's label below.
void layOutPies(ChartScene& s, const ChartTable& table)
{
    const QRectF plot = s.chart->plotArea();
    const int n = int(s.pies.size());
    if (n == 0 || s.pies[0].second < 0 || plot.isEmpty()) return;
    const QFont font = s.chart->legend()->font();
    const double line = QFontMetricsF(font).height();
    int across = 1;
    double best = 0;
    for (int c = 1; c <= n; ++c) {
        const int down = (n + c - 1) / c;
        const double radius = std::min(plot.width() / c, plot.height() / down - line) / 2;
        if (radius > best) { best = radius; across = c; }
    }
    const int down = (n + across - 1) / across;
    const double cellW = plot.width() / across, cellH = plot.height() / down;
    const double radius = std::max(1.0, std::min(cellW, cellH - line) / 2 * 0.9);
    for (int i = 0; i < n; ++i) {
        auto* pie = static_cast<QPieSeries*>(s.pies[i].first);
        const double cx = (i % across + 0.5) * cellW;
        const double cy = (i / across) * cellH + (cellH - line) / 2;
        pie->setHorizontalPosition(cx / plot.width());
        pie->setVerticalPosition(cy / plot.height());
        pie->setPieSize(radius / (std::min(plot.width(), plot.height()) / 2));
        const QString text = rowLabel(table, s.pies[i].second);
        const QFontMetricsF fm(font);
        auto* label = s.scene.addSimpleText(fm.elidedText(text, Qt::ElideRight, cellW), font);
        label->setBrush(s.chart->legend()->labelColor());
        const double w = std::min(cellW, fm.horizontalAdvance(text));
        label->setPos(plot.left() + cx - w / 2, plot.top() + cy + radius + 2);
    }
}

void buildChart(ChartScene& s, const QRectF& rect, const ChartTable& table, const QSizeF& layout)
{
    QSizeF size = layout;
    const bool small = !size.isEmpty() && size.height() < 240;
    if (size.isEmpty()) {
        const double scale = std::max(rect.width() / 640.0, rect.height() / 480.0);
        size = QSizeF(rect.width() / scale, rect.height() / scale);
    }
    s.size = size;

    auto* chart = s.chart = new QChart;
    chart->setTitle(table.title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundVisible(false);
    chart->legend()->setVisible(table.kind != ChartTable::Kind::Pie && table.columns.size() > 1);
    chart->legend()->setAlignment(Qt::AlignBottom);
    if (small) {
        // a chart the size of a few lines of text: no room is given to margins, so the
        // legend keeps a line to each entry
        chart->setMargins(QMargins());
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        chart->legend()->setContentsMargins(0, 0, 0, 0);
        chart->legend()->layout()->setContentsMargins(0, 0, 0, 0);
        if (auto* lines = dynamic_cast<QGraphicsLinearLayout*>(chart->legend()->layout()))
            lines->setSpacing(0);
    }

    const int rows = int(table.values.size());
    QPieSeries* legendPie = nullptr;
    if (table.kind == ChartTable::Kind::Pie) {
        if (table.columns.size() <= 1) {
            // one series: a slice per row
            auto* series = legendPie = new QPieSeries;
            std::vector<int> cells;
            for (int r = 0; r < rows; ++r) {
                const double v = valueAt(table, r, 0);
                if (v <= 0) continue;
                series->append(rowLabel(table, r), v);
                cells.push_back(r);
            }
            chart->addSeries(series);
            colourSlices(*series);
            s.pies.push_back({series, -1});
            s.sliceCells.push_back(std::move(cells));
        } else {
            // several series: a pie per row, a slice per series, alike in colour
            for (int r = 0; r < rows; ++r) {
                auto* series = new QPieSeries;
                std::vector<int> cells;
                for (int c = 0; c < int(table.columns.size()); ++c) {
                    series->append(table.columns[c], std::max(0.0, valueAt(table, r, c)));
                    cells.push_back(c);
                }
                chart->addSeries(series);
                colourSlices(*series);
                if (!legendPie)
                    legendPie = series;
                s.pies.push_back({series, r});
                s.sliceCells.push_back(std::move(cells));
            }
        }
    } else {
        const int cols = std::max<int>(1, int(table.columns.size()));
        double top = 0, bottom = 0;
        for (auto& row : table.values)
            for (double v : row) { top = std::max(top, v); bottom = std::min(bottom, v); }
        auto* axisX = new QBarCategoryAxis;
        for (int r = 0; r < rows; ++r) axisX->append(rowLabel(table, r));
        auto* axisY = new QValueAxis;
        axisY->setRange(bottom, top > bottom ? top * 1.05 : bottom + 1);
        axisY->applyNiceNumbers();
        chart->addAxis(axisX, Qt::AlignBottom);
        chart->addAxis(axisY, Qt::AlignLeft);
        if (table.kind == ChartTable::Kind::Bar) {
            auto* series = s.bars = new QBarSeries;
            for (int c = 0; c < cols; ++c) {
                auto* set = new QBarSet(c < table.columns.size() ? table.columns[c] : QString());
                for (int r = 0; r < rows; ++r) *set << valueAt(table, r, c);
                series->append(set);
            }
            chart->addSeries(series);
            series->attachAxis(axisX);
            series->attachAxis(axisY);
        } else {
            for (int c = 0; c < cols; ++c) {
                auto* series = new QLineSeries;
                series->setName(c < table.columns.size() ? table.columns[c] : QString());
                for (int r = 0; r < rows; ++r) series->append(r + 0.5, valueAt(table, r, c));
                chart->addSeries(series);
                auto* axisLine = new QValueAxis;
                axisLine->setRange(0, std::max(1, rows));
                axisLine->setVisible(false);
                chart->addAxis(axisLine, Qt::AlignTop);
                series->attachAxis(axisLine);
                series->attachAxis(axisY);
            }
        }
    }

    s.scene.addItem(chart); // the scene owns the chart from here
    s.categories = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    // a pie's entries, and the series of a bar chart of one data row (often many), run
    // down columns at the right
    std::vector<LegendEntry> entries;
    if (legendPie)
        for (const QPieSlice* slice : legendPie->slices()) entries.push_back({slice->label(), slice->pen(), slice->brush()});
    else if (s.bars && rows == 1 && table.columns.size() > 1) {
        chart->legend()->setVisible(false);
        s.bars->setBarWidth(0.9);
        for (const QBarSet* set : s.bars->barSets()) entries.push_back({set->label(), set->pen(), set->brush()});
    }
    const double legendWidth = addColumnLegend(s.scene, entries, *chart->legend(), size, small);
    chart->setGeometry(QRectF(0, 0, size.width() - legendWidth, size.height()));
    if (chart->layout()) chart->layout()->activate();
    if (s.categories && wrapCutCategories(s.scene, *s.categories) && chart->layout()) {
        chart->layout()->invalidate();
        chart->layout()->activate();
    }
    layOutPies(s, table);
    s.scene.setSceneRect(QRectF(QPointF(0, 0), size));
}

} // namespace

void drawChart(QPainter& painter, const QRectF& rect, const ChartTable& table, const QSizeF& layout)
{
    if (rect.isEmpty()) return;
    ChartScene s;
    buildChart(s, rect, table, layout);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    s.scene.render(&painter, rect, QRectF(QPointF(0, 0), s.size));
    painter.restore();
}

QStringList chartTexts(const QRectF& rect, const ChartTable& table, const QSizeF& layout)
{
    QStringList out;
    if (rect.isEmpty()) return out;
    ChartScene s;
    buildChart(s, rect, table, layout);
    for (const QGraphicsItem* item : s.scene.items(Qt::AscendingOrder)) {
        if (!item->isVisible()) continue;
        QString text;
        if (auto* t = dynamic_cast<const QGraphicsTextItem*>(item)) text = t->toPlainText();
        else if (auto* t = dynamic_cast<const QGraphicsSimpleTextItem*>(item)) text = t->text();
        text.replace(QStringLiteral("-\n"), QStringLiteral("-"));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (!text.trimmed().isEmpty()) out << text;
    }
    return out;
}

ChartHits::ChartHits(const QRectF& rect, const ChartTable& table, const QSizeF& layout) : rect_(rect)
{
    if (rect.isEmpty()) return;
    ChartScene s;
    buildChart(s, rect, table, layout);
    size_ = s.size;
    const QRectF plot = s.chart->plotArea();
    if (s.bars) {
        // the bar series' layout: each category's middle half, shared by its sets
        const auto sets = s.bars->barSets();
        const int rows = int(table.values.size());
        auto* axis = static_cast<QValueAxis*>(s.chart->axes(Qt::Vertical).value(0));
        if (!axis || rows == 0 || sets.isEmpty() || axis->max() <= axis->min()) return;
        const double catW = plot.width() / rows, barW = catW * s.bars->barWidth() / sets.size();
        auto yOf = [&](double v) {
            return plot.bottom() - (v - axis->min()) / (axis->max() - axis->min()) * plot.height();
        };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < int(sets.size()); ++c) {
                const double left = plot.left() + r * catW + catW * (1 - s.bars->barWidth()) / 2 + c * barW;
                const double v = sets[c]->at(r);
                bars_.push_back({QRectF(QPointF(left, yOf(std::max(0.0, v))), QPointF(left + barW, yOf(std::min(0.0, v)))),
                                 ChartCell{c, r}});
            }
    }
    for (size_t i = 0; i < s.pies.size(); ++i) {
        auto* pie = static_cast<QPieSeries*>(s.pies[i].first);
        const QPointF centre(plot.left() + plot.width() * pie->horizontalPosition(),
                             plot.top() + plot.height() * pie->verticalPosition());
        const double radius = std::min(plot.width(), plot.height()) / 2 * pie->pieSize();
        const auto slices = pie->slices();
        for (int k = 0; k < int(slices.size()); ++k) {
            const int cell = s.sliceCells[i][k], row = s.pies[i].second;
            slices_.push_back({centre, radius, slices[k]->startAngle(), slices[k]->angleSpan(),
                               row < 0 ? ChartCell{0, cell} : ChartCell{cell, row}});
        }
    }
}

std::optional<ChartCell> ChartHits::at(const QPointF& point) const
{
    if (!rect_.contains(point) || size_.isEmpty()) return std::nullopt;
    const QPointF p((point.x() - rect_.left()) * size_.width() / rect_.width(),
                    (point.y() - rect_.top()) * size_.height() / rect_.height());
    for (const Bar& b : bars_)
        if (b.box.contains(p)) return b.cell;
    for (const Slice& s : slices_) {
        const QPointF d = p - s.centre;
        if (std::hypot(d.x(), d.y()) > s.radius || s.span <= 0) continue;
        // the chart's angles run clockwise from twelve o'clock, in degrees
        double angle = std::atan2(d.x(), -d.y()) * 180 / M_PI;
        if (angle < 0) angle += 360;
        if (angle >= s.start && angle < s.start + s.span) return s.cell;
    }
    return std::nullopt;
}

} // namespace report
