// Which components of the floor a sheet's segment box offers, and what a pick puts
// into the entry boxes. Each rule holds for ranges of work IDs; the list comes from
// the first rule that holds and has one, a pick from the first rule that holds and
// finds the text. A sheet fills the boxes it has.
#pragma once

#include "core/db/Value.h"
#include "core/ui/Controls.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace sheets {

using Ranges = std::vector<std::pair<long, long>>; // both ends included

bool within(const Ranges& ranges, long workId);

// The floor's wall-section dimensions as a sheet read them when it opened.
struct WallSection {
    double MWL = 0, MWB = 0, SWL = 0, SWB = 0, MBB = 0, MBH = 0;
    // What a room loses on each side to the basement of the main walls.
    double basementOffset() const { return MBB != 0 ? MBB - MWB : 0; }
};
// The floor's row; all zero when it has none.
WallSection readWallSection(const QString& project, long floor);

// What a computed lookup found; a size without a value is not filled.
struct Picked {
    double nos = 0;
    std::optional<double> l, b, h;
};
struct PickContext {
    const QString& project;
    long floor;
    long work;
    const QString& text;
    const WallSection& section;
};

struct PickRule {
    Ranges works{};
    // Descriptions to list; parameters: project, floor, then listParams(work).
    QString listSql{};
    std::function<std::vector<db::Value>(long)> listParams{};
    // A component by its description; parameters: project, floor, text, then
    // lookupParams(work). Columns: description, nos, l, b, h (null: not filled).
    QString lookupSql{};
    std::function<std::vector<db::Value>(long)> lookupParams{};
    // The description box takes the segment box's text rather than the stored one.
    bool descFromBox = false;
    // Works whose Nos is twice the component's (both faces of a wall).
    Ranges doubledNos{};
    // The sizes a sheet needs for the rule to serve it ("LB", "LH"); empty: any sheet.
    QString needs{};
    // Entries listed after the rows of listSql.
    QStringList fixedItems{};
    // A lookup of its own in place of lookupSql: whether it found the text.
    std::function<bool(const PickContext&, Picked&)> find{};
};

// The entry boxes a pick fills; a missing box is null.
struct EntryBoxes {
    ui::ComboBox& seg;
    ui::TextBox& desc;
    ui::TextBox& nos;
    ui::ComboBox* l = nullptr;
    ui::ComboBox* b = nullptr;
    ui::ComboBox* h = nullptr;
    const WallSection* section = nullptr;
};

// The rules of the length sheet: rooms for skirting, members for RCC works.
const std::vector<PickRule>& lengthRules();
// The rules of the sheets with breadth and height: rooms, masonry items, members of
// the work's type, the frames of openings.
const std::vector<PickRule>& dimensionRules();
// The deductions: openings, then the members that a wall loses.
const std::vector<PickRule>& deductionRules();

// The floor's openings, in stored order, for the measurement book's deductions; a
// size not stored picks as 0.
const std::vector<PickRule>& openingRules();

// The area sheet's rules: masonry items, rooms, ceilings, roof members.
const std::vector<PickRule>& areaRules();
// The wall-area sheet's rules: masonry items, shutters and grilles, painted openings.
const std::vector<PickRule>& wallAreaRules();

// Fills the segment box's list for the work; `sizes`, when given, are the sheet's.
void fillList(ui::ComboBox& box, const std::vector<PickRule>& rules, const QString& project, long floor, long work,
              const QString& sizes = {});
// The pick: an empty text empties the boxes (description, sizes, Nos); a text found
// fills them; a text not found changes nothing.
void pick(const EntryBoxes& boxes, const std::vector<PickRule>& rules, const QString& project, long floor, long work);

} // namespace sheets
