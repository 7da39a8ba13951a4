#include "works/ProjectEstimate.h"

#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/RowCopy.h"

#include <QStringList>

#include <unordered_map>
#include <unordered_set>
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

constexpr LineKind kLineKinds[] = {
    {"WMaterials", "Materials", "MaterialID", "UMperUW", "Rate", "WMaterials0", "PMaterials", "Rate"},
    {"WLabours", "Labours", "LabourID", "ULperUW", "Wage", "WLabours0", "PLabours", "Wage"},
    {"WMachines", "Machines", "MID", "UeperUW", "Rate", "WMachines0", "PMachines", "Rate"},
};

QString arg(const QString& sql, std::initializer_list<const char*> names)
{
    QString out = sql;
    for (const char* n : names)
        out = out.arg(QLatin1String(n));
    return out;
}

// Gives the rows a key-returning query yields SlNo 1, 2, ... in its order.
void numberRows(const QString& table, const QString& rowIds, const std::vector<db::Value>& params)
{
    std::vector<long long> ids;
    {
        db::Recordset rs;
        rs.open(rowIds, params, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext())
            ids.push_back(rs.field(0).toLongLong());
    }
    const QString update = QStringLiteral("update %1 set SlNo = ? where rowid = ?").arg(table);
    long long slNo = 0;
    for (const long long id : ids)
        gConn.execute(update, {++slNo, id});
}

// Rebuilds one pair of report lists of a project from the rows of its estimate
// (or mirror) on every floor.
void rebuildLists(const QString& projectId, const QString& rows, const QString& works, const QString& types)
{
    gConn.execute(QStringLiteral("delete from %1 where ProjectID = ?").arg(works), {projectId});
    gConn.execute(QStringLiteral("delete from %1 where ProjectID = ?").arg(types), {projectId});
    // Read in stored order, so a work on several floors always gets the description
    // of the same row: its last.
    std::vector<long long> workOrder;
    std::unordered_map<long long, db::Value> descriptions;
    std::vector<long long> typeOrder;
    std::unordered_set<long long> seenTypes;
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select A.WorkID, A.WorkDescription, B.TypeID from %1 A join [Works] B on "
                               "A.WorkID = B.WorkID where A.ProjectID = ? order by A.rowid")
                    .arg(rows),
                {projectId}, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const long long work = rs.field(0).toLongLong();
            if (descriptions.emplace(work, rs.field(1)).second)
                workOrder.push_back(work);
            else
                descriptions[work] = rs.field(1);
            // A work without a type puts none into the list of types.
            const db::Value type = rs.field(2);
            if (!type.isNull() && seenTypes.insert(type.toLongLong()).second)
                typeOrder.push_back(type.toLongLong());
        }
    }
    const QString addWork =
        QStringLiteral("insert into %1 (ProjectID, WorkID, WorkDescription) values (?, ?, ?)").arg(works);
    for (const long long work : workOrder)
        gConn.execute(addWork, {projectId, work, descriptions[work]});
    const QString addType = QStringLiteral("insert into %1 (ProjectID, TypeID) values (?, ?)").arg(types);
    for (const long long type : typeOrder)
        gConn.execute(addType, {projectId, type});
}

} // namespace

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

void addAnalysis(const QString& projectId, long sectionId, long workId)
{
    for (const LineKind& k : kLineKinds) {
        struct Line {
            db::Value item, quantity;
        };
        std::vector<Line> lines;
        {
            db::Recordset rs;
            rs.open(arg(QStringLiteral("select A.[%3], A.[%4] from [%1] A join [%2] B on A.[%3] = B.[%3] "
                                       "where A.WorkID = ? order by A.rowid"),
                        {k.lines, k.master, k.item, k.quantity}),
                    {workId}, db::Recordset::ForwardOnly);
            for (; !rs.eof(); rs.moveNext())
                lines.push_back({rs.field(0), rs.field(1)});
        }
        const QString addLine = arg(QStringLiteral("insert into [%1] (ProjectID, SectionID, WorkID, [%2], [%3]) "
                                                   "values (?, ?, ?, ?, ?)"),
                                    {k.projectLines, k.item, k.quantity});
        for (const Line& l : lines)
            gConn.execute(addLine, {projectId, sectionId, workId, l.item, l.quantity});
    }
    completeRateLists(projectId, sectionId, workSet({workId}));
}

QString workSet(const std::vector<long>& workIds)
{
    QStringList ids;
    for (const long id : workIds)
        ids << QString::number(id);
    return QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']');
}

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

