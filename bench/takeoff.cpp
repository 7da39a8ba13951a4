// Saving a floor whose 2,000 concrete members and 2,200 rooms, openings, ceilings,
// tiled walls and masonry items give its new works over 30,000 measurement lines: the
// four base concrete works, the member works of four classes, the steel requirement
// work over all of them, the bar schedule work, 150 pile works, and the works measured
// from the rooms, openings, finishes and walls, brick work with its deductions included. The
// whole save through the works window, into a fresh copy of the data file each time,
// against one transaction of prepared INSERTs of exactly the rows the save wrote,
// into a fresh copy of the same file.
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "support/BenchSession.h"
#include "works/frmPWorks.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <vector>

namespace {

const QString kProject = QStringLiteral("P1");
const int kMembers = 1900 * bench::scale(); // types 1-99
const int kPiles = 100 * bench::scale();    // types 100-149
const int kBarLines = 1000 * bench::scale();
const int kRooms = 500 * bench::scale(), kOpenings = 500 * bench::scale(), kCeilings = 200 * bench::scale(),
          kTWalls = 500 * bench::scale(), kMasonries = 500 * bench::scale();
QString basePath, workPath;
std::vector<long> gridWorks;

void makeData(const QString& path)
{
    basePath = path;
    workPath = path + QStringLiteral(".work");
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into WCats (CatID, CatName) values (1, 'CIVIL')"));
    gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName, CatID) values (1, 'ALL', 1)"));
    gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {kProject});
    gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, 1)"), {kProject});
    const auto work = [](long id) {
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, TypeID, Unit, Measurement, LRate, ConfRate) "
                                     "values (?, ?, 1, 'CUM', 'LBH', 100, 500)"),
                      {id, QStringLiteral("WORK %1").arg(id)});
        gridWorks.push_back(id);
    };
    for (long base : {12000, 13000, 14000, 55000})
        for (long type = 0; type < 100; ++type)
            work(base + type);
    work(35000);
    work(35002);
    for (long i = 0; i < 100; ++i)
        work(37000 + i);
    for (long i = 0; i < 50; ++i)
        work(38000 + i);
    for (long id : {1000, 2000, 3000, 6000, 7000, 8000, 9000, 15000, 16000, 17000, 18000, 19001, 20001, 21000, 22001,
                    23001, 24001, 25000, 36000, 43000, 44001, 46000, 48000, 50000, 51000})
        work(id);
    gConn.execute(QStringLiteral("insert into Shutters (sType, [Desc], mf) values (1, 'PANEL', 2.5)"));
    for (int i = 0; i < kRooms; ++i)
        gConn.execute(QStringLiteral("insert into [Project Rooms] (ProjectID, SectionID, RoomID, RoomDesc, l, b, nos, h, "
                                     "skirting, lskirting, fType) values (?, 1, ?, ?, ?, 3.2, 1, 0.1, 0.1, 13, 1)"),
                      {kProject, i, i % 10 ? QStringLiteral("ROOM %1").arg(i) : QStringLiteral("PORCH %1").arg(i),
                       3 + (i % 7) * 0.25});
    for (int i = 0; i < kOpenings; ++i)
        gConn.execute(QStringLiteral("insert into [Project Structures] (ProjectID, SectionID, StructureID, "
                                     "StructureDesc, l, b, h, nos, Area, volume, fl, fb, fh, fType, sType) values "
                                     "(?, 1, ?, ?, 1.2, 0.23, 2.1, 2, 2.52, 0.58, 5.4, 0.1, 0.08, 1, 1)"),
                      {kProject, 90 + i % 40, QString::fromLatin1(i % 2 ? "D%1" : "W%1").arg(i % 10)});
    for (int i = 0; i < kCeilings; ++i)
        gConn.execute(QStringLiteral("insert into [Project Ceilings] (ProjectID, SectionID, CeilID, CeilDesc, l, b, "
                                     "nos) values (?, 1, ?, ?, 4.125, 3, 1)"),
                      {kProject, i, QStringLiteral("CEILING %1").arg(i)});
    for (int i = 0; i < kTWalls; ++i)
        gConn.execute(QStringLiteral("insert into [Project TWalls] (ProjectID, SectionID, ID, [Desc], l, h, nos, "
                                     "fType) values (?, 1, ?, ?, 2.4, 1.2, 1, 1)"),
                      {kProject, i, QStringLiteral("TILES %1").arg(i)});
    for (int i = 0; i < kMasonries; ++i)
        gConn.execute(QStringLiteral("insert into [Project Masonries] (ProjectID, SectionID, StructureID, [Desc], l, b, "
                                     "h, nos) values (?, 1, ?, ?, 6.5, 0.23, 3, 1)"),
                      {kProject, (i % 4 == 0) ? 1 : (i % 4 == 1) ? 3 : (i % 4 == 2) ? 5 : 6,
                       QStringLiteral("ITEM %1").arg(i)});
    gConn.execute(QStringLiteral("update [Project Sections] set MBL = 60, MWL = 60, MWB = 0.23, MBB = 0.45, MBH = 0.6, "
                                 "OP = 64, MWH = 3 where ProjectID = ?"),
                  {kProject});
    for (int i = 0; i < kMembers + kPiles; ++i) {
        const long type = i < kMembers ? 1 + i % 99 : 100 + i % 50;
        gConn.execute(QStringLiteral("insert into [Project Concretes] (ProjectID, SectionID, StructureID, [Desc], L, B, "
                                     "H, Nos) values (?, 1, ?, ?, ?, 0.23, 0.45, ?)"),
                      {kProject, type, QStringLiteral("M%1").arg(i), 2 + (i % 9) * 0.5, 1 + i % 3});
    }
    for (long type = 1; type < 150; ++type)
        gConn.execute(QStringLiteral("insert into [Project SR] (ProjectID, SectionID, StructureID, [Desc], SR) values "
                                     "(?, 1, ?, ?, 1.2)"),
                      {kProject, type, QStringLiteral("TYPE %1").arg(type)});
    for (int m = 1; m <= 20; ++m)
        gConn.execute(QStringLiteral("insert into Metals (MaterialID, [Desc], Weight) values (?, ?, 0.888)"),
                      {m, QStringLiteral("%1 MM").arg(m)});
    for (int i = 0; i < kBarLines; ++i)
        gConn.execute(QStringLiteral("insert into PSA (ProjectID, SectionID, StructureID, [Desc], ID, MaterialID, "
                                     "Description, Nos, L) values (?, 1, 1, 'M1', ?, ?, 'Main bar', 4, 3.25)"),
                      {kProject, i, 1 + i % 20});
    t.commit();
    gConn.close();
}

