/*
 * Lays out list reports in a ReportDefinition. listFrame adds a title band, a shaded heading band
 * with column headings and rules, a details line with one field per column, an end rule and a page
 * footer. groupHeading adds group header bands, and plainList joins a table, a sort key and the
 * frame. Each column's x and width place both its heading and its cell.
 */
#include "reports/ListLayout.h"

namespace report::lists
{

namespace
{

constexpr double kHeadingHeight = 400;
constexpr double kPad = 60; // between a column's rule and its text

} // namespace

QString groupBand(int level)
{
    // Level 1 gives "Section3", level 2 "Section4", and so on.
    return QStringLiteral("Section%1").arg(2 + level);
}

Section& listFrame(ReportDefinition& d, const Frame& f, const std::vector<Cell>& cells)
{
    Section& title = d.section(kTitleBand, Area::ReportHeader, 780);
    title.text(QStringLiteral("title"), QRectF(0, 60, kA4Width, 420), f.title,
               face(QStringLiteral("Times New Roman"), 14, true), Align::Centre);

    Section& head = d.section(kHeadingBand, Area::PageHeader, kHeadingHeight);
    head.box(QStringLiteral("headingBox"), QRectF(0, 0, kA4Width, kHeadingHeight), rgb(225, 225, 225)).lineWidth = 15;
    auto& outer = head.box(QStringLiteral("outerBox"), QRectF(0, 0, kA4Width, 0));
    // The outer box and the column rules are drawn with zero height and endSection set to the page
    // footer band, so they reach down from the heading to that band.
    outer.endSection = kPageFootBand;
    outer.lineWidth = 20;
    const FontSpec heading = face(8, true);
    for (size_t i = 0; i < f.columns.size(); ++i) {
        const Column& c = f.columns[i];
        // The first column gets no rule; the outer box draws its left edge.
        if (f.ruled && i > 0)
            head.line(QStringLiteral("columnRule"), c.x, 0, c.x, 0).endSection = kPageFootBand;
        head.text(QStringLiteral("heading"), QRectF(c.x + kPad, 90, c.w - 2 * kPad, 240), QString::fromUtf8(c.heading),
                  heading, c.align)
            .canGrow = true;
    }

    Section& line = d.section(kLineBand, Area::Details, 260);
    const FontSpec body = face(8);
    // Cells pair with columns by index, and anything past the shorter of the two lists gets no
    // field.
    for (size_t i = 0; i < cells.size() && i < f.columns.size(); ++i) {
        const Column& c = f.columns[i];
        ReportObject& o = line.field(cells[i].role, QRectF(c.x + kPad, 30, c.w - 2 * kPad, 220), cells[i].source, body,
                                     c.align, cells[i].format);
        // Only left-aligned cells grow; the other alignments keep a single line.
        o.canGrow = c.align == Align::Left;
    }

    Section& end = d.section(kEndBand, Area::ReportFooter, 120);
    end.line(QStringLiteral("endRule"), 0, 60, kA4Width, 60);

    Section& foot = d.section(kPageFootBand, Area::PageFooter, 560);
    const FontSpec small = face(8);
    // footerLines chooses two empty footer texts instead of a print date. The page number prints
    // either way.
    if (f.footerLines) {
        foot.text(QStringLiteral("footer1"), QRectF(0, 90, 7400, 220), QString(), small);
        foot.text(QStringLiteral("footer2"), QRectF(0, 320, 7400, 220), QString(), small);
    } else {
        foot.special(QStringLiteral("printDate"), QRectF(0, 90, 3000, 220), Special::PrintDate,
                     QStringLiteral("dd-MM-yyyy"), small);
    }
    foot.special(QStringLiteral("pageNo"), QRectF(kA4Width - 3000, 90, 3000, 220), Special::PageNofM,
                 QStringLiteral("Page %p of %P"), small, Align::Right);
    // the bands added since may have moved it
    return *d.findSection(kLineBand);
}

Section& groupHeading(ReportDefinition& d, int level, const std::vector<Heading>& cells, bool italic)
{
    // Level 1 headings get a taller band, a larger font and a lower baseline than deeper levels.
    Section& s = d.section(groupBand(level), Area::GroupHeader, level == 1 ? 340 : 300, level);
    const FontSpec font = face(level == 1 ? 9 : 8, true, italic);
    for (const Heading& h : cells) {
        ReportObject& o = s.field(h.role, QRectF(h.x + kPad, level == 1 ? 90 : 60, h.w - 2 * kPad, 230), h.source, font);
        o.canGrow = true;
        o.after = h.after;
    }
    return s;
}

ReportDefinition plainList(const QString& name, const QString& table, const QString& key, const QString& title,
                           const std::vector<Column>& cols, const std::vector<Cell>& cells, bool footerLines)
{
    ReportDefinition d;
    d.name = name;
    d.table(table);
    d.sortBy(key);
    listFrame(d, {.title = title, .columns = cols, .footerLines = footerLines}, cells);
    return d;
}

} // namespace report::lists
