/*
 * Turns a floor's stored components into measurement lines for one work. generatorOf picks a
 * generator by the work's ID range, and generateLines runs it. Each generator reads rows (concrete
 * members, rooms, structures, masonry items, bar schedules) and hands LineTexts to a LineWriter,
 * which inserts numbered lines into the lines table and keeps running addQty and dedQty totals.
 * FloorData reads the floor's section dimensions once and loads its concrete members on first use.
 * rebuildSteelWork clears the steel work's lines, rewrites them and stores their total on the
 * work's row.
 */
#include "works/Takeoff.h"

#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <functional>

namespace works {

using base::format00;
using base::numText;
using base::Round;
using base::val;

namespace {

const QString kDash = QStringLiteral("-");

// A null column reads as 0, so a missing dimension gives a zero product instead of an error.
double num(const db::Value& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

// ---- the floor's wall data ----------------------------------------------------------------

const std::vector<Member>& FloorData::members() const
{
    // The members are read on the first call only and kept in members_; later calls return the
    // same vector. The StructureID, Desc, rowid order is the order in which the member generators
    // write their lines.
    if (!members_) {
        auto all = std::make_shared<std::vector<Member>>();
        db::Recordset rs;
        rs.open(QStringLiteral("select StructureID, [Desc], L, B, H, Nos, Volume from [Project Concretes] where "
                               "ProjectID = ? and SectionID = ? order by StructureID, [Desc], rowid"),
                {projectId, sectionId}, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext())
            all->push_back({long(rs.field(0).toLongLong()), rs.field(1).toString(), num(rs.field(2)),
                            num(rs.field(3)), num(rs.field(4)), num(rs.field(5)), num(rs.field(6))});
        members_ = std::move(all);
    }
    return *members_;
}

FloorData floorData(const QString& projectId, long sectionId)
{
    // When the floor has no row in [Project Sections], the result carries only the project and
    // floor, and every dimension keeps FloorData's defaults.
    FloorData d;
    d.projectId = projectId;
    d.sectionId = sectionId;
    db::Recordset rs;
    rs.open(QStringLiteral("select * from [Project Sections] where ProjectID = ? and SectionID = ?"),
            {projectId, sectionId}, db::Recordset::ReadOnly);
    if (rs.eof())
        return d;
    // Each column name is paired with the FloorData member it fills, so one loop reads them all.
    const struct {
        const char* column;
        double FloorData::* value;
    } columns[] = {
        {"MWB", &FloorData::mwb}, {"SWB", &FloorData::swb}, {"MFB", &FloorData::mfb}, {"SFB", &FloorData::sfb},
        {"MBB", &FloorData::mbb}, {"SBB", &FloorData::sbb}, {"MEB", &FloorData::meb}, {"SEB", &FloorData::seb},
        {"MWH", &FloorData::mwh}, {"SWH", &FloorData::swh}, {"MFH", &FloorData::mfh}, {"SFH", &FloorData::sfh},
        {"MBH", &FloorData::mbh}, {"SBH", &FloorData::sbh}, {"MEH", &FloorData::meh}, {"SEH", &FloorData::seh},
        {"MPH", &FloorData::mph}, {"SPH", &FloorData::sph}, {"MWL", &FloorData::mwl}, {"SWL", &FloorData::swl},
        {"MFL", &FloorData::mfl}, {"SFL", &FloorData::sfl}, {"MBL", &FloorData::mbl}, {"SBL", &FloorData::sbl},
        {"MEL", &FloorData::mel}, {"SEL", &FloorData::sel}, {"EP", &FloorData::ep},   {"PLP", &FloorData::plp},
        {"OP", &FloorData::op},   {"MPB", &FloorData::mpb}, {"SPB", &FloorData::spb}, {"MPL", &FloorData::mpl},
        {"SPL", &FloorData::spl},
    };
    // A null column stores 0 in the member through the pointer-to-member.
    for (const auto& c : columns)
        d.*c.value = num(rs.field(c.column));
    return d;
}

// ---- the line writer ----------------------------------------------------------------------

LineWriter::LineWriter(QString projectId, long sectionId, long workId, const char* linesTable)
    : project_(std::move(projectId)), floor_(sectionId), work_(workId),
      insertSql_(QStringLiteral("insert into [%1] (ProjectID, SectionID, WorkID, SegmentID, SegmentDesc, L, B, H, Nos, "
                                "Quantity) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(QLatin1String(linesTable)))
{
}

void LineWriter::insert(const QString& desc, const QString& l, const QString& b, const QString& h,
                        const QString& nos, const QString& quantity)
{
    // segID is advanced before every insert, markers included, so each line of the work takes the
    // next segment number.
    ++segID;
    // One statement text: the connection keeps it prepared for every line.
    gConn.execute(insertSql_, {project_, floor_, work_, segID, desc, l, b, h, nos, quantity});
}

// RoundedProduct rounds the quantity to two decimals, stores that value's text and adds the
// rounded value to the total. SavedText stores the text of the unrounded quantity, then sets the
// total to the rounded sum of the old total and what that text reads back as. Under SavedText the
// total therefore always agrees with the stored texts.
QString LineWriter::write(const LineTexts& line, Rule rule, double& total)
{
    if (rule == Rule::RoundedProduct) {
        const double q = Round(line.quantity, 2);
        const QString text = format00(q);
        insert(line.desc, line.l, line.b, line.h, line.nos, text);
        total += q;
        return text;
    }
    const QString text = format00(line.quantity);
    insert(line.desc, line.l, line.b, line.h, line.nos, text);
    total = Round(total + val(text), 2);
    return text;
}

QString LineWriter::add(const LineTexts& line, Rule rule)
{
    // Adds to addQty, the running total of the work's quantity.
    return write(line, rule, addQty);
}

QString LineWriter::deduct(const LineTexts& line, Rule rule)
{
    // Adds to dedQty, kept apart from addQty so that a sheet can show its deductions as a separate
    // total.
    return write(line, rule, dedQty);
}

void LineWriter::marker(const QString& desc, const QString& l, const QString& b, const QString& h,
                        const QString& nos, const QString& quantity)
{
    // Writes the texts exactly as given. It applies no rule and touches neither total, so
    // headings, separators and totals do not count as quantities.
    insert(desc, l, b, h, nos, quantity);
}

// ---- the dispatch table -------------------------------------------------------------------

const std::vector<DispatchRow>& dispatchTable()
{
    using G = Generator;
    // Order matters: generatorOf takes the first row whose range holds the ID. The single IDs
    // 12000, 12175-12199 and 12801 (and their 13000, 14000 and 55000 twins) must therefore come
    // before the broad 12000-14999 Rcc row. For example, 12180 gives RccVolume, while 12500 falls
    // through to Rcc. Built once, on first use.
    static const std::vector<DispatchRow> table{
        {{{1000, 6999}}, G::WMasonries},
        {{{9000, 9999}}, G::WMasonries},
        {{{15000, 16999}}, G::WMasonries},
        {{{26000, 27999}}, G::WMasonries},
        {{{7000, 7999}}, G::WMasonries},
        {{{8000, 8999}}, G::Plinth},
        {{{12000, 12000}, {13000, 13000}, {14000, 14000}, {55000, 55000}}, G::RccBase},
        {{{12175, 12199}, {13175, 13199}, {14175, 14199}, {55175, 55199}}, G::RccVolume},
        {{{12801, 12801}, {13801, 13801}, {14801, 14801}, {55801, 55801}}, G::SlpdRoof},
        {{{12000, 14999}, {55000, 55999}}, G::Rcc},
        {{{35000, 35000}}, G::Steel35000},
        {{{35002, 35002}}, G::Steel35002},
        {{{17000, 17999}, {28000, 28999}}, G::Ceilings},
        {{{18000, 18999}, {29000, 29999}}, G::RoofTop},
        {{{19000, 19999}}, G::Frames},
        {{{20000, 20999}}, G::Shutters},
        {{{43000, 43999}}, G::Grilles},
        {{{21000, 21999}}, G::PccFlooring},
        {{{22000, 22999}}, G::FloorFinish},
        {{{23000, 23999}}, G::WallFinish},
        {{{25000, 25999}}, G::Painting},
        {{{24000, 24999}}, G::Skirting},
        {{{44000, 44999}}, G::Dado},
        {{{31000, 31999}}, G::Electrification},
        {{{33000, 33999}}, G::Plumbing},
        {{{36000, 36999}}, G::Formwork},
        {{{37000, 37999}}, G::Piling},
        {{{38000, 38999}}, G::PTests},
        {{{46000, 47999}}, G::WMasonries},
        {{{48000, 49999}}, G::WMasonries},
        {{{50000, 50999}}, G::Doors},
        {{{51000, 51999}}, G::Windows},
    };
    return table;
}

Generator generatorOf(long workId)
{
    // Ranges are inclusive at both ends. An ID such as 35001, which lies in no range, gives None,
    // and generateLines then writes nothing.
    for (const DispatchRow& row : dispatchTable())
        for (const auto& [from, to] : row.ranges)
            if (workId >= from && workId <= to)
                return row.generator;
    return Generator::None;
}

// ---- the generators -----------------------------------------------------------------------

namespace {

// Everything a generator needs. data is a reference, so the FloorData must outlive the call.
struct Context {
    QString project;
    long floor;
    long work;
    const FloorData& data;
};

// A generator: its component query (project and floor bound first, then its own
// values), what one row writes, and how the line's quantity counts.
struct Entry {
    Generator generator;
    const char* sql;
    // The values bound after the project and floor, in the order the entry's SQL expects them.
    std::vector<db::Value> (*extra)(const Context&);
    LineTexts (*line)(const db::Recordset&, const Context&);
    Rule rule;
};

std::vector<db::Value> none(const Context&)
{
    return {};
}

LineTexts volumeLBH(const Member& m)
{
    // Volume is L × B × H × Nos.
    return {m.desc, format00(m.l), format00(m.b), format00(m.h), format00(m.nos), m.l * m.b * m.h * m.nos};
}

LineTexts volumeLNos(const Member& m)
{
    // A length by count; B and H show a dash.
    return {m.desc, format00(m.l), kDash, kDash, format00(m.nos), m.l * m.nos};
}

LineTexts storedVolume(const Member& m)
{
    // Uses the member's stored Volume column instead of the product of its dimensions.
    return {m.desc, format00(m.l), format00(m.b), format00(m.h), format00(m.nos), m.volume};
}

LineTexts pileLength(const Member& m)
{
    // For a pile, H is its length: it is shown in the L column, and the quantity is H × Nos.
    return {m.desc, format00(m.h), kDash, kDash, format00(m.nos), m.h * m.nos};
}

LineTexts pileCount(const Member& m)
{
    return {m.desc, kDash, kDash, kDash, format00(m.nos), m.nos};
}

bool anyMember(long, long)
{
    return true;
}

// The member type of an RCC work in each of its four classes; only one lies in 0-999.
bool ofTheWork(long type, long work)
{
    // For example, work 13205 matches member type 205 (13205 − 13000); the other differences are
    // 1205 and two negative numbers.
    return type == work - 12000 || type == work - 13000 || type == work - 14000 || type == work - 55000;
}

bool pile(long type, long)
{
    // Member types 100 to 149.
    return type >= 100 && type < 150;
}

bool roofSlab(long type, long)
{
    // Member types 800 to 849.
    return type >= 800 && type < 850;
}

bool shuttered(long type, long)
{
    // Every member of type 200 or above is taken for form work.
    return type > 199;
}

LineTexts roofArea(const Member& m)
{
    return {m.desc, format00(m.l), format00(m.b), kDash, format00(m.nos), m.l * m.b * m.nos};
}

// Form work: the shuttered width of a member. Slabs, roofs and footings are shuttered
// under their breadth; beams under both sides and the soffit (the ceiling rule's
// surfaces); everything else on two sides, which is also the curved face of a round
// member (its L is half the circumference) and the risers of steps (their Nos is half
// their number).
double formWidth(const Member& m)
{
    // For example, a member of type 500 with B 0.30 and H 0.45 is shuttered over 2 × 0.30 + 0.45 =
    // 1.05; the same sizes on type 300 give 2 × 0.45 = 0.90.
    if ((m.type >= 400 && m.type <= 449) || (m.type >= 700 && m.type <= 849))
        return m.b;
    if (m.type >= 450 && m.type <= 624)
        return 2 * m.b + m.h;
    return 2 * m.h;
}

LineTexts formArea(const Member& m)
{
    const double w = formWidth(m);
    return {m.desc, format00(m.l), format00(w), kDash, format00(m.nos), m.l * w * m.nos};
}

// A generator over the floor's concrete members: which it takes, in member type and
// description order, and the line each writes.
struct MemberEntry {
    Generator generator;
    bool (*takes)(long type, long work);
    LineTexts (*line)(const Member&);
    Rule rule;
};

const MemberEntry kMemberEntries[] = {
    {Generator::RccBase, anyMember, volumeLBH, Rule::RoundedProduct},
    {Generator::RccVolume, ofTheWork, volumeLNos, Rule::RoundedProduct},
    {Generator::SlpdRoof, ofTheWork, storedVolume, Rule::RoundedProduct},
    {Generator::Rcc, ofTheWork, volumeLBH, Rule::RoundedProduct},
    {Generator::Piling, pile, pileLength, Rule::RoundedProduct},
    {Generator::PTests, pile, pileCount, Rule::RoundedProduct},
    {Generator::RoofTop, roofSlab, roofArea, Rule::RoundedProduct},
    {Generator::Formwork, shuttered, formArea, Rule::RoundedProduct},
};

LineTexts plumbingPoints(const db::Recordset&, const Context& c)
{
    // Ignores the row it is handed: the floor's plumbing points (plp) are both the count and the
    // quantity.
    return {QStringLiteral("Plumbing"), kDash, kDash, kDash, format00(c.data.plp), c.data.plp};
}

LineTexts electricPoints(const db::Recordset& rs, const Context& c)
{
    // The sum of the rooms' Nos, which is 0 on a floor without rooms because of the coalesce. For
    // example, 6 rooms at an ep of 4 give a quantity of 24.
    const double rooms = num(rs.field(0));
    return {QStringLiteral("Electrification @%1 Points per Room for %2 rooms.")
                .arg(numText(c.data.ep), numText(rooms)),
            kDash, kDash, kDash, format00(rooms * c.data.ep), rooms * c.data.ep};
}

// The finish, frame or shutter type a work of a range measures: the work less its base.
std::vector<db::Value> typeOfWork(const Context& c)
{
    // Integer division strips the thousands: work 22015 measures type 15.
    return {c.work - c.work / 1000 * 1000};
}

std::vector<db::Value> theWork(const Context& c)
{
    return {c.work};
}

LineTexts ceilingArea(const db::Recordset& rs, const Context&)
{
    const double l = num(rs.field(1)), b = num(rs.field(2)), n = num(rs.field(3));
    return {rs.field(0).toString(), format00(l), format00(b), kDash, format00(n), l * b * n};
}

LineTexts frameVolume(const db::Recordset& rs, const Context&)
{
    const double fl = num(rs.field(1)), fb = num(rs.field(2)), fh = num(rs.field(3)), n = num(rs.field(4));
    return {rs.field(0).toString(), format00(fl), format00(fb), format00(fh), format00(n), fl * fb * fh * n};
}

LineTexts shutterArea(const db::Recordset& rs, const Context&)
{
    const QString desc = rs.field(0).toString();
    const double n = num(rs.field(3));
    // The opening's fh is passed as the frame width, with 0.02 of play across and 0.01 up.
    const auto [l, h] = shutterSize(desc, num(rs.field(1)), num(rs.field(2)), num(rs.field(4)), 0.02, 0.01);
    return {desc, format00(l), kDash, format00(h), format00(n), l * h * n};
}

LineTexts paintedArea(const db::Recordset& rs, const Context&)
{
    const double l = num(rs.field(1)), h = num(rs.field(2)), n = num(rs.field(3)), mf = num(rs.field(4));
    // Nos shows the count multiplied by the shutter master's mf, so the quantity is L × H × Nos ×
    // mf.
    return {rs.field(0).toString(), format00(l), kDash, format00(h), format00(n * mf), l * h * n * mf};
}

LineTexts floorArea(const db::Recordset& rs, const Context&)
{
    const double l = num(rs.field(1)), b = num(rs.field(2)), n = num(rs.field(3));
    return {rs.field(0).toString(), format00(l), format00(b), kDash, format00(n), l * b * n};
}

LineTexts wallArea(const db::Recordset& rs, const Context&)
{
    const double l = num(rs.field(1)), h = num(rs.field(2)), n = num(rs.field(3));
    return {rs.field(0).toString(), format00(l), kDash, format00(h), format00(n), l * h * n};
}

LineTexts skirtingLength(const db::Recordset& rs, const Context&)
{
    const double ls = num(rs.field(1)), n = num(rs.field(2));
    return {rs.field(0).toString(), format00(ls), kDash, kDash, format00(n), ls * n};
}

LineTexts skirtingArea(const db::Recordset& rs, const Context&)
{
    const double ls = num(rs.field(1)), n = num(rs.field(2)), s = num(rs.field(3));
    return {rs.field(0).toString(), format00(ls), kDash, format00(s), format00(n), ls * n * s};
}

LineTexts openingArea(const db::Recordset& rs, const Context&)
{
    const double l = num(rs.field(1)), h = num(rs.field(2)), n = num(rs.field(3));
    return {rs.field(0).toString(), format00(l), kDash, format00(h), format00(n), l * h * n};
}

// The basement offset of the floor's PCC bed under the rooms.
double basementOffset(const FloorData& d)
{
    // For example, MBB 0.45 and MWB 0.23 give 0.22. When MBB is 0, the offset is 0.
    return d.mbb != 0 ? d.mbb - d.mwb : 0;
}

// A room's PCC bed: the length and breadth less the offset, multiplied as their
// "0.00" texts read; by volume when the work is measured "LBH..." (case counts).
LineTexts pccBed(const db::Recordset& rs, const Context& c)
{
    const double off = basementOffset(c.data);
    const QString l = format00(num(rs.field(1)) - off), b = format00(num(rs.field(2)) - off);
    const double h = num(rs.field(3)), n = num(rs.field(4));
    const bool volume = rs.field(5).toString().startsWith(QLatin1String("LBH"), Qt::CaseSensitive);
    // L and B are multiplied as their texts read back, so the quantity agrees with the figures
    // shown on the line.
    return {rs.field(0).toString(), l, b, volume ? format00(h) : kDash, format00(n),
            val(l) * val(b) * (volume ? h : 1.0) * n};
}

// generateLines uses the first entry whose generator matches. PccFlooring uses numbered
// parameters, so the work ID, bound third, can appear inside the select list ahead of the floor
// conditions.
const Entry kEntries[] = {
    {Generator::Ceilings,
     "select CeilDesc, l, b, nos from [Project Ceilings] where ProjectID = ? and SectionID = ? order by CeilID, rowid",
     none, ceilingArea, Rule::RoundedProduct},
    {Generator::Frames,
     "select StructureDesc, fl, fb, fh, nos from [Project Structures] where ProjectID = ? and SectionID = ? and "
     "fType = ? order by StructureID, rowid",
     typeOfWork, frameVolume, Rule::SavedText},
    {Generator::Shutters,
     "select StructureDesc, l, h, nos, fh from [Project Structures] where ProjectID = ? and SectionID = ? and "
     "sType = ? order by StructureID, rowid",
     typeOfWork, shutterArea, Rule::SavedText},
    {Generator::Grilles,
     "select StructureDesc, l, h, nos, fh from [Project Structures] where ProjectID = ? and SectionID = ? and "
     "StructureID > 100 order by StructureID, rowid",
     none, shutterArea, Rule::SavedText},
    // An opening whose shutter type has no row in the master gets no line.
    {Generator::Painting,
     "select O.StructureDesc, O.l, O.h, O.nos, S.mf from [Project Structures] O join [Shutters] S on "
     "S.sType = O.sType where O.ProjectID = ? and O.SectionID = ? and O.sType <> 0 order by O.StructureID, O.rowid",
     none, paintedArea, Rule::SavedText},
    {Generator::PccFlooring,
     "select RoomDesc, l, b, h, nos, (select Measurement from Works where WorkID = ?3) from [Project Rooms] "
     "where ProjectID = ?1 and SectionID = ?2 order by RoomID, rowid",
     theWork, pccBed, Rule::SavedText},
    {Generator::FloorFinish,
     "select RoomDesc, l, b, nos from [Project Rooms] where ProjectID = ? and SectionID = ? and fType = ? "
     "order by RoomID, rowid",
     typeOfWork, floorArea, Rule::RoundedProduct},
    {Generator::WallFinish,
     "select [Desc], l, h, nos from [Project TWalls] where ProjectID = ? and SectionID = ? and fType = ? "
     "order by ID, rowid",
     typeOfWork, wallArea, Rule::RoundedProduct},
    // A room without skirting is passed over and takes no line number.
    {Generator::Skirting,
     "select RoomDesc, lskirting, nos from [Project Rooms] where ProjectID = ? and SectionID = ? and fType = ? "
     "and coalesce(lskirting, 0) <> 0 order by RoomID, rowid",
     typeOfWork, skirtingLength, Rule::RoundedProduct},
    {Generator::Dado,
     "select RoomDesc, lskirting, nos, skirting from [Project Rooms] where ProjectID = ? and SectionID = ? and "
     "fType = ? and coalesce(lskirting, 0) * coalesce(skirting, 0) <> 0 order by RoomID, rowid",
     typeOfWork, skirtingArea, Rule::RoundedProduct},
    // Descriptions compare without regard to case: d3 is a door, o1 neither.
    {Generator::Doors,
     "select StructureDesc, l, h, nos from [Project Structures] where ProjectID = ? and SectionID = ? and "
     "StructureDesc like 'D%' order by StructureID, rowid",
     none, openingArea, Rule::SavedText},
    {Generator::Windows,
     "select StructureDesc, l, h, nos from [Project Structures] where ProjectID = ? and SectionID = ? and "
     "StructureDesc not like 'D%' and StructureDesc not like '%O%' order by StructureID, rowid",
     none, openingArea, Rule::SavedText},
    // One line whatever the floor holds: the query yields one row.
    {Generator::Plumbing, "select ? as ProjectID, ? as SectionID", none, plumbingPoints, Rule::SavedText},
    {Generator::Electrification,
     "select coalesce(sum(nos), 0) from [Project Rooms] where ProjectID = ? and SectionID = ?", none,
     electricPoints, Rule::SavedText},
};

void run(LineWriter& writer, const QString& sql, const std::vector<db::Value>& params, Rule rule,
         const std::function<LineTexts(const db::Recordset&)>& line)
{
    // Read first, then write: the reads never see the lines being written.
    std::vector<LineTexts> lines;
    {
        db::Recordset rs;
        // The rows are turned into lines by the callback while the recordset is open, and the
        // recordset closes at the end of the block, before the first write.
        rs.open(sql, params, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext())
            lines.push_back(line(rs));
    }
    for (const LineTexts& l : lines)
        writer.add(l, rule);
}

void runEntry(LineWriter& writer, const Entry& e, const Context& c)
{
    // The project and floor come first because every entry's SQL opens with those two
    // placeholders.
    std::vector<db::Value> params{c.project, c.floor};
    for (db::Value& v : e.extra(c))
        params.push_back(std::move(v));
    run(writer, QString::fromLatin1(e.sql), params, e.rule,
        [&](const db::Recordset& rs) { return e.line(rs, c); });
}

// One group of lines per bar of a schedule table: heading, the bar's lines, "----"
// and "Total". Each bar's total is the sum of its lines' stored quantities.
struct Schedule {
    const char* table;
    bool hasL, hasB;
};

void scheduleLines(LineWriter& writer, const Context& c, const Schedule& s)
{
    // Only bars that have a row in [Metals] are listed, one group per MaterialID, in ID order.
    std::vector<std::pair<long long, QString>> bars;
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select distinct A.MaterialID, B.[Desc] from [%1] A join [Metals] B on "
                               "A.MaterialID = B.MaterialID where A.ProjectID = ? and A.SectionID = ? "
                               "order by A.MaterialID")
                    .arg(QLatin1String(s.table)),
                {c.project, c.floor}, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext())
            bars.emplace_back(rs.field(0).toLongLong(), rs.field(1).toString());
    }
    // The select always yields L and B columns; zeros fill in for the ones the table lacks, so
    // field indices stay the same for all three layouts.
    const QString lineSql = QStringLiteral("select A.Description, %2 A.Nos, B.Weight from [%1] A join [Metals] B on "
                                           "A.MaterialID = B.MaterialID where A.ProjectID = ? and A.SectionID = ? "
                                           "and A.MaterialID = ? order by A.ID, A.rowid")
                                .arg(QLatin1String(s.table),
                                     QLatin1String(s.hasB ? "A.L, A.B," : s.hasL ? "A.L, 0 as B," : "0 as L, 0 as B,"));
    for (const auto& [bar, name] : bars) {
        // The group's heading carries only the bar's name.
        writer.marker(name, {}, {}, {}, {}, {});
        double weight = 0, measure = 0;
        db::Recordset rs;
        rs.open(lineSql, {c.project, c.floor, bar}, db::Recordset::ReadOnly);
        std::vector<LineTexts> lines;
        for (; !rs.eof(); rs.moveNext()) {
            const double l = num(rs.field(1)), b = num(rs.field(2)), n = num(rs.field(3)), w = num(rs.field(4));
            // The H column shows the bar's unit weight.
            LineTexts t{rs.field(0).toString(), s.hasL ? format00(l) : kDash, s.hasB ? format00(b) : kDash,
                        format00(w), format00(n), 0};
            // For example, in a table with L, a line with Nos 10, L 2.50 and weight 0.888 measures
            // 25 and weighs 22.2.
            double m = n;
            if (s.hasL)
                m *= l;
            if (s.hasB)
                m *= b;
            t.quantity = m * w;
            lines.push_back(t);
            measure += Round(m, 2);
        }
        // Closed before writing, so these reads never see the lines being written.
        rs.close();
        for (const LineTexts& t : lines) {
            const QString q = format00(t.quantity);
            writer.marker(t.desc, t.l, t.b, t.h, t.nos, q);
            // The weight is summed from the stored texts, and measure from the rounded measures.
            // The two totals need not equal the rounded sum of the unrounded products.
            weight += Round(val(q), 2);
        }
        // The markers leave the totals alone, so the bar's weight is added to addQty here by hand.
        writer.addQty += weight;
        writer.marker(QStringLiteral("----"), {}, {}, {}, QStringLiteral("----"), QStringLiteral("----"));
        // The Nos column holds the bar's total measure; the quantity holds its total weight.
        writer.marker(QStringLiteral("Total"), {}, {}, {}, format00(measure), format00(weight));
    }
}

// Plinth area: the rooms but porches (in any case), then the area the walls cover,
// written when their basement has a length.
void plinthLines(LineWriter& writer, const Context& c)
{
    // The coalesce keeps a room with no description, since an empty text is not like '%Porch%'.
    run(writer,
        QStringLiteral("select RoomDesc, l, b, nos from [Project Rooms] where ProjectID = ? and SectionID = ? and "
                       "coalesce(RoomDesc, '') not like '%Porch%' order by RoomID, rowid"),
        {c.project, c.floor}, Rule::SavedText, [&](const db::Recordset& rs) { return floorArea(rs, c); });
    const FloorData& d = c.data;
    // Written only when the basement length is nonzero; the quantity is wall length × wall breadth
    // with a Nos of 1.00.
    if (d.mbl != 0)
        writer.add({QStringLiteral("Main Walls"), format00(d.mwl), format00(d.mwb), kDash, QStringLiteral("1.00"),
                    d.mwl * d.mwb},
                   Rule::RoundedProduct);
    if (d.sbl != 0)
        writer.add({QStringLiteral("Partition Walls"), format00(d.swl), format00(d.swb), kDash,
                    QStringLiteral("1.00"), d.swl * d.swb},
                   Rule::RoundedProduct);
}

// ---- masonry: earth work through brick work, plastering and painting of walls ----------------
//
// By work range: 1000-1999 earth work of the type 1 items (l, b, h, nos); 2000-2999
// soling under them (l, b, -, nos); 3000-5999 the items of type 3, 4, 5 (l, b, h, nos);
// 6000-6999 the course under the walls, type 6 (l, b, -, nos); 7000-7999 filling of
// every room (l and b less the basement offset, basement height, nos); 9000-9999 the
// brick work of the type 6 items less the openings and members by volume; 15000-15999
// and 26000-26999 both faces of the type 5 items; 16000-16999, 27000-27999 and
// 48000-49999 both faces of the type 6 items less the openings and members by face;
// 46000-47999 the outer walls, perimeter by main wall height. Every product comes
// from the stored numbers (the filling from the texts of l and b) and follows the
// saved-text rule but the outer walls, which take the rounded product.

enum class Face { Volume, Area };

struct MasonryItem {
    QString desc;
    double l, b, h, nos;
};

std::vector<MasonryItem> masonryItems(const Context& c, long type)
{
    std::vector<MasonryItem> items;
    db::Recordset rs;
    // The items of one StructureID, in description order.
    rs.open(QStringLiteral("select [Desc], l, b, h, nos from [Project Masonries] where ProjectID = ? and "
                           "SectionID = ? and StructureID = ? order by [Desc], rowid"),
            {c.project, c.floor, type}, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext())
        items.push_back({rs.field(0).toString(), num(rs.field(1)), num(rs.field(2)), num(rs.field(3)),
                         num(rs.field(4))});
    return items;
}

void itemLines(LineWriter& writer, const Context& c, long type, bool withHeight)
{
    // Without height, H shows a dash and the product is an area.
    for (const MasonryItem& m : masonryItems(c, type))
        writer.add({m.desc, format00(m.l), format00(m.b), withHeight ? format00(m.h) : kDash, format00(m.nos),
                    m.l * m.b * (withHeight ? m.h : 1.0) * m.nos},
                   Rule::SavedText);
}

void faceLines(LineWriter& writer, const Context& c, long type)
{
    // Both faces of each item: Nos is doubled and B is dashed.
    for (const MasonryItem& m : masonryItems(c, type))
        writer.add({m.desc, format00(m.l), kDash, format00(m.h), format00(2 * m.nos), m.l * m.h * 2 * m.nos},
                   Rule::SavedText);
}

// The totals and the openings and members that the wall loses. Written even without
// deductions, so every such sheet has its two separators.
void deductionBlock(LineWriter& writer, const Context& c, Face face)
{
    const QString sep = QStringLiteral("----");
    writer.marker(sep, {}, {}, {}, {}, sep);
    // Shows addQty as it stands, so the item lines must be written before this block.
    writer.marker(QStringLiteral("Total"), {}, {}, {}, {}, format00(writer.addQty));
    writer.marker(QStringLiteral("Deduction for Openings"), {}, {}, {}, {}, {});
    std::vector<LineTexts> lines;
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select StructureDesc, l, b, h, nos, volume, Area from [Project Structures] where "
                               "ProjectID = ? and SectionID = ? order by StructureID, rowid"),
                {c.project, c.floor}, db::Recordset::ForwardOnly);
        // Every structure of the floor is deducted. By volume, the stored volume column is used;
        // by face, Nos and the stored Area are doubled for both faces.
        for (; !rs.eof(); rs.moveNext()) {
            const double l = num(rs.field(1)), b = num(rs.field(2)), h = num(rs.field(3)), n = num(rs.field(4));
            if (face == Face::Volume)
                lines.push_back({rs.field(0).toString(), format00(l), format00(b), format00(h), format00(n),
                                 num(rs.field(5))});
            else
                lines.push_back({rs.field(0).toString(), format00(l), kDash, format00(h), format00(2 * n),
                                 2 * num(rs.field(6))});
        }
    }
    for (const Member& m : c.data.members()) {
        // Only concrete members of types 250 to 399 are deducted from the wall.
        if (m.type < 250 || m.type > 399)
            continue;
        if (face == Face::Volume)
            lines.push_back(storedVolume(m));
        else
            lines.push_back({m.desc, format00(m.l), kDash, format00(m.h), format00(2 * m.nos), m.l * m.h * 2 * m.nos});
    }
    for (const LineTexts& l : lines)
        writer.deduct(l, Rule::SavedText);
    writer.marker(sep, {}, {}, {}, {}, sep);
    writer.marker(QStringLiteral("Total"), {}, {}, {}, {}, format00(writer.dedQty));
}

