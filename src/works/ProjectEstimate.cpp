/*
 * Copies the master's analysis and prices onto a project floor, keeps the project's rate lists and
 * report lists in step with the floor rows, and numbers those rows. Every statement runs on the
 * shared gConn, so a caller can wrap a series of these calls in one transaction. addAnalysis and
 * copyAnalysis write floor analysis lines, then call completeRateLists so that each resource those
 * lines use has a project rate. renumber numbers a floor's estimate rows, rebuilds the
 * project-wide lists from them, and then does the same for the measured mirror through
 * renumberMeasured.
 */
#include "works/ProjectEstimate.h"

#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/RowCopy.h"

#include <QStringList>

#include <vector>

namespace works {

namespace {

// One kind of analysis line: the master lines, the project lines, the rate list.
struct LineKind {
    const char* lines;        // master analysis lines
    const char* master;       // the resource master
    const char* item;         // the item's number column
    const char* quantity;     // quantity per unit of work
    const char* masterRate;   // the master's rate column
    const char* projectLines; // the floor's lines
    const char* list;         // the project's rate list
    const char* listRate;     // its rate column
};

// addAnalysis, completeRateLists and copyAnalysis each loop over all three kinds; labour differs
// from the other two only in its column names (LabourID, ULperUW, Wage).
constexpr LineKind kLineKinds[] = {
    {"WMaterials", "Materials", "MaterialID", "UMperUW", "Rate", "WMaterials0", "PMaterials", "Rate"},
    {"WLabours", "Labours", "LabourID", "ULperUW", "Wage", "WLabours0", "PLabours", "Wage"},
    {"WMachines", "Machines", "MID", "UeperUW", "Rate", "WMachines0", "PMachines", "Rate"},
};

// QString::arg fills the lowest-numbered marker left, so the i-th name fills %i: {k.lines,
// k.master, k.item, k.quantity} puts WMaterials into %1 and UMperUW into %4.
QString arg(const QString& sql, std::initializer_list<const char*> names)
{
    QString out = sql;
    for (const char* n : names)
        out = out.arg(QLatin1String(n));
    return out;
}

// Gives the rows of a table that a join from it (as A) picks SlNo 1, 2, ... in the
// order given, in one statement; a row already holding its number is not written again,
// so a floor with one work gone rewrites only the rows after it.
void numberRows(const QString& table, const QString& joins, const QString& order, const std::vector<db::Value>& params)
{
    // `is not` compares nulls as values, so a row with no SlNo yet counts as different and is
    // written. The joins are inner joins, so a row whose work or type has no match gets no number
    // and keeps its old SlNo.
    gConn.execute(QStringLiteral("update %1 as T set SlNo = N.n from (select A.rowid as id, row_number() over "
                                 "(order by %3) as n from %1 A %2) N where T.rowid = N.id and T.SlNo is not N.n")
                      .arg(table, joins, order),
                  params);
}

// Rebuilds one pair of report lists of a project from the rows of its estimate
// (or mirror) on every floor, each work and type in the order it first appears. The
// works are numbered as they go in by the order given over the master (B), when one
// is given.
void rebuildLists(const QString& projectId, const QString& rows, const QString& works, const QString& types,
                  const QString& numbering = {})
{
    // Both lists are emptied for the whole project and rebuilt from the rows of every floor, so a
    // work dropped from its last floor also leaves the lists.
    gConn.execute(QStringLiteral("delete from %1 where ProjectID = ?").arg(works), {projectId});
    gConn.execute(QStringLiteral("delete from %1 where ProjectID = ?").arg(types), {projectId});
    // A work on several floors takes the description of its last stored row; the rows
    // are grouped before the master is looked up, once a work.
    const bool numbered = !numbering.isEmpty();
    // %3 and %4 add the SlNo column only when a numbering is given; a row's SlNo then follows that
    // order, while rows still go in by first appearance. The join with [Works] drops works gone
    // from the master. ?1 is used three times but binds the one projectId.
    gConn.execute(QStringLiteral("insert into %2 (ProjectID, WorkID, WorkDescription%3) select ?1, G.WorkID, "
                                 "L.WorkDescription%4 from (select WorkID, min(rowid) as first, max(rowid) as last "
                                 "from %1 where ProjectID = ?1 group by WorkID) G join [Works] B on B.WorkID = "
                                 "G.WorkID join %1 L on L.rowid = G.last order by G.first")
                      .arg(rows, works, numbered ? QStringLiteral(", SlNo") : QString(),
                           numbered ? QStringLiteral(", row_number() over (order by %1)").arg(numbering) : QString()),
                  {projectId});
    // The works just listed stand in the order they first appear, so a type first
    // appears with its first work. A work without a type puts none into the list.
    gConn.execute(QStringLiteral("insert into %2 (ProjectID, TypeID) select ?1, B.TypeID from %1 A join [Works] B "
                                 "on A.WorkID = B.WorkID where A.ProjectID = ?1 and B.TypeID is not null group by "
                                 "B.TypeID order by min(A.rowid)")
                      .arg(works, types),
                  {projectId});
}

} // namespace

// Margins are percentages on top of cost, e.g. Margin 15 gives a material factor of (100 + 15) /
// 100 = 1.15. When the floor is not found, f is returned as constructed.
MarginFactors marginFactors(long sectionId)
{
    MarginFactors f;
    db::Recordset rs;
    rs.open(QStringLiteral("select Margin, LMargin from [Sections] where SectionID = ?"), {sectionId},
            db::Recordset::ForwardOnly);
    if (!rs.eof()) {
        f.mat = (100 + rs.field(0).toDouble()) / 100;
        f.lab = (100 + rs.field(1).toDouble()) / 100;
    }
    return f;
}

// For each kind, the master lines whose resource still exists in its master are read in their
// stored order and written onto the floor under the project and floor. After that, rate lists are
// completed for this one work.
void addAnalysis(const QString& projectId, long sectionId, long workId)
{
    for (const LineKind& k : kLineKinds) {
        struct Line {
            db::Value item, quantity;
        };
        std::vector<Line> lines;
        {
            // The recordset is closed when this block ends, before any insert on the same
            // connection runs.
            db::Recordset rs;
            rs.open(arg(QStringLiteral("select A.[%3], A.[%4] from [%1] A join [%2] B on A.[%3] = B.[%3] "
                                       "where A.WorkID = ? order by A.rowid"),
                        {k.lines, k.master, k.item, k.quantity}),
                    {workId}, db::Recordset::ForwardOnly);
            for (; !rs.eof(); rs.moveNext())
                lines.push_back({rs.field(0), rs.field(1)});
        }
        // The insert is built once per kind and reused for every line of that kind.
        const QString addLine = arg(QStringLiteral("insert into [%1] (ProjectID, SectionID, WorkID, [%2], [%3]) "
                                                   "values (?, ?, ?, ?, ?)"),
                                    {k.projectLines, k.item, k.quantity});
        for (const Line& l : lines)
            gConn.execute(addLine, {projectId, sectionId, workId, l.item, l.quantity});
    }
    completeRateLists(projectId, sectionId, workSet({workId}));
}

// Builds a JSON array for json_each in the statements: {3, 17} gives "[3,17]", and an empty vector
// gives "[]", which matches no work.
QString workSet(const std::vector<long>& workIds)
{
    QStringList ids;
    for (const long id : workIds)
        ids << QString::number(id);
    return QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Each master resource that the floor lines of these works use gets a row in the project's list at
// its master rate, unless the list already has it. Rows go in by master order. The five parameters
// follow the five ? in the text: the project, then the project, floor and works of the subquery,
// then the project of the not-exists check.
void completeRateLists(const QString& projectId, long sectionId, const QString& works)
{
    for (const LineKind& k : kLineKinds)
        gConn.execute(arg(QStringLiteral("insert into [%1] (ProjectID, [%2], [%3]) select ?, B.[%2], B.[%4] from [%5] B "
                                         "where B.[%2] in (select A.[%2] from [%6] A where A.ProjectID = ? and "
                                         "A.SectionID = ? and A.WorkID in (select value from json_each(?))) and not "
                                         "exists (select 1 from [%1] L where L.ProjectID = ? and L.[%2] = B.[%2]) "
                                         "order by B.rowid"),
                          {k.list, k.item, k.listRate, k.masterRate, k.master, k.projectLines}),
                      {projectId, projectId, sectionId, works, projectId});
}

// The floor lines of the given works are duplicated with SectionID set to `to`. The rate lists are
// then completed for the target floor's lines.
void copyAnalysis(const QString& projectId, long from, long to, const QString& works)
{
    for (const LineKind& k : kLineKinds)
        db::copyRows(gConn, QLatin1String(k.projectLines), {{QStringLiteral("SectionID"), to}},
                     QStringLiteral("ProjectID = ? and SectionID = ? and WorkID in (select value from json_each(?))"),
                     {projectId, from, works});
    completeRateLists(projectId, to, works);
}

// Order matters: rebuildLists deletes and reinserts [TP Works], so that list can only be numbered
// after it. Rows are numbered by category, type and work, so a work whose type has no [Work Types]
// row keeps its old number.
void renumber(const QString& projectId, long sectionId)
{
    numberRows(QStringLiteral("[Project Works]"),
               QStringLiteral("join [Works] B on A.WorkID = B.WorkID join [Work Types] C on B.TypeID = C.TypeID "
                              "where A.ProjectID = ? and A.SectionID = ?"),
               QStringLiteral("C.CatID, B.TypeID, A.WorkID"), {projectId, sectionId});
    rebuildLists(projectId, QStringLiteral("[Project Works]"), QStringLiteral("[TP Works]"),
                 QStringLiteral("[TPWork Types]"));
    numberRows(QStringLiteral("[TP Works]"),
               QStringLiteral("join [Works] B on A.WorkID = B.WorkID join [Work Types] C on B.TypeID = C.TypeID "
                              "where A.ProjectID = ?"),
               QStringLiteral("C.CatID, B.TypeID, A.WorkID"), {projectId});
    // The measured mirror (suffix 1) is renumbered and its lists rebuilt in the same call.
    renumberMeasured(projectId, sectionId, 1);
}

// The suffix picks the table family: 1 gives [Project Works1], [TP Works1] and [TPWork Types1].
// Numbering is by type and work only, with no category join, both on the floor and in the rebuilt
// list.
void renumberMeasured(const QString& projectId, long sectionId, int suffix)
{
    const QString rows = QStringLiteral("[Project Works%1]").arg(suffix);
    const QString works = QStringLiteral("[TP Works%1]").arg(suffix);
    numberRows(rows, QStringLiteral("join [Works] B on A.WorkID = B.WorkID where A.ProjectID = ? and A.SectionID = ?"),
               QStringLiteral("B.TypeID, A.WorkID"), {projectId, sectionId});
    rebuildLists(projectId, rows, works, QStringLiteral("[TPWork Types%1]").arg(suffix),
                 QStringLiteral("B.TypeID, G.WorkID"));
}

MeasuredRates measuredRates(const double (&levels)[4], double mRate, double lRate, MarginFactors f)
{
    MeasuredRates r{};
    for (int i = 0; i < 4; ++i)
        r.levels[i] = levels[i] == 0 ? 0 : base::Round(levels[i] - mRate - lRate + mRate * f.mat + lRate * f.lab, 0);
    // The labour rate is rounded to two places, while the levels are rounded to whole numbers.
    r.labour = base::Round(lRate * f.lab, 2);
    return r;
}

// Fields 5 to 8 (MarketRate, CustomerRate, PWDRate, ConfRate) become the four levels, and MRate
// and LRate are the parts that get the margins. A null rate is read as 0.
std::optional<PricedMaster> pricedMaster(long workId, MarginFactors f)
{
    db::Recordset rs;
    rs.open(QStringLiteral("select TypeID, Measurement, WorkDescription, BDesc, Unit, MarketRate, CustomerRate, "
                           "PWDRate, ConfRate, MRate, LRate from [Works] where WorkID = ?"),
            {workId}, db::Recordset::ReadOnly);
    if (rs.eof())
        return std::nullopt;
    const auto number = [&rs](int i) { return rs.field(i).isNull() ? 0.0 : rs.field(i).toDouble(); };
    PricedMaster m;
    m.typeId = long(rs.field(0).toLongLong());
    m.measurement = rs.field(1).toString();
    m.dDesc = rs.field(2).toString();
    m.bDesc = rs.field(3).toString();
    m.unit = rs.field(4).toString();
    const double levels[4] = {number(5), number(6), number(7), number(8)};
    m.rates = measuredRates(levels, number(9), number(10), f);
    return m;
}

// Both descriptions are stored, and WorkDescription takes the detailed or the brief one as chosen.
void mirrorDescriptions(const QString& projectId, long sectionId, long workId, const QString& dDesc,
                        const QString& bDesc, bool detailed)
{
    gConn.execute(QStringLiteral("update [Project Works1] set DDesc = ?, BDesc = ?, WorkDescription = ? "
                                 "where ProjectID = ? and SectionID = ? and WorkID = ?"),
                  {dDesc, bDesc, detailed ? dDesc : bDesc, projectId, sectionId, workId});
}

// Inserts the type only when the floor does not list it yet. The positional parameters repeat the
// three values for the not-exists check.
void addFloorType(const char* table, const QString& projectId, long sectionId, long typeId)
{
    gConn.execute(QStringLiteral("insert into [%1] (ProjectID, SectionID, TypeID) select ?, ?, ? where not exists "
                                 "(select 1 from [%1] where ProjectID = ? and SectionID = ? and TypeID = ?)")
                      .arg(QLatin1String(table)),
                  {projectId, sectionId, typeId, projectId, sectionId, typeId});
}

// Only empty or null descriptions are replaced. Every matching row is still updated, with filled
// ones left as they were, because no filter on emptiness limits the rows.
int fillDescriptions(const char* table, const QString& projectId, long sectionId, long workId, const QString& dDesc,
                     const QString& bDesc)
{
    return gConn.execute(QStringLiteral("update [%1] set DDesc = case when DDesc is null or DDesc = '' then ? else "
                                        "DDesc end, BDesc = case when BDesc is null or BDesc = '' then ? else BDesc "
                                        "end where ProjectID = ? and SectionID = ? and WorkID = ?")
                             .arg(QLatin1String(table)),
                         {dDesc, bDesc, projectId, sectionId, workId});
}

// The column to show goes into the text, because a column name cannot be bound as a parameter.
void showDescription(const char* table, const QString& projectId, long sectionId, long workId, bool detailed)
{
    gConn.execute(QStringLiteral("update [%1] set WorkDescription = %2 where ProjectID = ? and SectionID = ? and "
                                 "WorkID = ?")
                      .arg(QLatin1String(table), QLatin1String(detailed ? "DDesc" : "BDesc")),
                  {projectId, sectionId, workId});
}

namespace {

std::vector<long> workIdsOf(const QString& sql, const std::vector<db::Value>& params)
{
    std::vector<long> out;
    db::Recordset rs;
    rs.open(sql, params, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext())
        out.push_back(long(rs.field(0).toLongLong()));
    return out;
}

} // namespace

// Keeps the works of the set that the master still has, one per id, in the order they first
// appear: "[5,9,5]" with 9 gone gives {5}.
std::vector<long> worksInMaster(const QString& works)
{
    return workIdsOf(QStringLiteral("select J.value from json_each(?) J join [Works] B on B.WorkID = J.value group by "
                              "J.value order by min(J.key)"),
               {works});
}

// Each distinct type of the set's works is added once, in the order its first work appears, unless
// the floor already lists it. Works gone from the master add nothing.
void addFloorTypes(const char* table, const QString& projectId, long sectionId, const QString& works)
{
    // A work without a type lists type 0, as a type read from an empty field.
    gConn.execute(QStringLiteral("insert into [%1] (ProjectID, SectionID, TypeID) select ?1, ?2, coalesce(B.TypeID, 0) "
                                 "from json_each(?3) J join [Works] B on B.WorkID = J.value where not exists (select 1 "
                                 "from [%1] where ProjectID = ?1 and SectionID = ?2 and TypeID = coalesce(B.TypeID, 0)) "
                                 "group by coalesce(B.TypeID, 0) order by min(J.key)")
                      .arg(QLatin1String(table)),
                  {projectId, sectionId, works});
}

// Only rows with an empty description are updated here, unlike the single-work version. The ids
// returned are the works of the set that have no row on the floor yet, in set order, which are the
// ones the caller must insert.
std::vector<long> fillDescriptions(const char* table, const QString& projectId, long sectionId, const QString& works)
{
    // An empty master description is written as an empty text, as one read from it.
    gConn.execute(QStringLiteral("update [%1] as A set DDesc = case when A.DDesc is null or A.DDesc = '' then "
                                 "coalesce(B.WorkDescription, '') else A.DDesc end, BDesc = case when A.BDesc is null or "
                                 "A.BDesc = '' then coalesce(B.BDesc, '') else A.BDesc end from [Works] B where "
                                 "B.WorkID = A.WorkID and A.ProjectID = ?1 and A.SectionID = ?2 and A.WorkID in (select "
                                 "value from json_each(?3)) and (A.DDesc is null or A.DDesc = '' or A.BDesc is null or "
                                 "A.BDesc = '')")
                      .arg(QLatin1String(table)),
                  {projectId, sectionId, works});
    return workIdsOf(QStringLiteral("select J.value from json_each(?3) J where not exists (select 1 from [%1] where "
                              "ProjectID = ?1 and SectionID = ?2 and WorkID = J.value) order by J.key")
                   .arg(QLatin1String(table)),
               {projectId, sectionId, works});
}

// Only rows whose shown text differs are written. With `is not`, a null WorkDescription counts as
// different.
void showDescriptions(const char* table, const QString& projectId, long sectionId, const QString& works, bool detailed)
{
    // Compared case by case: a description differing only in case is still shown anew.
    gConn.execute(QStringLiteral("update [%1] set WorkDescription = %2 where ProjectID = ? and SectionID = ? and "
                                 "WorkID in (select value from json_each(?)) and WorkDescription is not %2 collate "
                                 "binary")
                      .arg(QLatin1String(table), QLatin1String(detailed ? "DDesc" : "BDesc")),
                  {projectId, sectionId, works});
}

} // namespace works
