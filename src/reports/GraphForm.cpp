/*
 * Turns a kind's rate columns into chart tables. Each kind names the Quantity-times-rate sums it
 * charts and how rows are grouped. graphTables builds one SQL query for several kinds of one
 * grouping and splits its columns back into one table per kind. costGraphKinds lists the cost
 * kinds sorted by name. GraphForm wires its lists and option buttons so that picking a project or
 * a kind rebuilds the chart through chartTable, switching bar and pie only changes the chart type,
 * and a selected point shows its value in lblValue.
 */
#include "reports/GraphForm.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using namespace ui;

namespace {

// A sum over no rows is empty: the cell has no value, shown as no text.
double sumOf(const db::Value& v)
{
    // A null sum becomes NaN so that sumText, and the report sums, show it blank instead of as 0.
    return v.isNull() ? std::numeric_limits<double>::quiet_NaN() : v.toDouble();
}

QString sumText(double v)
{
    // NaN is the only value that gives empty text; every number, 0 included, goes through
    // base::numText.
    return std::isnan(v) ? QString() : base::numText(v);
}

QString sumsOver(const QString& alias, const QStringList& amounts)
{
    QStringList sums;
    // Each amount becomes one sum of quantity times that column, with the alias on both. For alias
    // "a." and amounts {"MRate","LRate"} this gives
    // "sum(a.Quantity*a.MRate),sum(a.Quantity*a.LRate)". With an empty alias the columns are
    // unqualified.
    for (const QString& a : amounts) sums << QStringLiteral("sum(%1Quantity*%1%2)").arg(alias, a);
    return sums.join(QLatin1Char(','));
}

} // namespace

std::vector<GraphKind> costGraphKinds(const QString& confWord, bool bars)
{
    using G = GraphKind::Grouping;
    // The five rates each grouped kind charts, as (label, column). confWord labels ConfRate, so
    // the estimate and actual windows can name it differently.
    const std::pair<QString, QString> rates[] = {{QStringLiteral("Cost"), QStringLiteral("MLRate")},
                                                 {QStringLiteral("Labour Rate"), QStringLiteral("LRate")},
                                                 {QStringLiteral("Machines"), QStringLiteral("ERate")},
                                                 {confWord, QStringLiteral("ConfRate")},
                                                 {QStringLiteral("Material Rate"), QStringLiteral("MRate")}};
    std::vector<GraphKind> kinds;
    // Two groupings times five rates give ten kinds, each summing one column and named like "Cost
    // Distribution-Level Wise-Cost". costKind looks kinds up by exactly these names.
    for (auto [group, grouping] : {std::pair{QStringLiteral("Category Wise"), G::WorkType},
                                   std::pair{QStringLiteral("Level Wise"), G::Floor}})
        for (const auto& [word, column] : rates)
            kinds.push_back({.name = QStringLiteral("Cost Distribution-%1-%2").arg(group, word),
                             .grouping = grouping, .amounts = {column}, .word = word});
    // parts and partPrefixes pair index by index: the prefix at i labels the sum of the part at i.
    const QStringList parts{"MRate", "LRate", "ERate", "OERate", "Mac", "Cont", "Wat", "OH"};
    const QStringList partPrefixes{"Material: ", "Labour: ", "Machines: ", "Other Expense: ",
                                   "Machines %: ", "Contingencies: ", "Water: ", "OH: "};
    // No grouping is given, so this kind keeps the default None and charts one row with one column
    // per part.
    kinds.push_back({.name = QStringLiteral("Cost Distribution-Component Wise"), .amounts = parts,
                     .prefixes = partPrefixes, .word = QStringLiteral("Cost Distribution-Component Wise")});
    // Rate Comparison puts two columns before the parts and three after them. Its prefixes are
    // built in the same order, so each of the 13 columns keeps its own label.
    kinds.push_back({.name = QStringLiteral("Rate Comparison"),
                     .amounts = QStringList{"ConfRate", "MLRate"} + parts + QStringList{"MarketRate", "CustomerRate", "PWDRate"},
                     .prefixes = QStringList{"Market Rate: ", "Cost: "} + partPrefixes +
                                 QStringList{"Rate 1: ", "Rate 2: ", "Rate 3: "},
                     .word = QStringLiteral("Rate Comparison")});
    // Schedule of Bars carries no amounts, because the Metal query sums Qty times Weight from its
    // own tables.
    if (bars)
        kinds.push_back({.name = QStringLiteral("Schedule of Bars"), .grouping = G::Metal,
                         .word = QStringLiteral("Schedule of Bars")});
    // Sorting by name gives list order. "Category Wise" kinds come before "Component Wise", which
    // comes before "Level Wise", and "Rate Comparison" and "Schedule of Bars" come last.
    std::sort(kinds.begin(), kinds.end(), [](const GraphKind& a, const GraphKind& b) { return a.name < b.name; });
    return kinds;
}

