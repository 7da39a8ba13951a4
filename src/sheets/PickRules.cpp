/*
 * Holds the picker rule tables and the two routines that apply them to a sheet's entry boxes.
 * fillList fills a segment box from the first rule whose work ranges and needed sizes match. pick
 * looks up the chosen segment through the rules in order and copies its description, Nos and sizes
 * into the boxes. In both routines rule order decides which rule wins. Each table is a
 * function-local static, built on first use.
 */
#include "sheets/PickRules.h"

#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "sheets/ComponentRows.h"

namespace sheets {

namespace {

// These fill the four placeholders of memberList's "in (?, ?, ?, ?)". For example, work 12180
// gives 180, -820, -1820 and -42820.
std::vector<db::Value> memberTypes(long w)
{
    // Only the work's own member type is a real difference.
    return {w - 12000, w - 13000, w - 14000, w - 55000};
}

// For works in these ranges, pick doubles the looked-up Nos.
const Ranges kFaces{{15000, 16999}, {26000, 27999}, {48000, 49999}};

PickRule rooms()
{
    // The lookup puts 2 * l + 2 * b (the room's perimeter) in the length column. Its null B and H
    // leave those boxes untouched, and the typed text stays the description.
    return {.works = {{24000, 24999}},
            .listSql = QStringLiteral("select RoomDesc from [Project Rooms] where ProjectID = ? and SectionID = ?"),
            .lookupSql = QStringLiteral("select RoomDesc, nos, 2 * l + 2 * b, null, null from [Project Rooms] "
                                        "where ProjectID = ? and SectionID = ? and RoomDesc = ? order by rowid"),
            .descFromBox = true};
}

PickRule memberList(Ranges works)
{
    return {.works = std::move(works),
            .listSql = QStringLiteral("select [Desc] from [Project Concretes] where ProjectID = ? and SectionID = ? "
                                      "and StructureID in (?, ?, ?, ?)"),
            .listParams = memberTypes};
}

// Any member of the floor, of whatever type, by its description.
PickRule memberLookup(const Ranges& works, bool listed)
{
    // Unlisted, the rule has no list query, so fillList skips it and only pick uses it.
    PickRule r = listed ? memberList(works) : PickRule{.works = works};
    r.lookupSql = QStringLiteral("select [Desc], Nos, L, B, H from [Project Concretes] where ProjectID = ? and "
                                 "SectionID = ? and [Desc] = ? order by rowid");
    r.descFromBox = true;
    return r;
}

} // namespace

// Bounds are inclusive. Empty ranges match nothing, so a rule without doubledNos never doubles.
bool within(const Ranges& ranges, long workId)
{
    for (const auto& [from, to] : ranges)
        if (workId >= from && workId <= to)
            return true;
    return false;
}

const std::vector<PickRule>& lengthRules()
{
    // memberList has no lookup, so pick passes over it to memberLookup. fillList, for works in its
    // narrower ranges, takes its list before memberLookup, which offers none.
    static const std::vector<PickRule> rules{
        rooms(),
        memberList({{12175, 12199}, {13175, 13199}, {14175, 14199}}),
        memberLookup({{12000, 14999}}, false),
    };
    return rules;
}

const std::vector<PickRule>& dimensionRules()
{
    static const std::vector<PickRule> rules{
        rooms(),
        memberLookup({{12000, 14999}, {55000, 55999}}, true),
        {.works = {{1000, 6999}, {9000, 9999}, {15000, 16999}, {26000, 27999}, {46000, 49999}},
         .listSql = QStringLiteral("select [Desc] from [Project Masonries] where ProjectID = ? and SectionID = ?"),
         .lookupSql = QStringLiteral("select [Desc], nos, l, b, h from [Project Masonries] where ProjectID = ? and "
                                     "SectionID = ? and [Desc] = ? order by rowid"),
         .doubledNos = kFaces},
        {.works = {{19000, 19999}},
         .listSql = QStringLiteral("select StructureDesc from [Project Structures] where ProjectID = ? and "
                                   "SectionID = ? and fType = ?"),
         .listParams = [](long w) { return std::vector<db::Value>{w - 19000}; },
         .lookupSql = QStringLiteral("select StructureDesc, nos, fl, fb, fh from [Project Structures] where "
                                     "ProjectID = ? and SectionID = ? and StructureDesc = ? and fType = ? order by rowid"),
         .lookupParams = [](long w) { return std::vector<db::Value>{w - 19000}; }},
    };
    // The other components of the floor serve these sheets where their boxes fit.
    static const std::vector<PickRule> all = [] {
        // The base rules come before the component rows, so they win on any work that both cover.
        std::vector<PickRule> r = rules;
        for (PickRule& row : componentRows())
            r.push_back(std::move(row));
        return r;
    }();
    return all;
}

const std::vector<PickRule>& deductionRules()
{
    // Matches every work id from 0 to the largest 32-bit value.
    static const Ranges all{{0, 2147483647L}};
    // The first rule lists structures before concrete members, each in rowid order; ?1 and ?2 let
    // the union reuse two parameters. The second rule has no list, so pick tries structures first
    // and then concrete members.
    static const std::vector<PickRule> rules{
        {.works = all,
         .listSql = QStringLiteral(
             "select StructureDesc from (select StructureDesc, 0 as k, rowid as n from [Project Structures] where "
             "ProjectID = ?1 and SectionID = ?2 union all select [Desc], 1, rowid from [Project Concretes] where "
             "ProjectID = ?1 and SectionID = ?2 and StructureID between 250 and 399) order by k, n"),
         .lookupSql = QStringLiteral("select StructureDesc, nos, l, b, h from [Project Structures] where ProjectID = ? "
                                     "and SectionID = ? and StructureDesc = ? order by rowid"),
         .doubledNos = kFaces},
        {.works = all,
         .lookupSql = QStringLiteral("select [Desc], Nos, L, B, H from [Project Concretes] where ProjectID = ? and "
                                     "SectionID = ? and [Desc] = ? and StructureID between 250 and 399 order by rowid"),
         .doubledNos = kFaces},
    };
    return rules;
}

const std::vector<PickRule>& openingRules()
{
    // The match ignores case, and ifnull makes a null size 0. So unlike the other rules, a pick
    // here writes 0 into the box rather than leaving it as it was.
    static const std::vector<PickRule> rules{
        {.works = {{0, 2147483647L}},
         .listSql = QStringLiteral("select StructureDesc from [Project Structures] where ProjectID = ? and SectionID = ? "
                                   "order by rowid"),
         .lookupSql = QStringLiteral("select StructureDesc, nos, ifnull(l, 0), ifnull(b, 0), ifnull(h, 0) from "
                                     "[Project Structures] where ProjectID = ? and SectionID = ? and StructureDesc = ? "
                                     "collate nocase order by rowid")},
    };
    return rules;
}

namespace {
// Every letter the rule needs must be among the sheet's sizes. A rule with empty needs fits any
// sheet.
bool fits(const PickRule& r, const QString& sizes)
{
    for (const QChar c : r.needs)
        if (!sizes.contains(c))
            return false;
    return true;
}
} // namespace

void fillList(ui::ComboBox& box, const std::vector<PickRule>& rules, const QString& project, long floor, long work,
              const QString& sizes)
{
    // With no matching rule the box stays empty.
    box.Clear();
    for (const PickRule& r : rules) {
        if ((r.listSql.isEmpty() && r.fixedItems.isEmpty()) || !within(r.works, work))
            continue;
        // An empty sizes string skips the fit check, so any rule qualifies.
        if (!sizes.isEmpty() && !fits(r, sizes))
            continue;
        // One bulk add: the box sorts the whole list once.
        QStringList list;
        if (!r.listSql.isEmpty()) {
            std::vector<db::Value> params{project, floor};
            if (r.listParams)
                for (const db::Value& v : r.listParams(work))
                    params.push_back(v);
            list << db::texts(r.listSql, params);
        }
        list << r.fixedItems;
        box.AddItems(list);
        // Only the first matching rule fills the box.
        return;
    }
}

void pick(const EntryBoxes& boxes, const std::vector<PickRule>& rules, const QString& project, long floor, long work)
{
    const QString text = boxes.seg.Text();
    // An empty segment empties the description, Nos and each size box present.
    if (text.isEmpty()) {
        boxes.desc.setText({});
        for (ui::ComboBox* c : {boxes.l, boxes.b, boxes.h})
            if (c)
                c->setText({});
        boxes.nos.setText({});
        return;
    }
    // The size letters come from the boxes present, in LBH order, for fits.
    QString sizes;
    if (boxes.l)
        sizes += QLatin1Char('L');
    if (boxes.b)
        sizes += QLatin1Char('B');
    if (boxes.h)
        sizes += QLatin1Char('H');
    // find receives this default section when the boxes carry none.
    const WallSection none;
    for (const PickRule& r : rules) {
        if ((r.lookupSql.isEmpty() && !r.find) || !within(r.works, work) || !fits(r, sizes))
            continue;
        if (r.find) {
            Picked p;
            // A failed find passes on to the next rule.
            if (!r.find({project, floor, work, text, boxes.section ? *boxes.section : none}, p))
                continue;
            boxes.desc.setText(text);
            // For example, nos 3 for a work in 15000–16999 gives 6.
            boxes.nos.setText(base::numText(p.nos * (within(r.doubledNos, work) ? 2 : 1)));
            const std::optional<double>* values[3] = {&p.l, &p.b, &p.h};
            ui::ComboBox* found[3] = {boxes.l, boxes.b, boxes.h};
            // Only present boxes with a found value change; the others keep their text.
            for (int i = 0; i < 3; ++i)
                if (found[i] && values[i]->has_value())
                    found[i]->setText(base::numText(**values[i]));
            return;
        }
        std::vector<db::Value> params{project, floor, text};
        if (r.lookupParams)
            for (const db::Value& v : r.lookupParams(work))
                params.push_back(v);
        db::Recordset rs;
        // With no row, the next rule is tried. Only the first row, the lowest rowid, is read.
        rs.open(r.lookupSql, params, db::Recordset::ReadOnly);
        if (rs.eof())
            continue;
        // A null number reads as 0.
        auto number = [&](int i) { return rs.field(i).isNull() ? 0.0 : rs.field(i).toDouble(); };
        boxes.desc.setText(r.descFromBox ? text : rs.field(0).toString());
        const double factor = within(r.doubledNos, work) ? 2 : 1;
        boxes.nos.setText(base::numText(number(1) * factor));
        ui::ComboBox* sizes[3] = {boxes.l, boxes.b, boxes.h};
        // A null size column leaves its box as it was.
        for (int i = 0; i < 3; ++i)
            if (sizes[i] && !rs.field(2 + i).isNull())
                sizes[i]->setText(base::numText(number(2 + i)));
        return;
    }
}

} // namespace sheets
