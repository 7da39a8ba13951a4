// The frame every master, party and rate list prints in, on A4 upright: the title on
// the first page, the column headings in a shaded box on every page, the outer box
// down to the page footer, and the page footer with the date printed, or with the
// organisation's two footer lines, and "Page N of M".
#pragma once

#include "reports/PageParts.h"
#include "engine/ReportDefinition.h"

#include <vector>

namespace report::lists
{

// The bands of a list, by name: the title, the headings, up to three group headers
// (outermost first), the lines, the report's end and the page footer.
inline const QString kTitleBand = QStringLiteral("Section1");
inline const QString kHeadingBand = QStringLiteral("Section2");
QString groupBand(int level); // 1 to 3
inline const QString kLineBand = QStringLiteral("Section6");
inline const QString kEndBand = QStringLiteral("Section8");
inline const QString kPageFootBand = QStringLiteral("Section9");

// What a column prints on each line: a field by role, in the column's alignment.
struct Cell {
    QString role;
    QString source;
    QString format{};
};

struct Frame {
    QString title;
    std::vector<Column> columns;
    // Rules between the columns, down to the page footer: for lists without group
    // headings, which would cross them.
    bool ruled = true;
    // The organisation's footer lines ("footer1", "footer2", set at each showing) in
    // place of the date printed.
    bool footerLines = false;
};

// The frame's bands, and the line band printing `cells` in the frame's columns (one
// cell a column; a left-aligned cell wraps when long).
Section& listFrame(ReportDefinition& d, const Frame& f, const std::vector<Cell>& cells);

// A group's heading band: the texts of `cells` at the given places, bold, wrapping.
struct Heading {
    QString role;
    QString source;
    double x, w;
    QString after{}; // printed just after the text of this role, however long that is
};
Section& groupHeading(ReportDefinition& d, int level, const std::vector<Heading>& cells, bool italic = false);

// One line per row of `table`, in the order of `key`, ruled between the columns.
ReportDefinition plainList(const QString& name, const QString& table, const QString& key, const QString& title,
                           const std::vector<Column>& cols, const std::vector<Cell>& cells, bool footerLines = false);

} // namespace report::lists