QStringList kindNames(const std::vector<GraphKind>& kinds)
{
    QStringList names;
    for (const GraphKind& k : kinds) names << k.name;
    return names;
}

GraphForm::GraphForm(const char* name, GraphDesign design) : Form(name), design_(std::move(design))
{
    cmbProjectID.KeyPress = [](int& key) { comboMatch(key); };
    cmbChrtType.KeyPress = [](int& key) { comboMatch(key); };
    cmbProjectID.Click = on(&GraphForm::cmbProjectID_Click);
    cmbChrtType.Click = on(&GraphForm::cmbChrtType_Click);
    cmbChrtType.Change = on(&GraphForm::cmbChrtType_Change);
    optBar.Click = on(&GraphForm::optBar_Click);
    optPie.Click = on(&GraphForm::optPie_Click);
    cmdCancel.Click = on(&GraphForm::cmdCancel_Click);
    // Selecting a point and activating it both show its value.
    crtCmp.PointSelected = [this](int s, int p) { crtCmp_PointSelected(s, p); };
    crtCmp.PointActivated = [this](int s, int p) { crtCmp_PointSelected(s, p); };
}

void GraphForm::design()
{
    setCaption(design_.caption);
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {120, 165, 1100, 255}, 0},
        {cmbProjectID, "cmbProjectID", {}, {1260, 120, 2400, 315}, 1, FillOrder},
        {Label2, "Label2", QStringLiteral("&Chart"), {3840, 165, 700, 255}, 2},
        {cmbChrtType, "cmbChrtType", design_.firstKind, {4560, 120, 4440, 315}, 3, FillOrder},
        {optBar, "optBar", QStringLiteral("&Bar"), {120, 570, 1000, 300}, 4, Checked},
        {optPie, "optPie", QStringLiteral("&Pie"), {1260, 570, 1000, 300}, 5},
        {lblValue, "lblValue", QStringLiteral(" "), {2520, 585, 4000, 255}, 6},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {7800, 540, 1200, 375}, 7},
        {crtCmp, "crtCmp", {}, {120, 1020, 8880, 6000}, 8},
    });
    // An item in design_.items with no matching entry in design_.kinds can be picked but draws
    // nothing, because cmbChrtType_Change finds no match.
    cmbChrtType.AddItems(design_.items);
    setClientSize(9120, 7140);
}

void GraphForm::Form_Load()
{
    prjFill();
}

void GraphForm::prjFill()
{
    const QStringList ids = db::texts(QStringLiteral("select ProjectID from [Projects] order by rowid"));
    cmbProjectID.Clear();
    cmbProjectID.AddItems(ids);
}

void GraphForm::Form_Activate()
{
    setBackColor(gBgColor);
    optBar.setBackColor(gBgColor);
    optPie.setBackColor(gBgColor);
}

int GraphForm::chosenType() const
{
    // Any state other than the Bar option being on means pie.
    return optBar.Value() ? ChartBox::Bar2d : ChartBox::Pie2d;
}

