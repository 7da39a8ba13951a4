/*
 * Defines the graph report windows: each subclass passes a GraphReportDesign naming its
 * definition, selection table, title, works table and chart kind. createReport builds the page
 * layout through graphDefinition, whose tablesOf picks the tables and links for that definition
 * name. applySettings reads the project from the calling form's cmbProjectID, fills the heading
 * and footer texts and sets the chart table. Kinds listed in beside are summed together by
 * graphTables and printed under the chart as text, and the chart reuses the beside table of its
 * own kind when there is one.
 */
#include "reports/GraphReports.h"

#include "core/base/Numbers.h"
#include "core/globals.h"
#include "core/ui/Controls.h"
#include "reports/PageParts.h"

#include <cmath>
#include <optional>

using namespace report;

namespace graphreport {

// The estimate and actual works tables, pasted into the chart queries.
const QString kEstimate = QStringLiteral("[Project Works]");
const QString kActual = QStringLiteral("[Project Works1]");

GraphKind costKind(const QString& name, bool estimate)
{
    // Estimate windows label ConfRate "Market Rate" and include Schedule of Bars; actual windows
    // say "Item Rate" and have no bars kind. An unknown name yields a default GraphKind with no
    // name, no amounts and grouping None.
    for (GraphKind& k : costGraphKinds(estimate ? QStringLiteral("Market Rate") : QStringLiteral("Item Rate"), estimate))
        if (k.name == name) return k;
    return {};
}

// The window's kinds of the same grouping, one per rate column.
std::vector<GraphKind> groupKinds(GraphKind::Grouping grouping, bool estimate)
{
    std::vector<GraphKind> out;
    // For Floor in the estimate this gives the five "Cost Distribution-Level Wise-…" kinds in name
    // order. All share one grouping, so graphTables can sum them in one query.
    for (GraphKind& k : costGraphKinds(estimate ? QStringLiteral("Market Rate") : QStringLiteral("Item Rate"), estimate))
        if (k.grouping == grouping) out.push_back(k);
    return out;
}

// One line per group: its name and its sum under each kind, the groups in chart order.
QString sumsText(const std::vector<GraphKind>& kinds, const std::vector<report::ChartTable>& tables)
{
    // Past this point, tables must hold one table per kind, in the same order, because front() is
    // read.
    if (kinds.empty()) return {};
    QStringList heading;
    for (const GraphKind& k : kinds) heading << k.word;
    QStringList lines{heading.join(QStringLiteral(" | "))};
    const report::ChartTable& first = tables.front();
    // The first table's columns are taken as the groups. Tables of one grouping from one query
    // share their columns, so column c is the same group in each.
    for (qsizetype c = 0; c < first.columns.size(); ++c) {
        QString name = first.columns[c];
        if (name == QLatin1String("  ")) continue; // a filler
        // Level-wise labels carry ": sum" after the name, so they are cut at the last ": ", and a
        // name that itself contains ": " keeps it. A label with no ": " stays whole.
        if (kinds.front().grouping == GraphKind::Grouping::Floor) name = name.left(name.lastIndexOf(QStringLiteral(": ")));
        QStringList sums;
        for (const report::ChartTable& t : tables) {
            // Grouped tables have a single data row, row 0.
            const double v = t.values[0][size_t(c)];
            sums << (std::isnan(v) ? QString() : base::numText(v));
        }
        // A group G with sum texts A and B gives "G: A | B"; an empty sum leaves a blank between
        // the bars.
        lines << name + QStringLiteral(": ") + sums.join(QStringLiteral(" | "));
    }
    return lines.join(QLatin1Char('\n'));
}

// The tables each report reads, with their links.
void tablesOf(ReportDefinition& d)
{
    // Reports are matched by definition name. Any name not caught by the first two tests and not
    // starting with "crAct" falls to the estimate branch.
    const QString& n = d.name;
    if (n == "crEstBars") {
        d.table(QStringLiteral("Metals"));
        d.table(QStringLiteral("PSA"));
        d.link(QStringLiteral("Metals"), QStringLiteral("MaterialID"), QStringLiteral("PSA"), QStringLiteral("MaterialID"));
    } else if (n == "crCmpRatesGraph") {
        d.table(QStringLiteral("Project Works1"));
        d.table(QStringLiteral("Project Works"));
        // The link names the tables with underscores where the tables are added with spaces. It
        // joins on ProjectID, SectionID and WorkID, the same three columns the comparison query
        // joins on.
        Link& l = d.link(QStringLiteral("Project_Works1"), QStringLiteral("ProjectID"), QStringLiteral("Project_Works"),
                         QStringLiteral("ProjectID"));
        l.fromColumns << QStringLiteral("SectionID") << QStringLiteral("WorkID");
        l.toColumns << QStringLiteral("SectionID") << QStringLiteral("WorkID");
    } else if (n.startsWith(QStringLiteral("crAct"))) {
        d.table(QStringLiteral("Project Works1"));
        if (n == "crActCstCat") {
            d.table(QStringLiteral("Works"));
            d.table(QStringLiteral("Work Types"));
            d.link(QStringLiteral("Project_Works1"), QStringLiteral("WorkID"), QStringLiteral("Works"), QStringLiteral("WorkID"));
            d.link(QStringLiteral("Works"), QStringLiteral("TypeID"), QStringLiteral("Work_Types"), QStringLiteral("TypeID"));
        }
    } else {
        // crEstRateCmp, crEstCstCmp, crEstCstLvl and crEstCstCat all land here; crEstBars was
        // matched first.
        d.table(QStringLiteral("Projects"));
        d.table(QStringLiteral("Project Works"));
        d.link(QStringLiteral("Projects"), QStringLiteral("ProjectID"), QStringLiteral("Project_Works"), QStringLiteral("ProjectID"));
        if (n == "crEstCstCat") {
            d.table(QStringLiteral("Works"));
            d.table(QStringLiteral("Work Types"));
            d.link(QStringLiteral("Project_Works"), QStringLiteral("WorkID"), QStringLiteral("Works"), QStringLiteral("WorkID"));
            d.link(QStringLiteral("Works"), QStringLiteral("TypeID"), QStringLiteral("Work_Types"), QStringLiteral("TypeID"));
        }
    }
}

ReportDefinition graphDefinition(const QString& name)
{
    ReportDefinition d;
    d.name = name;
    tablesOf(d);
    // the chart across the page, as wide as a screen's (4 to 3), so that its labels print
    // at a size to read; the sums under it
    constexpr double chartTop = 1000, chartHeight = kA4Width * 3 / 4;
    Section& head = d.section(QStringLiteral("ReportHeaderSection1"), Area::ReportHeader, chartTop + chartHeight + 600);
    head.text(QStringLiteral("projectName"), QRectF(0, 0, kA4Width, 400), {}, face(14, true), Align::Centre);
    head.text(QStringLiteral("title"), QRectF(0, 480, kA4Width, 360), {}, face(12, true), Align::Centre);
    head.add(ObjectKind::Chart, QStringLiteral("chart"), QRectF(0, chartTop, kA4Width, chartHeight));
    // canGrow lets the sums text take as many lines as sumsText gives, one per group.
    head.text(QStringLiteral("sums"), QRectF(0, chartTop + chartHeight + 200, kA4Width, 200), {}, face(7)).canGrow = true;
    Section& foot = d.section(QStringLiteral("PageFooterSection1"), Area::PageFooter, 600);
    foot.text(QStringLiteral("footer1"), QRectF(0, 40, kA4Width, 260), {}, face(8), Align::Centre);
    foot.text(QStringLiteral("footer2"), QRectF(0, 300, kA4Width, 260), {}, face(8), Align::Centre);
    return d;
}

} // namespace graphreport

