// Projects whose works are analysed floor by floor, shared by the benchmarks of the
// reports over a project's analysis: materials, work types, works and floors, and in
// each project every work on every floor with its build-up and its analysed material
// lines; with consumptions, the measurement book as well: each work measured on each
// floor and each analysed material consumed that many times there.
#pragma once

#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "support/DataFiles.h"

#include <QDate>
#include <QString>

namespace bench {

struct AnalysedProjects {
    int projects = 20;
    int floors = 50;
    int works = 100;
    int lines = 10; // materials analysed on each work and floor
    int types = 10;
    int consumptions = 0; // of each analysed material; 0: nothing measured
};

inline QString analysedProjectID(int p) { return QStringLiteral("PRJ%1").arg(p, 2, 10, QLatin1Char('0')); }

// Makes the data file at `path`, open in gConn, with projects 1 to n.
inline void makeAnalysedProjects(const QString& path, const AnalysedProjects& n)
{
    newDataFile(path);
    db::Transaction t;
    for (int m = 1; m <= n.lines; ++m)
        gConn.execute(QStringLiteral("insert into Materials (MaterialID, [Desc], Unit, Rate) values (?, ?, 'Bag', ?)"),
                      {m, QStringLiteral("MATERIAL %1").arg(m), 10.0 + m});
    for (int ty = 1; ty <= n.types; ++ty)
        gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName, CatID) values (?, ?, ?)"),
                      {ty, QStringLiteral("TYPE %1").arg(ty), (ty - 1) % 3 + 1});
    for (int w = 1; w <= n.works; ++w)
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, Unit, TypeID) values (?, ?, 'Cum', ?)"),
                      {w, QStringLiteral("WORK NUMBER %1").arg(w), (w - 1) % n.types + 1});
    for (int f = 1; f <= n.floors; ++f)
        gConn.execute(QStringLiteral("insert into Sections (SectionID, SectionName, Margin, LMargin) values (?, ?, 0, 10)"),
                      {f, QStringLiteral("FLOOR %1").arg(f)});
    gConn.execute(QStringLiteral("update Rates set Rate1 = 10"));
    const QDate day(2026, 5, 6);
    for (int p = 1; p <= n.projects; ++p) {
        const QString prj = analysedProjectID(p);
        gConn.execute(QStringLiteral("insert into Projects (ProjectID, ProjectName) values (?, ?)"),
                      {prj, QStringLiteral("Project %1").arg(p)});
        for (int ty = 1; ty <= n.types; ++ty) {
            gConn.execute(QStringLiteral("insert into [TPWork Types] (ProjectID, TypeID) values (?, ?)"), {prj, ty});
            if (n.consumptions > 0)
                gConn.execute(QStringLiteral("insert into [TPWork Types1] (ProjectID, TypeID) values (?, ?)"), {prj, ty});
        }
        for (int m = 1; m <= n.lines; ++m)
            gConn.execute(QStringLiteral("insert into PMaterials (ProjectID, MaterialID, Rate) values (?, ?, ?)"),
                          {prj, m, 20.0 + m});
        for (int w = 1; w <= n.works; ++w) {
            gConn.execute(QStringLiteral("insert into [TP Works] (ProjectID, WorkID, SlNo) values (?, ?, ?)"), {prj, w, w});
            if (n.consumptions > 0)
                gConn.execute(QStringLiteral("insert into [TP Works1] (ProjectID, WorkID, SlNo) values (?, ?, ?)"),
                              {prj, w, w});
            for (int f = 1; f <= n.floors; ++f) {
                gConn.execute(QStringLiteral("insert into [Project Works] (ProjectID, SectionID, WorkID, SlNo, Quantity, "
                                             "MRate, LRate, ERate, OERate, Mac, Cont, Wat, OH, MLRate) values "
                                             "(?, ?, ?, ?, ?, 100, 50, 10, 5, 3, 2, 1, 12, 190)"),
                              {prj, f, w, w, 1.0 + (w + f) % 17});
                // measured a little short of the estimate, some works not at all
                if (n.consumptions > 0)
                    gConn.execute(QStringLiteral("insert into [Project Works1] (ProjectID, SectionID, WorkID, SlNo, "
                                                 "Quantity) values (?, ?, ?, ?, ?)"),
                                  {prj, f, w, w, (w + f) % 9 == 0 ? 0.0 : 0.5 + (w + f) % 17});
                for (int m = 1; m <= n.lines; ++m) {
                    gConn.execute(QStringLiteral("insert into WMaterials0 (ProjectID, SectionID, WorkID, MaterialID, "
                                                 "UMperUW) values (?, ?, ?, ?, ?)"),
                                  {prj, f, w, m, 0.1 * m});
                    for (int c = 1; c <= n.consumptions; ++c)
                        gConn.execute(QStringLiteral("insert into WMaterials1 (ProjectID, SectionID, WorkID, MaterialID, "
                                                     "CDate, UMperUW, Rate) values (?, ?, ?, ?, ?, ?, ?)"),
                                      {prj, f, w, m, db::Value(day.addDays(c)), 0.05 * m * c, 20.0 + m});
                }
            }
        }
    }
    t.commit();
    setReportFooters();
}

} // namespace bench