bool within(long w, long from, long to)
{
    return w >= from && w <= to;
}

void masonryLines(LineWriter& writer, const Context& c)
{
    // Work IDs from the masonry ranges of the dispatch table that fall in none of these branches
    // write no lines.
    const long w = c.work;
    if (within(w, 1000, 1999))
        itemLines(writer, c, 1, true);
    else if (within(w, 2000, 2999))
        itemLines(writer, c, 1, false);
    else if (within(w, 3000, 5999))
        itemLines(writer, c, w / 1000, true);
    else if (within(w, 6000, 6999))
        itemLines(writer, c, 6, false);
    else if (within(w, 7000, 7999)) {
        // The filling height is the floor's basement height, and each room's L and B lose the
        // basement offset.
        const double mbh = c.data.mbh;
        run(writer,
            QStringLiteral("select RoomDesc, l, b, h, nos from [Project Rooms] where ProjectID = ? and "
                           "SectionID = ? order by RoomID, rowid"),
            {c.project, c.floor}, Rule::SavedText, [&](const db::Recordset& rs) {
                const double off = basementOffset(c.data);
                const QString l = format00(num(rs.field(1)) - off), b = format00(num(rs.field(2)) - off);
                const double n = num(rs.field(4));
                return LineTexts{rs.field(0).toString(), l, b, format00(mbh), format00(n), val(l) * val(b) * mbh * n};
            });
    } else if (within(w, 9000, 9999)) {
        itemLines(writer, c, 6, true);
        deductionBlock(writer, c, Face::Volume);
    } else if (within(w, 15000, 15999) || within(w, 26000, 26999))
        faceLines(writer, c, 5);
    else if (within(w, 16000, 16999) || within(w, 27000, 27999) || within(w, 48000, 49999)) {
        faceLines(writer, c, 6);
        deductionBlock(writer, c, Face::Area);
    } else if (within(w, 46000, 47999))
        writer.add({QStringLiteral("Outer Walls"), format00(c.data.op), kDash, format00(c.data.mwh),
                    QStringLiteral("1.00"), c.data.op * c.data.mwh},
                   Rule::RoundedProduct);
}

} // namespace

