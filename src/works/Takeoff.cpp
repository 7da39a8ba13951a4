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

double num(const db::Value& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

// ---- the floor's wall data ----------------------------------------------------------------

const std::vector<Member>& FloorData::members() const
{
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
    FloorData d;
    d.projectId = projectId;
    d.sectionId = sectionId;
    db::Recordset rs;
    rs.open(QStringLiteral("select * from [Project Sections] where ProjectID = ? and SectionID = ?"),
            {projectId, sectionId}, db::Recordset::ReadOnly);
    if (rs.eof())
        return d;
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
    for (const auto& c : columns)
        d.*c.value = num(rs.field(c.column));
    return d;
}

// ---- the line writer ----------------------------------------------------------------------

LineWriter::LineWriter(QString projectId, long sectionId, long workId)
    : project_(std::move(projectId)), floor_(sectionId), work_(workId)
{
}

void LineWriter::insert(const QString& desc, const QString& l, const QString& b, const QString& h,
                        const QString& nos, const QString& quantity)
{
    ++segID;
    // One statement text: the connection keeps it prepared for every line.
    gConn.execute(QStringLiteral("insert into [PWork Segments] (ProjectID, SectionID, WorkID, SegmentID, "
                                 "SegmentDesc, L, B, H, Nos, Quantity) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {project_, floor_, work_, segID, desc, l, b, h, nos, quantity});
}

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
    return write(line, rule, addQty);
}

QString LineWriter::deduct(const LineTexts& line, Rule rule)
{
    return write(line, rule, dedQty);
}

void LineWriter::marker(const QString& desc, const QString& l, const QString& b, const QString& h,
                        const QString& nos, const QString& quantity)
{
    insert(desc, l, b, h, nos, quantity);
}

// ---- the dispatch table -------------------------------------------------------------------

const std::vector<DispatchRow>& dispatchTable()
{
    using G = Generator;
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
    for (const DispatchRow& row : dispatchTable())
        for (const auto& [from, to] : row.ranges)
            if (workId >= from && workId <= to)
                return row.generator;
    return Generator::None;
}

// ---- the generators -----------------------------------------------------------------------

namespace {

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
    return {m.desc, format00(m.l), format00(m.b), format00(m.h), format00(m.nos), m.l * m.b * m.h * m.nos};
}

LineTexts volumeLNos(const Member& m)
{
    return {m.desc, format00(m.l), kDash, kDash, format00(m.nos), m.l * m.nos};
}

LineTexts storedVolume(const Member& m)
{
    return {m.desc, format00(m.l), format00(m.b), format00(m.h), format00(m.nos), m.volume};
}

LineTexts pileLength(const Member& m)
{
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
    return type == work - 12000 || type == work - 13000 || type == work - 14000 || type == work - 55000;
}

bool pile(long type, long)
{
    return type >= 100 && type < 150;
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
};

LineTexts plumbingPoints(const db::Recordset&, const Context& c)
{
    return {QStringLiteral("Plumbing"), kDash, kDash, kDash, format00(c.data.plp), c.data.plp};
}

LineTexts electricPoints(const db::Recordset& rs, const Context& c)
{
    const double rooms = num(rs.field(0));
    return {QStringLiteral("Electrification @%1 Points per Room for %2 rooms.")
                .arg(numText(c.data.ep), numText(rooms)),
            kDash, kDash, kDash, format00(rooms * c.data.ep), rooms * c.data.ep};
}

const Entry kEntries[] = {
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
        rs.open(sql, params, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext())
            lines.push_back(line(rs));
    }
    for (const LineTexts& l : lines)
        writer.add(l, rule);
}

void runEntry(LineWriter& writer, const Entry& e, const Context& c)
{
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
    const QString lineSql = QStringLiteral("select A.Description, %2 A.Nos, B.Weight from [%1] A join [Metals] B on "
                                           "A.MaterialID = B.MaterialID where A.ProjectID = ? and A.SectionID = ? "
                                           "and A.MaterialID = ? order by A.ID, A.rowid")
                                .arg(QLatin1String(s.table),
                                     QLatin1String(s.hasB ? "A.L, A.B," : s.hasL ? "A.L, 0 as B," : "0 as L, 0 as B,"));
    for (const auto& [bar, name] : bars) {
        writer.marker(name, {}, {}, {}, {}, {});
        double weight = 0, measure = 0;
        db::Recordset rs;
        rs.open(lineSql, {c.project, c.floor, bar}, db::Recordset::ReadOnly);
        std::vector<LineTexts> lines;
        for (; !rs.eof(); rs.moveNext()) {
            const double l = num(rs.field(1)), b = num(rs.field(2)), n = num(rs.field(3)), w = num(rs.field(4));
            LineTexts t{rs.field(0).toString(), s.hasL ? format00(l) : kDash, s.hasB ? format00(b) : kDash,
                        format00(w), format00(n), 0};
            double m = n;
            if (s.hasL)
                m *= l;
            if (s.hasB)
                m *= b;
            t.quantity = m * w;
            lines.push_back(t);
            measure += Round(m, 2);
        }
        rs.close();
        for (const LineTexts& t : lines) {
            const QString q = format00(t.quantity);
            writer.marker(t.desc, t.l, t.b, t.h, t.nos, q);
            weight += Round(val(q), 2);
        }
        writer.addQty += weight;
        writer.marker(QStringLiteral("----"), {}, {}, {}, QStringLiteral("----"), QStringLiteral("----"));
        writer.marker(QStringLiteral("Total"), {}, {}, {}, format00(measure), format00(weight));
    }
}

} // namespace

void steelLines(LineWriter& writer, const SteelRanges& r)
{
    // Only the work's own member type can match one of the four differences.
    const QString sql = QStringLiteral(
        "select W.Quantity, S.[Desc], S.SR from [Project Works] W join [Project SR] S on S.ProjectID = W.ProjectID "
        "and S.SectionID = W.SectionID and S.StructureID in (W.WorkID - 12000, W.WorkID - 13000, W.WorkID - 14000, "
        "W.WorkID - 55000) where W.ProjectID = ? and W.SectionID = ? and ((W.WorkID >= ? and W.WorkID <= ?) or "
        "(W.WorkID >= ? and W.WorkID <= ?)) order by W.WorkID");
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

bool rebuildSteelWork(const QString& projectId, long sectionId, const SteelRanges& ranges)
{
    gConn.execute(QStringLiteral("delete from [PWork Segments] where ProjectID = ? and SectionID = ? and WorkID = 35000"),
                  {projectId, sectionId});
    const db::Value row = gConn.scalar(
        QStringLiteral("select rowid from [Project Works] where ProjectID = ? and SectionID = ? and WorkID = 35000"),
        {projectId, sectionId});
    if (row.isNull())
        return false;
    LineWriter writer(projectId, sectionId, 35000);
    steelLines(writer, ranges);
    gConn.execute(QStringLiteral("update [Project Works] set Quantity = ? where rowid = ?"), {writer.addQty, row});
    return true;
}

void generateLines(LineWriter& writer, long workId, const FloorData& floor)
{
    const Generator g = generatorOf(workId);
    const Context c{writer.projectId(), writer.sectionId(), workId, floor};
    if (g == Generator::Steel35000) {
        steelLines(writer, kNewSteelWork);
        return;
    }
    if (g == Generator::Steel35002) {
        for (const Schedule& s : {Schedule{"PSA", true, false}, Schedule{"PSB", true, true}, Schedule{"PSC", false, false}})
            scheduleLines(writer, c, s);
        return;
    }
    for (const MemberEntry& e : kMemberEntries)
        if (e.generator == g) {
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

} // namespace works
