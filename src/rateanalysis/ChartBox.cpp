/*
 * Keeps a chart table and a current cell, counted from 1, for a private widget that paints the
 * table through report::drawChart and turns left clicks into userPoint calls. Changing the table,
 * a row label or the chart kind goes through changed(), which repaints the widget once it exists.
 * cellAt maps a pixel to a cell with report::chartHit. userPoint turns that cell into a series and
 * a data point counted from 1 and runs the matching handler through ui::dispatch on the parent
 * form.
 */
#include "rateanalysis/ChartBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

class ChartWidget : public QWidget {
public:
    ChartWidget(QWidget* parent, ChartBox& box) : QWidget(parent), box_(box) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        report::drawChart(p, QRectF(rect()), box_.Table(), QSizeF(size()));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Only the left button picks a point; presses of the other buttons are still accepted, so
        // they go no further.
        if (e->button() == Qt::LeftButton) box_.userPoint(e->position().toPoint(), false);
        e->accept();
    }
    // the chart keeps its clicks: none reaches the form beneath
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) box_.userPoint(e->position().toPoint(), true);
        e->accept();
    }

private:
    ChartBox& box_;
};

} // namespace

ChartBox::ChartBox() = default;
ChartBox::~ChartBox() = default;

const report::ChartTable& ChartBox::Table() const
{
    return table_;
}

void ChartBox::setTable(const report::ChartTable& table)
{
    // The current cell goes back to 1, 1 even when the new table equals the old one and nothing
    // repaints.
    column_ = row_ = 1;
    if (table == table_)
        return;
    table_ = table;
    changed();
}

int ChartBox::chartType() const
{
    return table_.kind == report::ChartTable::Kind::Pie ? Pie2d : Bar2d;
}

void ChartBox::setChartType(int type)
{
    // Every code other than Pie2d gives a bar chart, so an unknown code draws bars.
    const auto kind = type == Pie2d ? report::ChartTable::Kind::Pie : report::ChartTable::Kind::Bar;
    if (kind == table_.kind)
        return;
    table_.kind = kind;
    changed();
}

double ChartBox::Data() const
{
    // Row 1, column 2 reads values[0][1]; a row or column of 0 or less, or one past that row's
    // length, gives 0.
    const int r = row_ - 1, c = column_ - 1;
    if (r < 0 || c < 0 || r >= int(table_.values.size()) || c >= int(table_.values[r].size()))
        return 0;
    return table_.values[r][c];
}

QString ChartBox::RowLabel() const
{
    const int r = row_ - 1;
    return r >= 0 && r < table_.labels.size() ? table_.labels[r] : QString();
}

void ChartBox::setRowLabel(const QString& label)
{
    const int r = row_ - 1;
    if (r < 0)
        return;
    // Setting a label past the end pads the list with empty labels: with one label and row 3, two
    // empty labels are appended before the third is set.
    while (table_.labels.size() <= r)
        table_.labels.append(QString());
    table_.labels[r] = label;
    changed();
}

std::optional<report::ChartCell> ChartBox::cellAt(const QPoint& pixel) const
{
    const QWidget* w = widget();
    if (!w)
        return std::nullopt;
    // The click is tested at the centre of its pixel, half a pixel in from its corner.
    return report::chartHit(QRectF(w->rect()), table_, QPointF(pixel) + QPointF(0.5, 0.5), QSizeF(w->size()));
}

void ChartBox::userPoint(const QPoint& pixel, bool activate)
{
    const auto cell = cellAt(pixel);
    if (!cell)
        return;
    const PointEvent& e = activate ? PointActivated : PointSelected;
    if (!e)
        return;
    // The handler is copied first, so the call runs its own copy even if the member is reassigned
    // while it runs.
    PointEvent h = e;
    // The hit cell counts from 0: column 0, row 2 raises series 1, point 3.
    const int series = cell->column + 1, point = cell->row + 1;
    ui::dispatch(Parent(), [&] { h(series, point); });
}

QWidget* ChartBox::createWidget(QWidget* parent)
{
    return new ChartWidget(parent, *this);
}

void ChartBox::resetState()
{
    // The table is reset without a repaint.
    table_ = report::ChartTable{};
    column_ = row_ = 1;
}

void ChartBox::changed()
{
    // Before the widget exists there is nothing to repaint.
    if (QWidget* w = widget())
        w->update();
}
