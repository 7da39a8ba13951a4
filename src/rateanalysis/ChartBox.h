// A chart on a form: the control keeps its chart table and the chart adapter draws
// it whenever the control is painted, at the control's size. Forms set the table;
// they never draw.
#pragma once

#include "core/ui/Control.h"
#include "reports/engine/Chart.h"

class ChartBox : public ui::Control {
public:
    ChartBox();
    ~ChartBox() override;

    const report::ChartTable& Table() const;
    // A table equal to the one shown changes nothing.
    void setTable(const report::ChartTable& table);

    bool canFocus() const override { return false; }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetState() override;

private:
    report::ChartTable table_;
};
