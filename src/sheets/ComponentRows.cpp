/*
 * Defines picker rules that fill a sheet's entry boxes from a floor's stored components. A rule
 * names work id ranges, an optional SQL listing the floor's descriptions, the boxes it needs and a
 * find function, which looks up the chosen text for the project and floor and returns nos and the
 * L, B and H values. componentRows builds the rules for rooms, ceilings, concrete members,
 * shutters and painted openings. areaRules and wallAreaRules each put their masonry rules first,
 * append those rows, and keep the result in a static built on first call. readWallSection reads a
 * floor's wall and basement sizes, which plinth and roomInside take from the context's section.
 */
#include "sheets/ComponentRows.h"

#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "works/Takeoff.h"

namespace sheets {

namespace {

// Fixed entries of the plinth list, matched without regard to case and answered from the wall
// section rather than the rooms table.
const QString kMainWalls = QStringLiteral("Main Walls");
const QString kPartitionWalls = QStringLiteral("Partition Walls");

// The first row the lookup reads, in stored order.
bool first(db::Recordset& rs, const QString& sql, const PickContext& c, std::vector<db::Value> more = {})
{
    std::vector<db::Value> params{c.project, c.floor, c.text};
    params.insert(params.end(), more.begin(), more.end());
    rs.open(sql, params, db::Recordset::ReadOnly);
    return !rs.eof();
}

double num(const db::Recordset& rs, int i)
{
    // A null column reads as 0, so a missing size never stops a pick.
    return rs.field(i).isNull() ? 0.0 : rs.field(i).toDouble();
}

// Lists every room of the floor; the lookup takes the earliest stored row for a description, so a
// repeated description always resolves to its first row.
const QString kRoomList =
    QStringLiteral("select RoomDesc from [Project Rooms] where ProjectID = ? and SectionID = ?");
const QString kRoomLookup = QStringLiteral("select nos, l, b, h from [Project Rooms] where ProjectID = ? and "
                                           "SectionID = ? and RoomDesc = ? order by rowid limit 1");

// A room as it is, its height where the sheet has one.
bool room(const PickContext& c, Picked& p)
{
    db::Recordset rs;
    if (!first(rs, kRoomLookup, c))
        return false;
    // Picked holds nos, L, B and H in that order.
    p = {num(rs, 0), num(rs, 1), num(rs, 2), num(rs, 3)};
    return true;
}

// The fixed entries of the plinth area: the walls as the take-off measures them.
bool plinth(const PickContext& c, Picked& p)
{
    if (c.text.compare(kMainWalls, Qt::CaseInsensitive) == 0) {
        // One main wall, MWL long and MWB broad, with no height value.
        p = {1, c.section.MWL, c.section.MWB, std::nullopt};
        return true;
    }
    if (c.text.compare(kPartitionWalls, Qt::CaseInsensitive) == 0) {
        p = {1, c.section.SWL, c.section.SWB, std::nullopt};
        return true;
    }
    // Any other text is looked up as a room of the floor.
    return room(c, p);
}

// A room inside the basement of the main walls: filling and flooring stop at its face.
bool roomInside(const PickContext& c, Picked& p)
{
    if (!room(c, p))
        return false;
    // room always sets l and b from num, so both have values. Each is cut by the basement offset,
    // e.g. a 4.00 × 3.00 room with an offset of 0.23 becomes 3.77 × 2.77.
    const double offset = c.section.basementOffset();
    p.l = *p.l - offset;
    p.b = *p.b - offset;
    // Filling is as deep as the basement.
    if (c.work >= 7000 && c.work <= 7999)
        p.h = c.section.MBH;
    return true;
}

bool ceiling(const PickContext& c, Picked& p)
{
    db::Recordset rs;
    if (!first(rs,
               QStringLiteral("select nos, l, b from [Project Ceilings] where ProjectID = ? and SectionID = ? and "
                              "CeilDesc = ? order by rowid limit 1"),
               c))
        return false;
    // Ceilings carry no height.
    p = {num(rs, 0), num(rs, 1), num(rs, 2), std::nullopt};
    return true;
}

// Any member of the floor, whatever its type.
bool member(const PickContext& c, Picked& p)
{
    db::Recordset rs;
    if (!first(rs,
               QStringLiteral("select Nos, L, B, H from [Project Concretes] where ProjectID = ? and SectionID = ? and "
                              "[Desc] = ? order by rowid limit 1"),
               c))
        return false;
    // The list SQL of this rule keeps only StructureID 400–449 and 800–849, but a typed
    // description of any type is still found here.
    p = {num(rs, 0), num(rs, 1), num(rs, 2), num(rs, 3)};
    return true;
}

const QString kOpeningList =
    QStringLiteral("select StructureDesc from [Project Structures] where ProjectID = ? and SectionID = ?");

// The shutter of an opening, sized by its stored description.
bool shutter(const PickContext& c, Picked& p)
{
    db::Recordset rs;
    if (!first(rs,
               QStringLiteral("select StructureDesc, nos, l, h, fh from [Project Structures] where ProjectID = ? and "
                              "SectionID = ? and StructureDesc = ? order by rowid limit 1"),
               c))
        return false;
    // works::shutterSize derives the length and height from the stored description and the
    // opening's l, h and fh.
    const auto [l, h] = works::shutterSize(rs.field(0).toString(), num(rs, 2), num(rs, 3), num(rs, 4), 0.03, 0.015);
    // Nos is the opening's own count; breadth is left without a value.
    p = {num(rs, 1), l, std::nullopt, h};
    return true;
}

// An opening painted both sides and round its edges: its shutter type's factor.
bool painted(const PickContext& c, Picked& p)
{
    db::Recordset rs;
    if (!first(rs,
               QStringLiteral("select nos, l, h, sType from [Project Structures] where ProjectID = ? and "
                              "SectionID = ? and StructureDesc = ? order by rowid limit 1"),
               c))
        return false;
    // An opening without a shutter type has no factor to look up, so nothing is picked.
    if (rs.field(3).isNull())
        return false;
    db::Recordset mf;
    mf.open(QStringLiteral("select mf from [Shutters] where sType = ? order by rowid limit 1"), {rs.field(3)},
            db::Recordset::ReadOnly);
    // No Shutters row for the type: nothing is picked.
    if (mf.eof())
        return false;
    // Nos becomes the stored count times the shutter's factor, rounded to two places: 2 openings
    // with mf 2.25 give 4.50.
    p = {base::Round(num(rs, 0) * num(mf, 0), 2), num(rs, 1), std::nullopt, num(rs, 2)};
    return true;
}

const QString kMasonryList =
    QStringLiteral("select [Desc] from [Project Masonries] where ProjectID = ? and SectionID = ?");

bool masonry(const PickContext& c, Picked& p)
{
    db::Recordset rs;
    if (!first(rs,
               QStringLiteral("select nos, l, b, h from [Project Masonries] where ProjectID = ? and SectionID = ? and "
                              "[Desc] = ? order by rowid limit 1"),
               c))
        return false;
    p = {num(rs, 0), num(rs, 1), num(rs, 2), num(rs, 3)};
    return true;
}

} // namespace

// Returns the six sizes in the order MWL, MWB, SWL, SWB, MBB, MBH from the floor's first row; a
// floor with no row gives a default WallSection.
WallSection readWallSection(const QString& project, long floor)
{
    db::Recordset rs;
    rs.open(QStringLiteral("select MWL, MWB, SWL, SWB, MBB, MBH from [Project Sections] where ProjectID = ? and "
                           "SectionID = ? order by rowid limit 1"),
            {project, floor}, db::Recordset::ReadOnly);
    if (rs.eof())
        return {};
    return {num(rs, 0), num(rs, 1), num(rs, 2), num(rs, 3), num(rs, 4), num(rs, 5)};
}

// Returned by value, so each rule set gets its own copy to move from. Room, ceiling and member
// rules set needs to LB, the two opening rules to LH. No two rules here or in the masonry rows
// share a work range, so a work matches at most one rule.
std::vector<PickRule> componentRows()
{
    const QString lb = QStringLiteral("LB"), lh = QStringLiteral("LH");
    return {
        {.works = {{8000, 8999}},
         .listSql = kRoomList,
         .descFromBox = true,
         .needs = lb,
         .fixedItems = {kMainWalls, kPartitionWalls},
         .find = plinth},
        {.works = {{7000, 7999}, {21000, 22999}}, .listSql = kRoomList, .descFromBox = true, .needs = lb,
         .find = roomInside},
        {.works = {{17000, 17999}, {28000, 28999}},
         .listSql = QStringLiteral("select CeilDesc from [Project Ceilings] where ProjectID = ? and SectionID = ?"),
         .descFromBox = true,
         .needs = lb,
         .find = ceiling},
        {.works = {{18000, 18999}, {29000, 29999}},
         .listSql = QStringLiteral("select [Desc] from [Project Concretes] where ProjectID = ? and SectionID = ? and "
                                   "((StructureID >= 400 and StructureID < 450) or "
                                   "(StructureID >= 800 and StructureID < 850))"),
         .descFromBox = true,
         .needs = lb,
         .find = member},
        {.works = {{20000, 20999}, {43000, 43999}}, .listSql = kOpeningList, .descFromBox = true, .needs = lh,
         .find = shutter},
        {.works = {{25000, 25999}}, .listSql = kOpeningList, .descFromBox = true, .needs = lh, .find = painted},
    };
}

// Built on first call and shared after: the masonry rows first, then the component rows.
const std::vector<PickRule>& areaRules()
{
    static const std::vector<PickRule> rules = [] {
        std::vector<PickRule> r{
            {.works = {{1000, 6999}}, .listSql = kMasonryList, .descFromBox = true, .find = masonry},
            // Brick work lists nothing, but a typed masonry item is found.
            {.works = {{9000, 9999}}, .descFromBox = true, .find = masonry},
        };
        // The temporary vector lives through the loop, so its rules can be moved out.
        for (PickRule& row : componentRows())
            r.push_back(std::move(row));
        return r;
    }();
    return rules;
}

// Built on first call: one masonry row for the wall finishes, then the component rows.
const std::vector<PickRule>& wallAreaRules()
{
    static const std::vector<PickRule> rules = [] {
        // Both faces of a wall are finished.
        std::vector<PickRule> r{{.works = {{15000, 16999}, {26000, 27999}},
                                 .listSql = kMasonryList,
                                 .descFromBox = true,
                                 .doubledNos = {{15000, 16999}, {26000, 27999}},
                                 .find = masonry}};
        for (PickRule& row : componentRows())
            r.push_back(std::move(row));
        return r;
    }();
    return rules;
}

} // namespace sheets