void steelLines(LineWriter& writer, const SteelRanges& r, const char* worksTable)
{
    // Only the work's own member type can match one of the four differences.
    const QString sql =
        QStringLiteral("select W.Quantity, S.[Desc], S.SR from [%1] W join [Project SR] S on S.ProjectID = "
                       "W.ProjectID and S.SectionID = W.SectionID and S.StructureID in (W.WorkID - 12000, W.WorkID - "
                       "13000, W.WorkID - 14000, W.WorkID - 55000) where W.ProjectID = ? and W.SectionID = ? and "
                       "((W.WorkID >= ? and W.WorkID <= ?) or (W.WorkID >= ? and W.WorkID <= ?)) order by W.WorkID")
            .arg(QLatin1String(worksTable));
    // Each stored works row in either ID range pairs with the [Project SR] row of its member type.
    // A row without such a match writes no line. For example, a quantity of 2 at an SR of 1 weighs
    // 157.00.
    run(writer, sql,
        {writer.projectId(), writer.sectionId(), r.firstFrom, r.firstTo, r.secondFrom, r.secondTo},
        Rule::RoundedProduct, [](const db::Recordset& rs) {
            const double q = num(rs.field(0)), sr = num(rs.field(2));
            const double w = Round(q * sr * 78.5, 2);
            return LineTexts{QStringLiteral("Steel Requirements for %1 @%2 % of vol. for %3 m3 of RCC.")
                                 .arg(base::properCase(rs.field(1).toString()), numText(sr), numText(q)),
                             kDash, kDash, kDash, format00(w), w};
        });
}