void copyAnalysis(const QString& projectId, long from, long to, const QString& works)
{
    for (const LineKind& k : kLineKinds)
        db::copyRows(gConn, QLatin1String(k.projectLines), {{QStringLiteral("SectionID"), to}},
                     QStringLiteral("ProjectID = ? and SectionID = ? and WorkID in (select value from json_each(?))"),
                     {projectId, from, works});
    completeRateLists(projectId, to, works);
}

void renumber(const QString& projectId, long sectionId)
{
    numberRows(QStringLiteral("[Project Works]"),
               QStringLiteral("select A.rowid from [Project Works] A join [Works] B on A.WorkID = B.WorkID "
                              "join [Work Types] C on B.TypeID = C.TypeID where A.ProjectID = ? and "
                              "A.SectionID = ? order by C.CatID, B.TypeID, A.WorkID"),
               {projectId, sectionId});
    rebuildLists(projectId, QStringLiteral("[Project Works]"), QStringLiteral("[TP Works]"),
                 QStringLiteral("[TPWork Types]"));
    numberRows(QStringLiteral("[TP Works]"),
               QStringLiteral("select A.rowid from [TP Works] A join [Works] B on A.WorkID = B.WorkID "
                              "join [Work Types] C on B.TypeID = C.TypeID where A.ProjectID = ? "
                              "order by C.CatID, B.TypeID, A.WorkID"),
               {projectId});
    renumberMeasured(projectId, sectionId, 1);
}

void renumberMeasured(const QString& projectId, long sectionId, int suffix)
{
    const QString rows = QStringLiteral("[Project Works%1]").arg(suffix);
    const QString works = QStringLiteral("[TP Works%1]").arg(suffix);
    numberRows(rows,
               QStringLiteral("select A.rowid from %1 A join [Works] B on A.WorkID = B.WorkID "
                              "where A.ProjectID = ? and A.SectionID = ? order by B.TypeID, A.WorkID")
                   .arg(rows),
               {projectId, sectionId});
    rebuildLists(projectId, rows, works, QStringLiteral("[TPWork Types%1]").arg(suffix));
    numberRows(works,
               QStringLiteral("select A.rowid from %1 A join [Works] B on A.WorkID = B.WorkID "
                              "where A.ProjectID = ? order by B.TypeID, A.WorkID")
                   .arg(works),
               {projectId});
}

MeasuredRates measuredRates(const double (&levels)[4], double mRate, double lRate, MarginFactors f)
{
    MeasuredRates r{};
    for (int i = 0; i < 4; ++i)
        r.levels[i] = levels[i] == 0 ? 0 : base::Round(levels[i] - mRate - lRate + mRate * f.mat + lRate * f.lab, 0);
    r.labour = base::Round(lRate * f.lab, 2);
    return r;
}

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

void mirrorDescriptions(const QString& projectId, long sectionId, long workId, const QString& dDesc,
                        const QString& bDesc, bool detailed)
{
    gConn.execute(QStringLiteral("update [Project Works1] set DDesc = ?, BDesc = ?, WorkDescription = ? "
                                 "where ProjectID = ? and SectionID = ? and WorkID = ?"),
                  {dDesc, bDesc, detailed ? dDesc : bDesc, projectId, sectionId, workId});
}

void addFloorType(const char* table, const QString& projectId, long sectionId, long typeId)
{
    gConn.execute(QStringLiteral("insert into [%1] (ProjectID, SectionID, TypeID) select ?, ?, ? where not exists "
                                 "(select 1 from [%1] where ProjectID = ? and SectionID = ? and TypeID = ?)")
                      .arg(QLatin1String(table)),
                  {projectId, sectionId, typeId, projectId, sectionId, typeId});
}

int fillDescriptions(const char* table, const QString& projectId, long sectionId, long workId, const QString& dDesc,
                     const QString& bDesc)
{
    return gConn.execute(QStringLiteral("update [%1] set DDesc = case when DDesc is null or DDesc = '' then ? else "
                                        "DDesc end, BDesc = case when BDesc is null or BDesc = '' then ? else BDesc "
                                        "end where ProjectID = ? and SectionID = ? and WorkID = ?")
                             .arg(QLatin1String(table)),
                         {dDesc, bDesc, projectId, sectionId, workId});
}

void showDescription(const char* table, const QString& projectId, long sectionId, long workId, bool detailed)
{
    gConn.execute(QStringLiteral("update [%1] set WorkDescription = %2 where ProjectID = ? and SectionID = ? and "
                                 "WorkID = ?")
                      .arg(QLatin1String(table), QLatin1String(detailed ? "DDesc" : "BDesc")),
                  {projectId, sectionId, workId});
}

} // namespace works
