#include "reports/engine/Chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QValueAxis>

#include <algorithm>

namespace report {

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
    chart->legend()->setVisible(table.kind == ChartTable::Kind::Pie || table.columns.size() > 1);
    chart->legend()->setAlignment(table.kind == ChartTable::Kind::Pie ? Qt::AlignRight : Qt::AlignBottom);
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
    if (table.kind == ChartTable::Kind::Pie) {
        auto* series = new QPieSeries;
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
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, rect, QRectF(QPointF(0, 0), size));
    painter.restore();
}

} // namespace report