void freshCopy()
{
    gConn.close();
    QFile::remove(workPath);
    QFile::copy(basePath, workPath);
    gConn.open(workPath);
}

frmPWorks& window()
{
    auto& f = ui::form<frmPWorks>();
    f.cmbProjectID.setText(kProject);
    f.cmbSectionID.setText(QStringLiteral("1"));
    while (f.grd.Rows() > 2)
        f.grd.RemoveItem(1);
    for (long w : gridWorks)
        f.grd.AddItem(QStringLiteral("%1\tW\t0\tCUM\t0.00\t0.00\t0.00\t500.00\t100.00").arg(w), f.grd.Rows() - 1);
    return f;
}

// The tables a save writes rows into, and the rows it wrote there.
const char* const kWritten[] = {"Project Works", "Project Works1", "PWork Segments", "PWork Types", "PWork Types1",
                                "TP Works",      "TPWork Types",   "TP Works1",      "TPWork Types1"};
struct Rows {
    QString insert;
    std::vector<std::vector<db::Value>> values;
};
std::vector<Rows> written;
long long lines = 0;

void captureWritten()
{
    freshCopy();
    if (!window().workAdd(1))
        qFatal("the save failed: %s", qPrintable(bench::quiet->last));
    lines = gConn.scalar(QStringLiteral("select count(*) from [PWork Segments]")).toLongLong();
    for (const char* table : kWritten) {
        db::Recordset rs;
        rs.open(QStringLiteral("select * from [%1]").arg(QLatin1String(table)), db::Recordset::ForwardOnly);
        Rows r;
        QStringList cols, marks;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            cols << QStringLiteral("[%1]").arg(rs.fieldName(i));
            marks << QStringLiteral("?");
        }
        r.insert = QStringLiteral("insert into [%1] (%2) values (%3)")
                       .arg(QLatin1String(table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        for (; !rs.eof(); rs.moveNext()) {
            std::vector<db::Value> v;
            for (int i = 0; i < rs.fieldCount(); ++i)
                v.push_back(rs.field(i));
            r.values.push_back(std::move(v));
        }
        written.push_back(std::move(r));
    }
    qInfo("the save wrote %lld measurement lines for %zu new works", lines, gridWorks.size());
}

void WorkAddThroughTheWindow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        freshCopy();
        frmPWorks& f = window();
        state.ResumeTiming();
        if (!f.workAdd(1))
            state.SkipWithError("the save failed");
    }
    state.counters["lines"] = double(lines);
}

void PreparedInsertsOfTheSameRows(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        freshCopy();
        state.ResumeTiming();
        db::Transaction t;
        for (const Rows& r : written)
            for (const auto& v : r.values)
                gConn.execute(r.insert, v);
        t.commit();
    }
    state.counters["lines"] = double(lines);
}

} // namespace

static bench::Suite suite("takeoff",
                          [](const QString& path) {
                              makeData(path);
                              captureWritten();
                          },
                          {{"WorkAddThroughTheWindow", "PreparedInsertsOfTheSameRows"}});

CORVANTIS_BENCHMARK(suite, WorkAddThroughTheWindow)->Unit(benchmark::kMillisecond)->Iterations(3);
CORVANTIS_BENCHMARK(suite, PreparedInsertsOfTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(3);