using namespace graphreport;

GraphReportForm::GraphReportForm(const char* name, GraphReportDesign design)
    : ReportViewerForm(name, {.caption = design.caption, .groupTree = false, .exportEnabled = design.exportEnabled}),
      design_(std::move(design))
{
}

QString GraphReportForm::openerProject()
{
    // The project comes from whichever form gCaller points at, if that form has a ComboBox named
    // cmbProjectID. With no caller or no such control, the project is empty.
    auto* combo = gCaller ? dynamic_cast<ui::ComboBox*>(gCaller->control(QStringLiteral("cmbProjectID"))) : nullptr;
    return combo ? combo->Text() : QString();
}

std::unique_ptr<Report> GraphReportForm::createReport()
{
    return std::make_unique<Report>(graphDefinition(design_.report));
}

void GraphReportForm::applySettings(Report& report)
{
    const QString project = openerProject();
    // Only rows whose alias table has this ProjectID are selected.
    report.setSelection(Formula::equals(design_.alias + QStringLiteral(".ProjectID"), project));
    // A project with no name prints a blank heading.
    report.setText(QStringLiteral("projectName"), projectName(project).value_or(QString()));
    report.setText(QStringLiteral("title"), design_.title);
    setFooterTexts(report);
    // the kinds beside the chart, its own among them, summed by one query
    std::vector<ChartTable> beside;
    // graphTables throws std::invalid_argument if the beside kinds mix groupings.
    if (!design_.beside.empty()) beside = graphTables(design_.beside, design_.works, project);
    std::optional<ChartTable> chart;
    // The chart takes the beside table whose kind has the same name, so its sums are not queried
    // twice. Otherwise graphTable runs its own query with the default bar kind.
    for (size_t k = 0; k < beside.size(); ++k)
        if (design_.beside[k].name == design_.kind.name) chart = beside[k];
    report.setChart(QStringLiteral("chart"), chart ? *chart : graphTable(design_.kind, design_.works, project));
    report.setText(QStringLiteral("sums"), sumsText(design_.beside, beside));
}