bool rebuildSteelWork(const QString& projectId, long sectionId, const SteelRanges& ranges, const WorkTables& tables)
{
    const QString works = QLatin1String(tables.works), lines = QLatin1String(tables.lines);
    // Old lines go first, so the lines written below are not added to them. They are deleted even
    // when the function then returns false.
    gConn.execute(
        QStringLiteral("delete from [%1] where ProjectID = ? and SectionID = ? and WorkID = 35000").arg(lines),
        {projectId, sectionId});
    const db::Value row = gConn.scalar(
        QStringLiteral("select rowid from [%1] where ProjectID = ? and SectionID = ? and WorkID = 35000").arg(works),
        {projectId, sectionId});
    // No row for work 35000 on the floor: there is nothing to store a total on.
    if (row.isNull())
        return false;
    LineWriter writer(projectId, sectionId, 35000, tables.lines);
    steelLines(writer, ranges, tables.works);
    // The rebuilt lines' total becomes the works row's quantity.
    gConn.execute(QStringLiteral("update [%1] set Quantity = ? where rowid = ?").arg(works), {writer.addQty, row});
    return true;
}

void generateLines(LineWriter& writer, long workId, const FloorData& floor)
{
    // The four special generators are checked first, then the member table, then the query table;
    // the first match returns. None matches nothing and writes nothing.
    const Generator g = generatorOf(workId);
    const Context c{writer.projectId(), writer.sectionId(), workId, floor};
    if (g == Generator::Steel35000) {
        steelLines(writer, kNewSteelWork);
        return;
    }
    if (g == Generator::Steel35002) {
        // The three schedules' groups follow each other: PSA with L, PSB with L and B, then PSC
        // with neither.
        for (const Schedule& s : {Schedule{"PSA", true, false}, Schedule{"PSB", true, true}, Schedule{"PSC", false, false}})
            scheduleLines(writer, c, s);
        return;
    }
    if (g == Generator::Plinth) {
        plinthLines(writer, c);
        return;
    }
    if (g == Generator::WMasonries) {
        masonryLines(writer, c);
        return;
    }
    for (const MemberEntry& e : kMemberEntries)
        if (e.generator == g) {
            // Every cached member of the floor is offered, in member order, and the entry's filter
            // decides which get a line.
            for (const Member& m : floor.members())
                if (e.takes(m.type, workId))
                    writer.add(e.line(m), e.rule);
            return;
        }
    for (const Entry& e : kEntries)
        if (e.generator == g) {
            runEntry(writer, e, c);
            return;
        }
}

