// The chart adapter lays a chart out at the size it is given: on a small control
// the legend's texts are drawn at the control's font size, not shrunk with the chart,
// and every entry of a pie's legend shows whole inside the control.
#include "engine/Chart.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <cmath>
#include <map>
#include <set>

namespace {

// A paint device that keeps the texts drawn on it, each with its height in device
// pixels, where it starts and the box it takes.
class TextRecorder : public QPaintDevice {
public:
    struct Text {
        double height;
        QPointF at;
        QRectF box;
    };
    TextRecorder(int w, int h) : w_(w), h_(h), engine_(*this) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    std::map<QString, Text> texts;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return w_;
        case PdmHeight: return h_;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder& r) : QPaintEngine(AllFeatures), r_(r) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& s) override
        {
            if (s.state() & DirtyTransform)
                transform_ = s.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const double scale = std::sqrt(std::abs(transform_.determinant()));
            const QFontMetricsF fm(item.font());
            const QRectF box(p.x(), p.y() - fm.ascent(), fm.horizontalAdvance(item.text()), fm.height());
            r_.texts[item.text()] = {fm.height() * scale, transform_.map(p), transform_.mapRect(box)};
        }
        Type type() const override { return User; }

    private:
        TextRecorder& r_;
        QTransform transform_;
    };
    int w_, h_;
    mutable Engine engine_;
};

} // namespace

TEST(Chart, APieOnASmallControlDrawsEveryLegendTextWholeInsideItAtTheControlsFontSize)
{
    report::ChartTable pie;
    pie.kind = report::ChartTable::Kind::Pie;
    pie.columns = QStringList{QString()};
    pie.labels = QStringList{"A", "B", "C", "D", "E", "F", "G", "H"};
    for (double v : {420.5, 310.0, 95.25, 40.0, 12.0, 30.0, 10.0, 25.0})
        pie.values.push_back({v});
    // the rate analysis's pie: 3285 x 1800 twips; at the program's font and at a
    // desktop's larger one, where the entries take two columns
    const QSize control(219, 120);
    const QFont programFont = QApplication::font();
    struct RestoreFont {
        QFont font;
        ~RestoreFont() { QApplication::setFont(font); }
    } restore{programFont};
    for (double grow : {1.0, 1.4}) {
        SCOPED_TRACE("font x " + std::to_string(grow));
        QFont font = programFont;
        font.setPointSizeF(programFont.pointSizeF() * grow);
        QApplication::setFont(font);
        TextRecorder device(control.width(), control.height());
        {
            QPainter p(&device);
            report::drawChart(p, QRectF(QPointF(0, 0), control), pie, control);
        }
        const double readable = QFontMetricsF(font).height() * 0.9;
        for (const QString& label : pie.labels) {
            SCOPED_TRACE(label.toStdString());
            ASSERT_TRUE(device.texts.count(label));
            const auto& t = device.texts.at(label);
            EXPECT_GE(t.height, readable);
            // whole inside the control, clear of every other entry
            EXPECT_TRUE(QRectF(QPointF(0, 0), control).contains(t.box))
                << t.box.x() << "," << t.box.y() << " " << t.box.width() << "x" << t.box.height();
            for (const QString& other : pie.labels)
                if (other != label && device.texts.count(other)) {
                    EXPECT_FALSE(t.box.intersects(device.texts.at(other).box)) << other.toStdString();
                }
        }
    }
}

namespace {

report::ChartTable table(report::ChartTable::Kind kind, QStringList columns, QStringList labels,
                         std::vector<std::vector<double>> values)
{
    report::ChartTable t;
    t.kind = kind;
    t.columns = std::move(columns);
    t.labels = std::move(labels);
    t.values = std::move(values);
    return t;
}

// Every cell a click can reach, found by clicking all over the chart.
std::set<std::pair<int, int>> reachableCells(const report::ChartTable& t, const QSize& size)
{
    std::set<std::pair<int, int>> cells;
    const report::ChartHits hits(QRectF(QPointF(0, 0), size), t, size);
    for (int y = 0; y < size.height(); y += 3)
        for (int x = 0; x < size.width(); x += 3)
            if (auto hit = hits.at(QPointF(x, y)))
                cells.insert({hit->column, hit->row});
    return cells;
}

} // namespace

TEST(Chart, AClickFindsTheBarOrSliceDrawnUnderIt)
{
    using K = report::ChartTable::Kind;
    struct Case {
        const char* what;
        report::ChartTable t;
        std::set<std::pair<int, int>> cells;
    };
    const Case cases[] = {
        {"bars of two series", table(K::Bar, {"Estimates", "Actuals"}, {"A", "B", "C"}, {{10, 20}, {30, 40}, {50, 60}}),
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}},
        {"bars of one row", table(K::Bar, {"X", "Y", "Z"}, {"Cost"}, {{5, 15, 25}}), {{0, 0}, {1, 0}, {2, 0}}},
        // one series: a slice per row; an empty row has no slice
        {"the rows' pie", table(K::Pie, {QString()}, {"A", "B", "C"}, {{40}, {0}, {60}}), {{0, 0}, {0, 2}}},
        // several series: a pie per row, a slice per series
        {"a pie per row", table(K::Pie, {"Estimates", "Actuals"}, {"Item Rate", "Cost", "Labour Rate"},
                                {{10, 30}, {25, 25}, {40, 20}}),
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}},
        {"one row's pie", table(K::Pie, {"X", "Y", "Z"}, {"Cost"}, {{5, 15, 25}}), {{0, 0}, {1, 0}, {2, 0}}},
    };
    const QSize size(480, 320);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reachableCells(c.t, size), c.cells);
        // where a click finds a cell, the chart has paint
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            report::drawChart(p, QRectF(QPointF(0, 0), size), c.t, size);
        }
        const report::ChartHits hits(QRectF(QPointF(0, 0), size), c.t, size);
        int found = 0, painted = 0;
        for (int y = 0; y < size.height(); y += 4)
            for (int x = 0; x < size.width(); x += 4)
                if (hits.at(QPointF(x + 0.5, y + 0.5))) {
                    ++found;
                    painted += qAlpha(image.pixel(x, y)) > 0;
                }
        EXPECT_GE(painted, found * 97 / 100);
        // the corner is no bar and no slice
        EXPECT_FALSE(report::chartHit(QRectF(QPointF(0, 0), size), c.t, QPointF(1, 1), size));
    }
}

