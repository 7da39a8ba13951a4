/*
 * Builds the rate comparison report and the viewer form that shows it. crCmpRates1 assembles the
 * definition: the tables and their links, two formulas, a floor group and a work group, a quote
 * line band, a report header and the work heading band, all placed on one shared column layout.
 * The form's createReport turns that definition into a Report. applySettings then fills the
 * project name, limits the rows to the caller's project and tender and to rates with chk set, and
 * sets the footer texts and the title.
 */
#include "reports/frmcrcmprates.h"

#include "reports/DocumentLayout.h"
#include "reports/ListLayout.h"
#include "reports/ViewerSelection.h"
#include "tenders/TenderContext.h"

namespace report::quotes {

namespace {

// Inner margin on each side of a column; cell takes it off both edges, so a field is twice this
// narrower than its column.
constexpr double kPad = 60;
// Money format with thousands separators and two decimals, used for every figure cell.
const QString kFigure = QStringLiteral("#,##0.00");

// Built once and shared by every band. Each column starts where the one before ends, e.g. Sl No at
// 1500 = Floor's 0 + 1500, so the eight columns run edge to edge up to 9216 + 1250 = 10466.
const std::vector<Column>& columns()
{
    // a quote's amount runs to tens of millions: its column holds it on one line
    static const std::vector<Column> cols{{"Floor", 0, 1500, Align::Left},
                                          {"Sl No", 1500, 600, Align::Left},
                                          {"Work / Contractor", 2100, 3316, Align::Left},
                                          {"Unit", 5416, 600, Align::Left},
                                          {"Quantity", 6016, 1100, Align::Right},
                                          {"Quoted Rate", 7116, 1100, Align::Right},
                                          {"Item Rate", 8216, 1000, Align::Right},
                                          {"Amount", 9216, 1250, Align::Right}};
    return cols;
}

// Places a 220-high field in the given column of a section, inset by kPad: for Quantity (x 6016,
// width 1100) the field sits at x 6076 with width 980. Left-aligned text cells get canGrow set;
// right-aligned figures do not.
ReportObject& cell(Section& s, size_t column, double y, const QString& role, const QString& source, const FontSpec& font,
                   const QString& format = {})
{
    const Column& c = columns()[column];
    ReportObject& o = s.field(role, QRectF(c.x + kPad, y, c.w - 2 * kPad, 220), source, font, c.align, format);
    o.canGrow = c.align == Align::Left;
    return o;
}

// The columns of the same names in both tables.
void linkOn(ReportDefinition& d, const char* from, const char* to, std::initializer_list<const char*> columns,
            Join join = Join::Inner)
{
    QStringList names;
    for (const char* c : columns) names << QString::fromLatin1(c);
    // Both sides get the same names list; join stays Inner unless a caller passes KeepFrom.
    d.links.push_back({QString::fromLatin1(from), names, QString::fromLatin1(to), names, join});
}

} // namespace

ReportDefinition crCmpRates1()
{
    ReportDefinition d;
    d.name = QStringLiteral("crCmpRates1");
    // Every table the links and fields name is registered before any link is added.
    for (const char* t : {"Contractors", "Project Works", "Projects", "PTenders", "PTItems", "PTRates", "Works", "Sections"})
        d.table(QString::fromLatin1(t));
    // A line is a quote of a tender work of the project's estimate: the chain from the
    // tender to the project carries the selection and stays inner. The contractor, the
    // work and the floor only describe the quote, which prints without them.
    linkOn(d, "PTenders", "PTItems", {"ProjectID", "TenderID"});
    linkOn(d, "PTItems", "PTRates", {"ProjectID", "TenderID", "WorkID", "SectionID"});
    linkOn(d, "PTRates", "Project_Works", {"ProjectID", "SectionID", "WorkID"});
    linkOn(d, "Project_Works", "Works", {"WorkID"}, Join::KeepFrom);
    linkOn(d, "PTRates", "Contractors", {"ContractorID"}, Join::KeepFrom);
    linkOn(d, "Project_Works", "Projects", {"ProjectID"});
    linkOn(d, "Project_Works", "Sections", {"SectionID"}, Join::KeepFrom);

    // With no matching Contractors row the KeepFrom link leaves CName null, and the line shows the
    // id alone; otherwise the id, two spaces and the name.
    d.formula(QStringLiteral("Contractor"),
              QStringLiteral("if IsNull({Contractors.CName}) then {PTRates.ContractorID} "
                             "else {PTRates.ContractorID} & '  ' & {Contractors.CName}"));
    // Quantity times quoted rate, rounded to two places, e.g. 2.5 × 100.123 = 250.3075 gives
    // 250.31.
    d.formula(QStringLiteral("Amount"), QStringLiteral("RoundShown({Project_Works.Quantity} * {PTRates.QuoteRate}, 2)"));

    // each floor, then its works in serial order: a work's quotes under one heading
    docs::groupOn(d, QStringLiteral("{Project_Works.SectionID}"), QStringLiteral("{Sections.SectionName}"));
    // The work group is added after the floor group, so each floor's works are grouped inside it.
    Group& work = d.groupBy(docs::workInSerialOrder(QStringLiteral("Project_Works")));
    work.caption = QStringLiteral("{Works.WorkName}");
    // Within one work the quotes are ordered by contractor id.
    d.sortBy(QStringLiteral("{PTRates.ContractorID}"));

    // No title and no ruling; listFrame returns the section each quote line prints in, which gets
    // only the contractor and the three figure cells.
    Section& line = lists::listFrame(d, {.title = QString(), .columns = columns(), .ruled = false, .footerLines = true}, {});
    const FontSpec body = face(8);
    // The contractor's left edge is moved 240 further in than the Work / Contractor column,
    // setting the quotes off from the work name printed above them in the heading.
    cell(line, 2, 30, QStringLiteral("contractor"), QStringLiteral("{@Contractor}"), body).rect.adjust(240, 0, 0, 0);
    cell(line, 5, 30, QStringLiteral("quoteRate"), QStringLiteral("{PTRates.QuoteRate}"), body, kFigure);
    cell(line, 6, 30, QStringLiteral("itemRate"), QStringLiteral("{PTRates.ItemRate}"), body, kFigure);
    cell(line, 7, 30, QStringLiteral("amount"), QStringLiteral("{@Amount}"), body, kFigure);

    // A 620-high report header: the project name on top, the tender line below it.
    Section& head = d.section(QStringLiteral("Section10"), Area::ReportHeader, 620);
    // Left empty here; applySettings puts the caller's project name into it.
    head.text(QStringLiteral("projectName"), QRectF(0, 20, kA4Width, 300), QString(), face(11, true), Align::Centre)
        .canGrow = true;
    // The whole tender line is hidden when the tender id is null.
    head.field(QStringLiteral("tender"), QRectF(0, 340, kA4Width, 240),
               QStringLiteral("'Tender: ' & {PTenders.TenderID} & '  ' & {PTenders.TName}"), face(9), Align::Centre)
        .suppressIf = QStringLiteral("IsNull({PTenders.TenderID})");

    // The header of the second group, the work group, printing the floor, serial number, work,
    // unit and quantity once above that work's quote lines.
    Section& heading = d.section(lists::groupBand(2), Area::GroupHeader, 340, 2);
    // A rule across the full page width opens each work.
    heading.line(QStringLiteral("workRule"), 0, 10, kA4Width, 10);
    const FontSpec bold = face(8, true);
    cell(heading, 0, 70, QStringLiteral("floor"), QStringLiteral("{Sections.SectionName}"), bold);
    cell(heading, 1, 70, QStringLiteral("slNo"), QStringLiteral("{Project_Works.SlNo}"), bold);
    cell(heading, 2, 70, QStringLiteral("work"), QStringLiteral("{Works.WorkName}"), bold);
    cell(heading, 3, 70, QStringLiteral("unit"), QStringLiteral("{Works.Unit}"), bold);
    cell(heading, 4, 70, QStringLiteral("quantity"), QStringLiteral("{Project_Works.Quantity}"), bold, kFigure);
    return d;
}

} // namespace report::quotes

using namespace report;

frmcrcmprates::frmcrcmprates()
    : ReportViewerForm("frmcrcmprates", {.caption = QStringLiteral("Rate Comparison"), .refresh = true})
{
}

std::unique_ptr<Report> frmcrcmprates::createReport()
{
    return std::make_unique<Report>(quotes::crCmpRates1());
}

void frmcrcmprates::applySettings(Report& report)
{
    // The tender of the calling window; its project and tender ids drive both the header and the
    // selection.
    const tenders::TenderContext t = tenders::callerTender();
    // the definition's text where the project has no row, whatever an earlier showing set
    report.setText(QStringLiteral("projectName"), projectName(t.project).value_or(QString()));
    // All three conditions must hold: the project, the tender, and a PTRates row with chk true, so
    // only quotes marked chk print.
    report.setSelection(Formula::equals(QStringLiteral("Projects.ProjectID"), textValue(t.project))
                        && Formula::equals(QStringLiteral("PTenders.TenderID"), textValue(t.tender))
                        && Formula::equals(QStringLiteral("PTRates.chk"), db::Value(true)));
    setFooterTexts(report);
    report.setText(QStringLiteral("title"), QStringLiteral("Rate Comparision Report"));
}