GraphKind comparisonRates()
{
    return {.name = QStringLiteral("Rates"),
            .grouping = GraphKind::Grouping::EstimateVsActual,
            .amounts = {"ConfRate", "MLRate", "MRate", "LRate", "ERate"},
            .rowLabels = {"Item Rate", "Cost", "Material Rate", "Labour Rate", "Machinery"}};
}

report::ChartTable GraphForm::chartTable(const GraphKind& kind, const QString& project) const
{
    // The table's kind follows the option buttons, so a table built while Pie is on is a pie
    // table.
    return graphTable(kind, design_.works, project,
                      chosenType() == ChartBox::Pie2d ? report::ChartTable::Kind::Pie : report::ChartTable::Kind::Bar);
}

report::ChartTable graphTable(const GraphKind& kind, const QString& works, const QString& project,
                              report::ChartTable::Kind chart)
{
    // A one-kind call of graphTables, so graphTable and graphTables give the same table for the
    // same kind.
    return graphTables({kind}, works, project, chart).front();
}

std::vector<report::ChartTable> graphTables(const std::vector<GraphKind>& kinds, const QString& works,
                                            const QString& project, report::ChartTable::Kind chart)
{
    using G = GraphKind::Grouping;
    // An empty list returns before any query runs.
    if (kinds.empty())
        return {};
    const G grouping = kinds.front().grouping;
    // one query groups one way: kinds of another grouping are a caller's mistake
    for (const GraphKind& k : kinds)
        if (k.grouping != grouping)
            throw std::invalid_argument("Graph kinds read together must share their grouping.");
    // Every table starts with the caller's chart kind and one data row labelled with its kind's
    // word. EstimateVsActual replaces these labels further down.
    std::vector<report::ChartTable> out(kinds.size());
    for (size_t k = 0; k < kinds.size(); ++k) {
        out[k].kind = chart;
        out[k].labels = {kinds[k].word};
    }
    // each kind's sums among the query's columns, kind after kind
    QStringList amounts;
    // first[k] is the index in amounts where kind k's columns start. For kinds with 1, 1 and 2
    // amounts, first is {0,1,2} and amounts has 4 entries.
    std::vector<int> first;
    for (const GraphKind& k : kinds) {
        first.push_back(int(amounts.size()));
        amounts += k.amounts;
    }
    db::Recordset rs;
    switch (grouping) {
    case G::WorkType:
    case G::Floor:
    case G::Metal: {
        // The works table name is pasted into the SQL text; only the project is a bound parameter.
        if (grouping == G::WorkType)
            rs.open(QStringLiteral("select c.TypeName as label, %1 from %2 a, [Works] b, [Work Types] c "
                                   "where a.WorkID=b.WorkID and b.TypeID=c.TypeID and a.ProjectID=? "
                                   "group by b.TypeID, c.TypeName order by b.TypeID")
                        .arg(sumsOver(QStringLiteral("a."), amounts), works),
                    {project});
        else if (grouping == G::Floor)
            rs.open(QStringLiteral("select b.SectionName as label, %1 from %2 a, [Sections] b "
                                   "where a.SectionID=b.SectionID and a.ProjectID=? "
                                   "group by b.SectionID, b.SectionName order by b.SectionID")
                        .arg(sumsOver(QStringLiteral("a."), amounts), works),
                    {project});
        else
            rs.open(QStringLiteral("select b.[Desc] as label, sum(a.Qty*b.Weight) from [PSA] a, [Metals] b "
                                   "where a.MaterialID=b.MaterialID and a.ProjectID=? "
                                   "group by b.MaterialID, b.[Desc] order by b.MaterialID"),
                    {project});
        std::vector<std::vector<double>> rows(kinds.size());
        // Each result row is one group. Column 0 is the label, so kind k's sum sits at column 1 +
        // first[k]. A Metal kind has no amounts, so its first is 0 and it reads the single sum in
        // column 1.
        for (; !rs.eof(); rs.moveNext()) {
            const QString label = rs.field("label").toString();
            for (size_t k = 0; k < kinds.size(); ++k) {
                const double c = sumOf(rs.field(1 + first[k]));
                // Level-wise columns carry their sum in the label: section S with sum text T shows
                // as "S: T", and an empty sum leaves "S: ".
                out[k].columns << (grouping == G::Floor ? label + QStringLiteral(": ") + sumText(c) : label);
                rows[k].push_back(c);
            }
        }
        // more groups than the chart's columns widen it: none is dropped
        for (size_t k = 0; k < kinds.size(); ++k) {
            // Pads every table to at least kColumns columns with "  " labels and zero values. With
            // 12 groups, 18 fillers are added; with 40 groups none are added and none are dropped.
            // sumsText skips the fillers by their "  " label.
            while (out[k].columns.size() < GraphForm::kColumns) {
                out[k].columns << QStringLiteral("  ");
                rows[k].push_back(0);
            }
            out[k].values = {rows[k]};
        }
        break;
    }
    case G::None:
        // With no grouping there is one row over all of the project's works. Column i of kind k
        // sits at first[k] + i, unqualified.
        rs.open(QStringLiteral("select %1 from %2 where ProjectID=?").arg(sumsOver({}, amounts), works), {project});
        for (size_t k = 0; k < kinds.size(); ++k) {
            std::vector<double> row;
            for (int i = 0; i < kinds[k].amounts.size(); ++i) {
                const double v = sumOf(rs.field(first[k] + i));
                // prefixes.value(i) gives an empty string past the end of the list, so a kind with
                // fewer prefixes than amounts shows bare sums.
                out[k].columns << kinds[k].prefixes.value(i) + sumText(v);
                row.push_back(v);
            }
            out[k].values = {row};
        }
        break;
    case G::EstimateVsActual:
        // the estimate's sums, then the measured works', of every kind
        rs.open(QStringLiteral("select %1,%2 from [Project Works] a,[Project Works1] b where a.ProjectID=b.ProjectID "
                               "and a.SectionID=b.SectionID and a.WorkID=b.WorkID and a.ProjectID=?")
                    .arg(sumsOver(QStringLiteral("a."), amounts), sumsOver(QStringLiteral("b."), amounts)),
                {project});
        for (size_t k = 0; k < kinds.size(); ++k) {
            // Two columns, Estimates and Actuals, and one data row per rate, each row holding that
            // rate's estimate and actual.
            out[k].columns = {QStringLiteral("Estimates"), QStringLiteral("Actuals")};
            out[k].labels = kinds[k].rowLabels;
            for (int i = 0; i < kinds[k].amounts.size(); ++i)
                out[k].values.push_back(
                    {sumOf(rs.field(first[k] + i)), sumOf(rs.field(int(amounts.size()) + first[k] + i))});
        }
        break;
    }
    return out;
}

