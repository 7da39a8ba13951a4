// The cost graph windows: a project and a chart kind picked from two lists, drawn as
// bars or a pie. A member names its caption, the works table it sums and its kinds;
// the base holds the controls, the events and the draw.
#pragma once

#include "core/ui/Controls.h"
#include "core/ui/Form.h"
#include "rateanalysis/ChartBox.h"

#include <QString>
#include <QStringList>

#include <vector>

struct GraphKind {
    enum class Grouping { WorkType, Floor, Metal, None, EstimateVsActual };
    QString name{};              // the list item
    Grouping grouping = Grouping::None;
    QStringList amounts{};   // rate columns summed as Quantity x column, one per chart column or row
    QStringList prefixes{};  // single-row kinds: each column's label before its sum
    QString word{};          // the label of the data row
    QStringList rowLabels{}; // the estimate-against-actual kind: one per rate
};

struct GraphDesign {
    QString caption{};
    QString works{};                // the works table summed: "[Project Works]" or "[Project Works1]"
    QStringList items{};            // the chart list, in list order
    std::vector<GraphKind> kinds{}; // the items that draw
    QString firstKind{};            // the chart list's text when the window opens
};

// The kinds of the estimate and actual windows, in list order: the rate column ConfRate
// is charted under `confWord`; "Schedule of Bars" only where `bars`.
std::vector<GraphKind> costGraphKinds(const QString& confWord, bool bars);
QStringList kindNames(const std::vector<GraphKind>& kinds);
// The estimate beside the measured works, rate by rate.
GraphKind comparisonRates();

// The chart table of a kind for a project, summed over a works table: the one routine
// the graph windows and the graph reports chart.
report::ChartTable graphTable(const GraphKind& kind, const QString& works, const QString& project,
                              report::ChartTable::Kind chart = report::ChartTable::Kind::Bar);
// The tables of several kinds of one grouping, summed in one query: the same tables
// graphTable gives kind by kind.
std::vector<report::ChartTable> graphTables(const std::vector<GraphKind>& kinds, const QString& works,
                                            const QString& project,
                                            report::ChartTable::Kind chart = report::ChartTable::Kind::Bar);

class GraphForm : public ui::Form {
public:
    ui::Label Label1;
    ui::ComboBox cmbProjectID;
    ui::Label Label2;
    ui::ComboBox cmbChrtType;
    ui::OptionButton optBar, optPie;
    ui::CommandButton cmdCancel;
    ChartBox crtCmp;
    ui::Label lblValue;

    // The grouped kinds chart at least this many columns, the ones past the result
    // filled with "  " and 0.
    static constexpr int kColumns = 30;

    const GraphDesign& graphDesign() const { return design_; }
    // The chart table of a kind for a project, as the draw builds it.
    report::ChartTable chartTable(const GraphKind& kind, const QString& project) const;

    void prjFill();

    void Form_Load() override;
    void Form_Activate() override;
    void cmbChrtType_Change();
    void cmbChrtType_Click();
    void cmbProjectID_Click();
    void optBar_Click();
    void optPie_Click();
    void crtCmp_PointSelected(int series, int dataPoint);
    void cmdCancel_Click();

protected:
    GraphForm(const char* name, GraphDesign design);
    void design() override;

private:
    int chosenType() const;

    GraphDesign design_;
};
