// Saving the steel percentages of the first of 50 floors for it and every following
// floor, 200 member types a floor: the percentages window's whole save (the question
// answered Yes, the delete and 10,000 rows written in one transaction, the message)
// against raw SQLite deleting and inserting the same rows with prepared statements in
// one transaction. Each round writes the same rows again, so nothing is undone.
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "steel/frmPSR.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// With a scale factor of 1 this gives 50 floors, and with 200 types each that is 10,000 rows, the
// count check() expects after every save.
const int kFloors = 50 * bench::scale();
constexpr int kTypes = 200;
const QByteArray kProject = QByteArrayLiteral("STEEL TOWER");

QString typeName(int t)
{
    return QStringLiteral("Member Type %1").arg(t);
}

// Suite setup: creates the data file, opens gConn on it, and writes the project, every floor and
// every type's row in one transaction, so each benchmark starts from the full set.
void makeProject(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    const QString project = QString::fromLatin1(kProject);
    gConn.execute(QStringLiteral("insert into Projects (ProjectID, ProjectName) values (?, ?)"), {project, project});
    for (int s = 1; s <= kFloors; ++s) {
        gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, ?)"), {project, s});
        for (int c = 1; c <= kTypes; ++c)
            gConn.execute(QStringLiteral("insert into [Project SR] (ProjectID, SectionID, StructureID, [Desc], SR) "
                                         "values (?, ?, ?, ?, ?)"),
                          {project, s, c, typeName(c), 0.5 + c * 0.01});
    }
    t.commit();
}

// Counts the project's rows and throws unless there are exactly kFloors * kTypes, so a save that
// leaves rows behind or writes some twice stops the run.
void check()
{
    const long long rows = gConn.scalar(QStringLiteral("select count(*) from [Project SR] where ProjectID = ?"),
                                        {QString::fromLatin1(kProject)})
                               .toLongLong();
    if (rows != kFloors * kTypes)
        throw std::runtime_error("wrong number of rows");
}

void SaveAllFloorsThroughTheWindow(benchmark::State& state)
{
    // The window is filled once, outside the timed loop: project, its floor list, floor 1 and that
    // floor's grid; each press of cmdOK then saves floor 1's percentages for all floors again.
    auto& f = ui::form<frmPSR>();
    f.cmbProjectID.setText(QString::fromLatin1(kProject));
    f.secFill();
    f.cmbSectionID.setText(QStringLiteral("1"));
    f.grdFill();
    for (auto _ : state) {
        f.cmdOK.press();
        state.PauseTiming();
        // The save must end with the message "Saved.."; any other last message is reported as the
        // benchmark's error.
        if (bench::quiet->last != QLatin1String("Saved.."))
            state.SkipWithError(qPrintable(bench::quiet->last));
        check();
        state.ResumeTiming();
    }
    state.counters["rows"] = kFloors * kTypes;
}

void RawPreparedStatements(benchmark::State& state)
{
    // Uses the same handle as gConn, so both benchmarks write the same table in the same file.
    sqlite3* db = gConn.handle();
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "delete from [Project SR] where ProjectID = ? and SectionID >= ?", -1, &del, nullptr);
    sqlite3_prepare_v2(db, "insert into [Project SR] (ProjectID, SectionID, StructureID, [Desc], SR) values (?, ?, ?, ?, ?)",
                       -1, &ins, nullptr);
    // The type names are encoded once and kept alive for the whole loop, which lets their bindings
    // use SQLITE_STATIC without copying.
    std::vector<QByteArray> names;
    for (int c = 1; c <= kTypes; ++c)
        names.push_back(typeName(c).toUtf8());
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_text(del, 1, kProject.constData(), int(kProject.size()), SQLITE_STATIC);
        // SectionID >= 1 takes in every floor, so the delete clears all of the project's rows
        // before they are written again.
        sqlite3_bind_int(del, 2, 1);
        sqlite3_step(del);
        sqlite3_reset(del);
        for (int s = 1; s <= kFloors; ++s)
            for (int c = 1; c <= kTypes; ++c) {
                sqlite3_bind_text(ins, 1, kProject.constData(), int(kProject.size()), SQLITE_STATIC);
                sqlite3_bind_int(ins, 2, s);
                sqlite3_bind_int(ins, 3, c);
                const QByteArray& n = names[size_t(c - 1)];
                sqlite3_bind_text(ins, 4, n.constData(), int(n.size()), SQLITE_STATIC);
                // Same formula as makeProject, e.g. type 3 gives 0.53, so every round writes
                // identical rows.
                sqlite3_bind_double(ins, 5, 0.5 + c * 0.01);
                sqlite3_step(ins);
                sqlite3_reset(ins);
            }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // Timing is paused so only the delete, the inserts and the commit are measured.
        state.PauseTiming();
        check();
        state.ResumeTiming();
    }
    sqlite3_finalize(del);
    sqlite3_finalize(ins);
    state.counters["rows"] = kFloors * kTypes;
}

} // namespace

static bench::Suite suite("steel_lists", makeProject, {{"SaveAllFloorsThroughTheWindow", "RawPreparedStatements"}});

CORVANTIS_BENCHMARK(suite, SaveAllFloorsThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RawPreparedStatements)->Unit(benchmark::kMillisecond);