void GraphForm::cmbChrtType_Change()
{
    // The chart type is set first, then the table is rebuilt for the kind whose name matches the
    // list text. With no match, the old table stays, drawn with the new type.
    crtCmp.setChartType(chosenType());
    const QString text = cmbChrtType.Text();
    for (const GraphKind& k : design_.kinds)
        if (k.name == text) {
            crtCmp.setTable(chartTable(k, cmbProjectID.Text()));
            return;
        }
}

void GraphForm::cmbChrtType_Click()
{
    cmbChrtType_Change();
}

void GraphForm::cmbProjectID_Click()
{
    // A new project redraws the current kind with that project.
    cmbChrtType_Change();
}

// The data has not changed under a modal window: only the chart type does.
void GraphForm::optBar_Click()
{
    crtCmp.setChartType(chosenType());
}

void GraphForm::optPie_Click()
{
    crtCmp.setChartType(chosenType());
}

void GraphForm::crtCmp_PointSelected(int series, int dataPoint)
{
    // The point's series and index are set as column and row before Data is read, and a NaN value
    // shows as a blank label.
    crtCmp.setColumn(series);
    crtCmp.setRow(dataPoint);
    lblValue.setCaption(sumText(crtCmp.Data()));
}

void GraphForm::cmdCancel_Click()
{
    Unload();
}
