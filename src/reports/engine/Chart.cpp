#include "reports/engine/Chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// A pie's legend, laid out here rather than by the chart library, whose legend keeps
// one entry to a line and drops what falls below the chart: the entries run down
// columns at the right, as many columns as the height needs, each a marker in the
// slice's colour and its label. Returns the width it takes.
double addPieLegend(QGraphicsScene& scene, const QPieSeries& series, const QLegend& legend, const QSizeF& size,
                    bool small)
{
    const QList<QPieSlice*> slices = series.slices();
    if (slices.isEmpty()) return 0;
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
    for (const QPieSlice* s : slices) labelWidth = std::max(labelWidth, fm.horizontalAdvance(s->label()));
    labelWidth = std::min(labelWidth, most);
    // each column starts clear of what is left of it; the last ends clear of the edge
    const double columnWidth = 2 * gap + marker + gap + labelWidth;
    const double width = columns * columnWidth + gap;
    const double left = size.width() - width + 2 * gap;
    const double top = std::max(0.0, (size.height() - rows * pitch) / 2);
    for (int i = 0; i < count; ++i) {
        const QPieSlice* s = slices[i];
        const double x = left + (i / rows) * columnWidth;
        const double y = top + (i % rows) * pitch;
        scene.addRect(QRectF(x, y + (pitch - marker) / 2, marker, marker), s->pen(), s->brush());
        auto* label = scene.addSimpleText(fm.elidedText(s->label(), Qt::ElideRight, labelWidth), font);
        label->setBrush(legend.labelColor());
        label->setPos(x + marker + gap, y + (pitch - line) / 2);
    }
    return width;
}

} // namespace

void drawChart(QPainter& painter, const QRectF& rect, const ChartTable& table, const QSizeF& layout)
{
    if (rect.isEmpty()) return;
    QSizeF size = layout;
    const bool small = !size.isEmpty() && size.height() < 240;
    if (size.isEmpty()) {
        const double scale = std::max(rect.width() / 640.0, rect.height() / 480.0);
        size = QSizeF(rect.width() / scale, rect.height() / scale);
    }

    auto* chart = new QChart;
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
    QPieSeries* pie = nullptr;
    if (table.kind == ChartTable::Kind::Pie) {
        auto* series = pie = new QPieSeries;
        for (int r = 0; r < rows; ++r) {
            const double v = table.values[r].empty() ? 0 : table.values[r][0];
            if (v <= 0) continue;
            series->append(r < table.labels.size() ? table.labels[r] : QString::number(r + 1), v);
        }
        chart->addSeries(series);
    } else {
        const int cols = std::max<int>(1, int(table.columns.size()));
        double top = 0, bottom = 0;
        for (auto& row : table.values)
            for (double v : row) { top = std::max(top, v); bottom = std::min(bottom, v); }
        auto* axisX = new QBarCategoryAxis;
        for (int r = 0; r < rows; ++r) axisX->append(r < table.labels.size() ? table.labels[r] : QString::number(r + 1));
        auto* axisY = new QValueAxis;
        axisY->setRange(bottom, top > bottom ? top * 1.05 : bottom + 1);
        axisY->applyNiceNumbers();
        chart->addAxis(axisX, Qt::AlignBottom);
        chart->addAxis(axisY, Qt::AlignLeft);
        if (table.kind == ChartTable::Kind::Bar) {
            auto* series = new QBarSeries;
            for (int c = 0; c < cols; ++c) {
                auto* set = new QBarSet(c < table.columns.size() ? table.columns[c] : QString());
                for (int r = 0; r < rows; ++r) *set << (c < int(table.values[r].size()) ? table.values[r][c] : 0.0);
                series->append(set);
            }
            chart->addSeries(series);
            series->attachAxis(axisX);
            series->attachAxis(axisY);
        } else {
            for (int c = 0; c < cols; ++c) {
                auto* series = new QLineSeries;
                series->setName(c < table.columns.size() ? table.columns[c] : QString());
                for (int r = 0; r < rows; ++r)
                    series->append(r + 0.5, c < int(table.values[r].size()) ? table.values[r][c] : 0.0);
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

    QGraphicsScene scene;
    scene.addItem(chart); // the scene owns the chart from here
    const double legendWidth = pie ? addPieLegend(scene, *pie, *chart->legend(), size, small) : 0;
    chart->setGeometry(QRectF(0, 0, size.width() - legendWidth, size.height()));
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, rect, QRectF(QPointF(0, 0), size));
    painter.restore();
}

} // namespace report
