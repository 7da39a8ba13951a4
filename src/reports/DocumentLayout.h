// The frames the documents (orders, receptions, bills, vouchers) and the statements
// print in, on A4 upright, built on the list frame: the column headings on every page,
// the lines, and the page footer with the organisation's two footer lines.
#pragma once

#include "reports/ListLayout.h"
#include "engine/Report.h"

#include <vector>

namespace report::docs
{

inline const QString kHeadBand = QStringLiteral("Section10");      // a document's title and heading
inline const QString kLetterheadBand = QStringLiteral("Section11"); // blank space for letterhead paper
inline const QString kGroupFootBand = QStringLiteral("Section7");

// A labelled value of a document's heading.
struct Entry {
    const char* label;
    QString role;
    QString source;
    QString format{};
};

// A document: the organisation's name ("orgName", in the title band Section1), then the
// title (kHeadBand) and the heading entries in two columns, each row a band of its own
// after it, then the list frame's headings and lines. A line band left out where `noLine`
// holds (a document without lines).
Section& documentFrame(ReportDefinition& d, const QString& title, const std::vector<Entry>& heading,
                       const std::vector<Column>& columns, const std::vector<lists::Cell>& cells,
                       const QString& noLine = {});

// The texts a document's frame takes at each showing: the organisation's name.
void setDocumentTexts(Report& report);

// A figure printed in a column of the frame.
struct Figure {
    int column; // index into the frame's columns
    QString role;
    QString source;
    QString format = QStringLiteral("#,##0.00");
};

// A line of figures under the columns, with its label ending before the first figure's
// column: added to `s` at `y`, ruled above.
void figureLine(Section& s, double y, const std::vector<Column>& columns, const QString& label,
                const QString& labelRole, const std::vector<Figure>& figures);

// A group footer band (Section7 for level 1) printing the group's figures.
Section& groupTotals(ReportDefinition& d, int level, const std::vector<Column>& columns, const QString& label,
                     const std::vector<Figure>& figures);

// The report's end band printing its figures.
void grandTotals(ReportDefinition& d, const std::vector<Column>& columns, const QString& label,
                 const std::vector<Figure>& figures);

// A group of the rows, not kept on one page, named in the group tree by `caption`.
Group& groupOn(ReportDefinition& d, const QString& source, const QString& caption);

// A work's place among the works of a floor, as one number to group on: its serial
// number (none counts 0), then its ID. `works` is the alias of the works on the floor.
QString workInSerialOrder(const QString& works);

} // namespace report::docs