// The macro's arguments fill GraphReportDesign in field order: caption, report, alias, title,
// works and kind, then exportEnabled and beside when given. frmCrEstCstCmp turns export off;
// windows that stop at kind keep the default true.
#define GRAPH_REPORT(Name, ...) \
    Name::Name() : GraphReportForm(#Name, GraphReportDesign{__VA_ARGS__}) {}

// costKind finds each kind by its exact name; a name it does not find gives the empty default
// kind.
GRAPH_REPORT(frmCrEstRateCmp, "Rate Comparison Graph", "crEstRateCmp", "Projects", "Rate Comparison", kEstimate,
             costKind(QStringLiteral("Rate Comparison"), true))
GRAPH_REPORT(frmCrEstCstCmp, "Cost Distribution-Component Wise", "crEstCstCmp", "Projects",
             "Cost Distribution-Component Wise", kEstimate, costKind(QStringLiteral("Cost Distribution-Component Wise"), true),
             false)
GRAPH_REPORT(frmCrEstCstLvl, "Cost Distribution-Level Wise", "crEstCstLvl", "Projects", "Cost Distribution-Level Wise",
             kEstimate, costKind(QStringLiteral("Cost Distribution-Level Wise-Cost"), true), true,
             groupKinds(GraphKind::Grouping::Floor, true))
GRAPH_REPORT(frmCrEstCstCat, "Cost Distribution-Category Wise", "crEstCstCat", "Projects",
             "Cost Distribution-Category Wise", kEstimate, costKind(QStringLiteral("Cost Distribution-Category Wise-Cost"), true), true,
             groupKinds(GraphKind::Grouping::WorkType, true))
GRAPH_REPORT(frmCrEstBars, "Schedule of Bars", "crEstBars", "PSA", "Schedule of Bars", kEstimate,
             costKind(QStringLiteral("Schedule of Bars"), true))
GRAPH_REPORT(frmCrActRateCmp, "Cost Comparison Graph", "crActRateCmp", "Project_Works1", "Cost Comparison", kActual,
             costKind(QStringLiteral("Rate Comparison"), false))
GRAPH_REPORT(frmCrActCstCmp, "Cost Distribution-Component Wise", "crActCstCmp", "Project_Works1",
             "Cost Distribution-Component Wise", kActual, costKind(QStringLiteral("Cost Distribution-Component Wise"), false))
GRAPH_REPORT(frmCrActLvl, "Cost Distribution-Level Wise", "crActLvl", "Project_Works1", "Cost Distribution-Level Wise",
             kActual, costKind(QStringLiteral("Cost Distribution-Level Wise-Cost"), false), true,
             groupKinds(GraphKind::Grouping::Floor, false))
GRAPH_REPORT(frmCrActCat, "Cost Distribution-Category Wise", "crActCstCat", "Project_Works1",
             "Cost Distribution-Category Wise", kActual, costKind(QStringLiteral("Cost Distribution-Category Wise-Cost"), false), true,
             groupKinds(GraphKind::Grouping::WorkType, false))
GRAPH_REPORT(frmCrRateCmpGraph, "Cost Comparison Graph", "crCmpRatesGraph", "Project_Works", "Estimate Vs Actual",
             kEstimate, comparisonRates())
