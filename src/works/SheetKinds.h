// The measurement sheet of a works grid's row: each works window has its table of
// kinds, and one lookup serves them all.
#pragma once

#include <QString>

#include <optional>
#include <span>

namespace works {

// A measurement kind's sheet for ordinary works and for steel works (39000 to 39999);
// an empty name opens nothing.
struct SheetKind {
    const char* kind;
    const char* plain;
    const char* steel;
};

// The sheet's form name for a work of that kind (compared exactly, case included);
// empty when the kind is not in the table or has no sheet for the work.
QString sheetOf(std::span<const SheetKind> kinds, const QString& measurement, long workId);

// A work's stored description on a floor and the sheet its kind opens (empty for none).
struct WorkSheet {
    QString desc;
    QString sheet;
};
// The work as stored on the floor in `worksTable`, with its master's kind, so that its
// sheet saves onto that floor; none when it has no row there or left the master.
std::optional<WorkSheet> workSheet(const char* worksTable, std::span<const SheetKind> kinds, const QString& projectId,
                                   long sectionId, long workId);

} // namespace works
