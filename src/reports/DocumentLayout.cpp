#include "reports/DocumentLayout.h"

#include "core/globals.h"

namespace report::docs
{

namespace
{

constexpr double kPad = 60;
constexpr double kEntryHeight = 250;

} // namespace

Section& documentFrame(ReportDefinition& d, const QString& title, const std::vector<Entry>& heading,
                       const std::vector<Column>& columns, const std::vector<lists::Cell>& cells,
                       const QString& noLine)
{
    Section& line = lists::listFrame(d, {.title = QString(), .columns = columns, .ruled = false, .footerLines = true},
                                     cells);
    line.suppressIf = noLine;
    Section* band = d.findSection(lists::kTitleBand);
    band->objects.front().role = QStringLiteral("orgName");

    Section& head = d.section(kHeadBand, Area::ReportHeader, 520);
    head.text(QStringLiteral("title"), QRectF(0, 40, kA4Width, 360), title, face(QStringLiteral("Times New Roman"), 13, true),
              Align::Centre)
        .font.underline = true;
    // two entries a row, the left one and the right one, each row a band of its own, so that
    // a value that wraps moves the rows under it down whole, their labels with them
    const int rows = int(heading.size() + 1) / 2;
    const FontSpec label = face(8, true), value = face(8);
    for (int r = 0; r < rows; ++r) {
        Section& row = d.section(QStringLiteral("%1_%2").arg(kHeadBand).arg(r + 1), Area::ReportHeader,
                                 kEntryHeight + (r == rows - 1 ? 160 : 0));
        for (size_t i = size_t(2 * r); i < heading.size() && i < size_t(2 * r + 2); ++i) {
            const Entry& e = heading[i];
            const double x = i % 2 ? 5400 : 0;
            row.text(QStringLiteral("label"), QRectF(x + kPad, 0, 1500, 230), QString::fromUtf8(e.label), label);
            // up to the next entry's column, or the frame's right edge; a longer value wraps
            const double right = i % 2 ? kA4Width - kPad : 5200;
            row.field(e.role, QRectF(x + 1600, 0, right - x - 1600, 230), e.source, value, Align::Left, e.format)
                .canGrow = true;
        }
    }
    return *d.findSection(lists::kLineBand); // sections added since may have moved it
}

void setDocumentTexts(Report& report)
{
    report.setText(QStringLiteral("orgName"), gOrgName);
}

void figureLine(Section& s, double y, const std::vector<Column>& columns, const QString& label, const QString& labelRole,
                const std::vector<Figure>& figures)
{
    if (figures.empty()) return;
    const Column& first = columns[size_t(figures.front().column)];
    s.line(QStringLiteral("rule"), first.x, y, kA4Width, y);
    const FontSpec bold = face(8, true);
    s.text(labelRole, QRectF(kPad, y + 50, first.x - 2 * kPad, 220), label, bold, Align::Right);
    for (const Figure& f : figures) {
        const Column& c = columns[size_t(f.column)];
        s.field(f.role, QRectF(c.x + kPad, y + 50, c.w - 2 * kPad, 220), f.source, bold, Align::Right, f.format);
    }
}

Section& groupTotals(ReportDefinition& d, int level, const std::vector<Column>& columns, const QString& label,
                     const std::vector<Figure>& figures)
{
    Section& s = d.section(level == 1 ? kGroupFootBand : QStringLiteral("Section%1").arg(11 + level), Area::GroupFooter, 380, level);
    figureLine(s, 30, columns, label, QStringLiteral("groupTotalLabel"), figures);
    return s;
}

void grandTotals(ReportDefinition& d, const std::vector<Column>& columns, const QString& label,
                 const std::vector<Figure>& figures)
{
    Section* end = d.findSection(lists::kEndBand);
    end->height = 420;
    figureLine(*end, 130, columns, label, QStringLiteral("grandTotalLabel"), figures);
}

Group& groupOn(ReportDefinition& d, const QString& source, const QString& caption)
{
    Group& g = d.groupBy(source);
    g.keepTogether = false;
    g.caption = caption;
    return g;
}

// Any Long ID stays below the serial number's step, so no two works meet in one key.
QString workInSerialOrder(const QString& works)
{
    return QStringLiteral("(if IsNull({%1.SlNo}) then 0 else {%1.SlNo}) * 10000000000 + {%1.WorkID}").arg(works);
}

} // namespace report::docs