// The shutter of an opening: a door (a capital D in its name) loses its frame on
// both sides and at the top; a window or ventilator ending in W or V and its number
// of shutters n loses n + 1 frame widths across and two in height. Case counts. The
// play left for the fitting, `across` and `up`, differs between its users.
std::pair<double, double> shutterSize(const QString& desc, double l, double h, double fh, double across, double up)
{
    // A door D1 with L 1.00, H 2.10, fh 0.10 and play 0.02 and 0.01 gives 0.82 by 2.01.
    if (desc.contains(QLatin1Char('D'), Qt::CaseSensitive))
        return {Round(l - 2 * fh + across, 2), Round(h - fh + up, 2)};
    const qsizetype n = desc.size();
    // The last character must be an ASCII digit preceded by W or V. For example, W2 with L 1.50, H
    // 1.20, fh 0.10 and across 0.02 gives 1.24 by 1.02. A name such as V10 ends in a digit
    // preceded by 1, so it keeps its size.
    if (n >= 2 && desc.at(n - 1).isDigit() && desc.at(n - 1).unicode() < 128
        && (desc.at(n - 2) == QLatin1Char('W') || desc.at(n - 2) == QLatin1Char('V'))) {
        const int shutters = desc.at(n - 1).unicode() - '0';
        return {Round(l - (shutters + 1) * fh + across * shutters, 2), Round(h - 2 * fh + across, 2)};
    }
    return {l, h};
}

} // namespace works
