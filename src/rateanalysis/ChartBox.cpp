#include "rateanalysis/ChartBox.h"

#include <QPainter>
#include <QWidget>

namespace {

class ChartWidget : public QWidget {
public:
    ChartWidget(QWidget* parent, const ChartBox& box) : QWidget(parent), box_(box) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        report::drawChart(p, QRectF(rect()), box_.Table(), QSizeF(size()));
    }

private:
    const ChartBox& box_;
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
    if (table == table_)
        return;
    table_ = table;
    if (QWidget* w = widget())
        w->update();
}

QWidget* ChartBox::createWidget(QWidget* parent)
{
    return new ChartWidget(parent, *this);
}

void ChartBox::resetState()
{
    table_ = report::ChartTable{};
}
