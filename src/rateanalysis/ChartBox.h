// A chart on a form: the control keeps its chart table and the chart adapter draws
// it whenever the control is painted, at the control's size. Forms set the table and
// the chart type; they never draw.
//
// Series and data rows are counted from 1: series n is column n of the table, data
// row n its row n. A click on a bar or a slice makes that cell current and raises
// PointSelected; a double click raises PointActivated.
#pragma once

#include "core/ui/Control.h"
#include "engine/Chart.h"

#include <QPoint>

#include <functional>
#include <optional>

class ChartBox : public ui::Control {
public:
    // The chart type codes.
    static constexpr int Bar2d = 1;
    static constexpr int Pie2d = 14;

    ChartBox();
    ~ChartBox() override;

    const report::ChartTable& Table() const;
    // A table equal to the one shown changes nothing. The current cell goes back to 1, 1.
    void setTable(const report::ChartTable& table);

    int chartType() const;
    void setChartType(int type);

    int Column() const { return column_; }
    void setColumn(int series) { column_ = series; }
    int Row() const { return row_; }
    void setRow(int dataRow) { row_ = dataRow; }
    // The value at the current series and data row (0 outside the table).
    double Data() const;
    // The label of the current data row.
    QString RowLabel() const;
    void setRowLabel(const QString& label);

    using PointEvent = std::function<void(int series, int dataPoint)>;
    PointEvent PointSelected;
    PointEvent PointActivated;

    // The series and data row drawn under a point of the control (pixels), if any.
    std::optional<report::ChartCell> cellAt(const QPoint& pixel) const;
    // A click (or double click) of the user at a point of the control (pixels).
    void userPoint(const QPoint& pixel, bool activate);

    bool canFocus() const override { return false; }
    bool ownsMouse() const override { return true; }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetState() override;

private:
    void changed();

    report::ChartTable table_;
    int column_ = 1;
    int row_ = 1;
};