TEST(Chart, APieOfSeveralSeriesLabelsEachPieByItsRowAndListsTheSeriesOnce)
{
    const auto t = table(report::ChartTable::Kind::Pie, {"Estimates", "Actuals"},
                         {"Item Rate", "Cost", "Material Rate", "Labour Rate", "Machinery"},
                         {{10, 30}, {25, 25}, {40, 20}, {5, 6}, {7, 8}});
    TextRecorder device(640, 480);
    {
        QPainter p(&device);
        report::drawChart(p, QRectF(0, 0, 640, 480), t, QSizeF(640, 480));
    }
    for (const QString& text : t.labels + t.columns) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(device.texts.count(text));
        EXPECT_TRUE(QRectF(0, 0, 640, 480).contains(device.texts.at(text).box));
    }
    // the pies' labels stand clear of one another
    for (const QString& a : t.labels)
        for (const QString& b : t.labels)
            if (a != b) {
                EXPECT_FALSE(device.texts.at(a).box.intersects(device.texts.at(b).box)) << a.toStdString();
            }
}

// Each slice is painted in a colour of its own, none near white; pies drawn per row
// paint one series alike in each.
TEST(Chart, SlicesAreToldApartByColourAndASeriesKeepsItsColourFromPieToPie)
{
    using K = report::ChartTable::Kind;
    const QSize size(480, 320);
    const auto coloursOf = [&](const report::ChartTable& t) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            report::drawChart(p, QRectF(QPointF(0, 0), size), t, size);
        }
        // the colour most often found under each cell's clicks
        const report::ChartHits hits(QRectF(QPointF(0, 0), size), t, size);
        std::map<std::pair<int, int>, std::map<QRgb, int>> seen;
        for (int y = 0; y < size.height(); y += 3)
            for (int x = 0; x < size.width(); x += 3)
                if (const auto hit = hits.at(QPointF(x + 0.5, y + 0.5)))
                    ++seen[{hit->column, hit->row}][image.pixel(x, y)];
        std::map<std::pair<int, int>, QColor> colours;
        for (const auto& [cell, counts] : seen)
            colours[cell] = QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                       return a.second < b.second;
                                   })->first);
        return colours;
    };

    const auto one = coloursOf(table(K::Pie, {QString()}, {"A", "B", "C", "D"}, {{40}, {30}, {20}, {10}}));
    ASSERT_EQ(one.size(), 4u);
    std::set<QRgb> distinct;
    for (const auto& [cell, colour] : one) {
        distinct.insert(colour.rgb());
        EXPECT_LT(colour.lightnessF(), 0.85) << cell.second;
    }
    EXPECT_EQ(distinct.size(), 4u);

    const auto rows = coloursOf(table(K::Pie, {"Estimates", "Actuals"}, {"Item Rate", "Cost"}, {{10, 30}, {25, 25}}));
    ASSERT_EQ(rows.size(), 4u);
    for (int series = 0; series < 2; ++series)
        EXPECT_EQ(rows.at({series, 0}).rgb(), rows.at({series, 1}).rgb()) << series;
    EXPECT_NE(rows.at({0, 0}).rgb(), rows.at({1, 0}).rgb());
}

// A category's label wider than the axis gives it room for is broken between its words
// (or after a hyphen) rather than cut short, on the graph windows' control and on a page.
TEST(Chart, ABarChartsCategoryLabelsAreReadWhole)
{
    const report::ChartTable tables[] = {
        table(report::ChartTable::Kind::Bar, {"Estimates", "Actuals"},
              {"Item Rate", "Cost", "Material Rate", "Labour Rate", "Machinery"},
              {{10, 30}, {25, 25}, {40, 20}, {5, 6}, {7, 8}}),
        table(report::ChartTable::Kind::Bar, {"Material: 7.5", "Labour: 10", "Machines: 12.5", "Other Expense: 15"},
              {"Cost Distribution-Component Wise"}, {{7.5, 10, 12.5, 15}}),
    };
    for (const report::ChartTable& t : tables)
        for (const QSizeF size : {QSizeF(592, 400), QSizeF(640, 480)}) {
            SCOPED_TRACE(size.width());
            const QStringList shown = report::chartTexts(QRectF(QPointF(0, 0), size), t, size);
            for (const QString& label : t.labels)
                EXPECT_TRUE(shown.contains(label)) << label.toStdString() << " in " << shown.join('|').toStdString();
        }
}
