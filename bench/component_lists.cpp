// Copy To of a floor's 200 openings (each with a frame and a shutter name) from floor
// 0 over all 50 floors of a project, 10,000 rows: the openings window's whole copy
// (the question answered Yes, the names looked up, the delete and the rows written in
// one transaction, the message) against raw SQLite deleting and inserting the same
// rows with prepared statements in one transaction. Each round writes the same rows
// again.
#include "components/frmPStructures.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <vector>

namespace {

// Floors 0 to kFloors - 1 exist; with kLines openings each, the copied project holds kFloors ×
// kLines rows, 10,000 at scale 1.
const int kFloors = 50 * bench::scale();
constexpr int kLines = 200;
// Kept as UTF-8 bytes so the raw path can bind it with SQLITE_STATIC; the window path converts it
// to QString.
const QByteArray kProject = QByteArrayLiteral("OPENINGS TOWER");

// One opening line of the floor: its type, description, sizes, frame and shutter.
struct Line {
    int type;
    QByteArray desc;
    double l, b, h, nos, area, volume, fl;
    int frame, shutter;
};

// Builds the same kLines openings on every call, so the seed and the raw path write identical
// values. For i = 12: type 3, l = 1.4, area 1.4 × 2.1 = 2.94, volume 0.6762, fl 1.4 + 4.2 = 5.6,
// frame 3, shutter 1.
std::vector<Line> lines()
{
    std::vector<Line> out;
    for (int i = 0; i < kLines; ++i) {
        const double l = 0.9 + (i % 7) * 0.1, h = 2.1;
        // Frame 1 + i % 5 and shutter 1 + i % 3 stay within the 5 frames and 3 shutters the seed
        // creates, so every opening has a name to look up.
        out.push_back({1 + i % 10, QStringLiteral("D%1").arg(i + 1).toUtf8(), l, 0.23, h, 1, l * h, l * h * 0.23,
                       l + 2 * h, 1 + i % 5, 1 + i % 3});
    }
    return out;
}

// Only floor 0 gets openings; the other floors are empty sections for Copy To to fill.
void makeProject(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    const QString project = QString::fromLatin1(kProject);
    gConn.execute(QStringLiteral("insert into Projects (ProjectID, ProjectName) values (?, ?)"), {project, project});
    for (int f = 1; f <= 5; ++f)
        gConn.execute(QStringLiteral("insert into [Frames] (fType, [Desc]) values (?, ?)"),
                      {f, QStringLiteral("FRAME %1").arg(f)});
    for (int s = 1; s <= 3; ++s)
        gConn.execute(QStringLiteral("insert into [Shutters] (sType, [Desc]) values (?, ?)"),
                      {s, QStringLiteral("SHUTTER %1").arg(s)});
    for (int s = 0; s < kFloors; ++s)
        gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, ?)"), {project, s});
    for (const Line& l : lines())
        gConn.execute(QStringLiteral("insert into [Project Structures] (ProjectID, SectionID, StructureID, "
                                     "StructureDesc, l, b, h, nos, Area, volume, fl, fb, fh, fType, sType) "
                                     "values (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0.1, 0.075, ?, ?)"),
                      {project, l.type, QString::fromUtf8(l.desc), l.l, l.b, l.h, l.nos, l.area, l.volume, l.fl,
                       l.frame, l.shutter});
    t.commit();
}

// Throws unless the project holds exactly kFloors × kLines openings, floor 0 included, and every
// one of them has both a frame type and a shutter type.
void check()
{
    const QString project = QString::fromLatin1(kProject);
    const long long rows =
        gConn.scalar(QStringLiteral("select count(*) from [Project Structures] where ProjectID = ?"), {project})
            .toLongLong();
    const long long named = gConn.scalar(QStringLiteral("select count(*) from [Project Structures] where ProjectID = ? "
                                                        "and fType is not null and sType is not null"),
                                         {project})
                                .toLongLong();
    if (rows != kFloors * kLines || named != rows)
        throw std::runtime_error("wrong rows");
}

// The window is opened on floor 0 with its grid loaded once, outside the loop; each round times
// only mnuCT_Click, and the message and row checks run paused.
void CopyToThroughTheWindow(benchmark::State& state)
{
    auto& f = ui::form<frmPStructures>();
    f.cmbProjectID.setText(QString::fromLatin1(kProject));
    f.secFill();
    f.cmbSectionID.setText(QStringLiteral("0"));
    f.grdFill();
    for (auto _ : state) {
        f.mnuCT_Click();
        state.PauseTiming();
        if (bench::quiet->last != QLatin1String("Saved.."))
            state.SkipWithError(qPrintable(bench::quiet->last));
        check();
        state.ResumeTiming();
    }
    state.counters["rows"] = kFloors * kLines;
}

void RawPreparedStatements(benchmark::State& state)
{
    sqlite3* db = gConn.handle();
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* ins = nullptr;
    // SectionID >= 0 with 0 bound removes every floor, floor 0 included, so the loop below
    // rewrites all kFloors floors from lines().
    sqlite3_prepare_v2(db, "delete from [Project Structures] where ProjectID = ? and SectionID >= ?", -1, &del, nullptr);
    sqlite3_prepare_v2(db,
                       "insert into [Project Structures] (ProjectID, SectionID, StructureID, StructureDesc, l, b, h, "
                       "nos, Area, volume, fl, fb, fh, fType, sType) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &ins, nullptr);
    const std::vector<Line> all = lines();
    for (auto _ : state) {
        // Each round is one transaction: the delete and all the inserts commit together.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // SQLITE_STATIC holds because kProject and the descriptions in all outlive every step.
        sqlite3_bind_text(del, 1, kProject.constData(), int(kProject.size()), SQLITE_STATIC);
        sqlite3_bind_int(del, 2, 0);
        sqlite3_step(del);
        sqlite3_reset(del);
        for (int s = 0; s < kFloors; ++s)
            for (const Line& l : all) {
                sqlite3_bind_text(ins, 1, kProject.constData(), int(kProject.size()), SQLITE_STATIC);
                sqlite3_bind_int(ins, 2, s);
                sqlite3_bind_int(ins, 3, l.type);
                sqlite3_bind_text(ins, 4, l.desc.constData(), int(l.desc.size()), SQLITE_STATIC);
                sqlite3_bind_double(ins, 5, l.l);
                sqlite3_bind_double(ins, 6, l.b);
                sqlite3_bind_double(ins, 7, l.h);
                sqlite3_bind_double(ins, 8, l.nos);
                sqlite3_bind_double(ins, 9, l.area);
                sqlite3_bind_double(ins, 10, l.volume);
                sqlite3_bind_double(ins, 11, l.fl);
                // fb and fh get the same 0.1 and 0.075 the seed wrote for floor 0.
                sqlite3_bind_double(ins, 12, 0.1);
                sqlite3_bind_double(ins, 13, 0.075);
                sqlite3_bind_int(ins, 14, l.frame);
                sqlite3_bind_int(ins, 15, l.shutter);
                sqlite3_step(ins);
                sqlite3_reset(ins);
            }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        check();
        state.ResumeTiming();
    }
    sqlite3_finalize(del);
    sqlite3_finalize(ins);
    state.counters["rows"] = kFloors * kLines;
}

} // namespace

static bench::Suite suite("component_lists", makeProject, {{"CopyToThroughTheWindow", "RawPreparedStatements"}});

CORVANTIS_BENCHMARK(suite, CopyToThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RawPreparedStatements)->Unit(benchmark::kMillisecond);
