// What a report printed, read as a reader reads the page: every text whole in its box,
// inside the page's margins and the frame it starts in, clear of the rules that part
// the columns and of every other text. Each fault comes back as one line naming the
// page, the text and its role, so a failing test shows what to mend.
#pragma once

#include "engine/Pages.h"

#include <QRectF>
#include <QString>
#include <QStringList>

namespace printed {

// Where a text's letters stand: the text as drawn in its box (aligned, wrapped as it
// wraps), cut to the box as the painter cuts it.
QRectF inked(const report::PlacedItem& text);

// Two texts of a page whose letters meet: "page 2: 'A' (role a) over 'B' (role b)".
QStringList overprints(const report::RenderedReport& pages);

// Every fault of the pages:
//  - "cut": a one-line text wider than its box, a wrapped one taller or wider than its box;
//  - "broken": a figure wrapped over lines, which is given a line's room instead;
//  - "outside the margins": letters left of the left margin or right of the right one;
//  - "past its frame": letters that start inside a drawn box and end beyond its edge;
//  - "across a rule": a rule drawn through a text's letters;
//  - "over": two texts whose letters meet.
QStringList faults(const report::RenderedReport& pages, const report::PageSetup& page);

// Whether one placed text of the pages holds all of `text`, wrapped or not.
bool printsWhole(const report::RenderedReport& pages, const QString& text);

} // namespace printed
