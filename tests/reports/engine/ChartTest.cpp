// The chart adapter lays a chart out at the size it is given: on a small control
// the legend's texts are drawn at the control's font size, not shrunk with the chart.
#include "reports/engine/Chart.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <cmath>
#include <map>

namespace {

// A paint device that keeps the texts drawn on it, each with its height in device
// pixels and where it starts.
class TextRecorder : public QPaintDevice {
public:
    struct Text {
        double height;
        QPointF at;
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
            r_.texts[item.text()] = {QFontMetricsF(item.font()).height() * scale, transform_.map(p)};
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

TEST(Chart, APieOnASmallControlDrawsItsLegendTextsAtTheControlsFontSize)
{
    report::ChartTable pie;
    pie.kind = report::ChartTable::Kind::Pie;
    pie.columns = QStringList{QString()};
    pie.labels = QStringList{"A", "B", "C", "D", "E", "F", "G", "H"};
    for (double v : {420.5, 310.0, 95.25, 40.0, 12.0, 30.0, 10.0, 25.0})
        pie.values.push_back({v});
    // the rate analysis's pie: 3285 x 1800 twips
    const QSize control(219, 120);
    TextRecorder device(control.width(), control.height());
    {
        QPainter p(&device);
        report::drawChart(p, QRectF(QPointF(0, 0), control), pie, control);
    }
    const double readable = QFontMetricsF(QFont()).height() * 0.9;
    for (const QString& label : pie.labels) {
        SCOPED_TRACE(label.toStdString());
        ASSERT_TRUE(device.texts.count(label));
        const auto& t = device.texts.at(label);
        EXPECT_GE(t.height, readable);
        EXPECT_GE(t.at.x(), 0);
        EXPECT_LT(t.at.x(), control.width());
    }
    EXPECT_TRUE(QRectF(QPointF(0, 0), control).contains(device.texts.at("A").at));
}
