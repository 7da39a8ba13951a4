// Saving a new project with 50 floors ticked and 300 concrete member types: the
// projects window's whole save (the project row, 50 floor rows and 15,000 steel rows
// in one transaction, the message, the refill of the project list) against the same
// by hand: the project's row and floors read as choosing it reads them, then in one
// transaction the project row, the floor rows and one INSERT ... SELECT of the steel
// rows, and the project list read again. The INSERT ... SELECT alone is kept as a
// floor. Each round saves a new project; it is deleted again outside the timing.
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "projects/frmProjects.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <sqlite3.h>

#include <stdexcept>

namespace {

// The steel-row count every check expects is kFloors * kTypes: at scale 1 that is 50 floors times
// 300 member types, 15,000 rows.
const int kFloors = 50 * bench::scale();
constexpr int kTypes = 300;
const QString kProject = QStringLiteral("BENCH'S TOWER");

// Creates and opens the data file, then writes the floors and member types in one transaction.
// Both saves cross these two tables to make the steel rows, so their sizes alone fix how many rows
// each round writes.
void makeMasters(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    for (int s = 1; s <= kFloors; ++s)
        gConn.execute(QStringLiteral("insert into Sections (SectionID, SectionName) values (?, ?)"),
                      {s, QStringLiteral("FLOOR %1").arg(s)});
    // Member type c gets SR 0.5 + c * 0.01, so type 1 has 0.51 and type 300 has 3.5.
    for (int c = 1; c <= kTypes; ++c)
        gConn.execute(QStringLiteral("insert into Concretes (StructureID, [Desc], SR) values (?, ?, ?)"),
                      {c, QStringLiteral("MEMBER TYPE %1").arg(c), 0.5 + c * 0.01});
    t.commit();
}

// Deletes the project row and its steel rows so the next round saves the project as new again.
// Floor rows in [Project Sections] are left in place.
void forget()
{
    gConn.execute(QStringLiteral("delete from Projects where ProjectID = ?"), {kProject});
    gConn.execute(QStringLiteral("delete from [Project SR] where ProjectID = ?"), {kProject});
}

// Counts kProject's steel rows and throws when the count differs. Every caller runs it with timing
// paused.
void check(long long expected)
{
    const long long rows =
        gConn.scalar(QStringLiteral("select count(*) from [Project SR] where ProjectID = ?"), {kProject}).toLongLong();
    if (rows != expected)
        throw std::runtime_error("wrong number of steel rows");
}

// One round is the whole user path: name the project, load it, give it a name, tick every floor,
// press OK. Checking and cleanup are kept out of the time.
void SaveNewProjectThroughTheWindow(benchmark::State& state)
{
    auto& f = ui::form<frmProjects>();
    for (auto _ : state) {
        f.cmbProjectID.setText(kProject);
        // The click handler is called by hand after setText, so the window loads the project just
        // as choosing it from the list would.
        f.cmbProjectID_Click();
        f.txtPName.setText(QStringLiteral("A TOWER OF FIFTY FLOORS"));
        // Every listed floor is ticked, because the check below expects one steel row per floor
        // per member type.
        for (int i = 0; i < f.cmbSectionID.ListCount(); ++i)
            f.cmbSectionID.setSelected(i, true);
        f.cmdOK.press();

        state.PauseTiming();
        // bench::quiet->last holds the last message the program showed. Any other text marks the
        // run as failed, with that text as the reason.
        if (bench::quiet->last != QLatin1String("Data Saved.."))
            state.SkipWithError(qPrintable(bench::quiet->last));
        check(kFloors * kTypes);
        forget();
        state.ResumeTiming();
    }
    state.counters["steel rows"] = kFloors * kTypes;
}

void SaveByHand(benchmark::State& state)
{
    sqlite3* db = gConn.handle();
    const QByteArray project = kProject.toUtf8();
    // Throws with SQLite's own message when a statement fails to prepare, so a mistyped query
    // stops the run before any timing.
    const auto prepare = [db](const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        return st;
    };
    sqlite3_stmt* const readRow = prepare("select * from Projects where ProjectID = ?");
    sqlite3_stmt* const readFloors = prepare("select SectionID from [Project Sections] where ProjectID = ?");
    sqlite3_stmt* const floors = prepare("select SectionID, SectionName from Sections order by rowid");
    sqlite3_stmt* const row = prepare("insert into Projects (ProjectID, ProjectName, doe) values (?, ?, date('now'))");
    // ?1 and ?2 are used twice. The NOT EXISTS guard turns the insert into a no-op when the floor
    // row is already there, as it is from earlier rounds because forget keeps floor rows.
    sqlite3_stmt* const floor = prepare(
        "insert into [Project Sections] (ProjectID, SectionID, SectionName) select ?1, ?2, ?3 where not exists "
        "(select 1 from [Project Sections] where ProjectID = ?1 and SectionID = ?2)");
    // The cross join makes one row per floor and member type, ordered floor by floor and then type
    // by type: 50 × 300 = 15,000 rows.
    sqlite3_stmt* const steel = prepare(
        "insert into [Project SR] ([ProjectID], [SectionID], [StructureID], [Desc], [SR]) "
        "select ?, S.[SectionID], C.[StructureID], C.[Desc], C.[SR] from [Sections] S cross join [Concretes] C "
        "order by S.rowid, C.rowid");
    sqlite3_stmt* const list = prepare("select ProjectID from Projects order by rowid");
    const QByteArray name = QByteArrayLiteral("A TOWER OF FIFTY FLOORS");
    // Resets before binding, so any statement can be stepped again. SQLITE_STATIC is enough
    // because project outlives every step.
    const auto bindProject = [&](sqlite3_stmt* st) {
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, project.constData(), int(project.size()), SQLITE_STATIC);
    };
    QStringList projects;
    for (auto _ : state) {
        // The rows are stepped through and thrown away, so only the cost of reading them is
        // counted.
        for (sqlite3_stmt* st : {readRow, readFloors}) {
            bindProject(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
        }
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        bindProject(row);
        sqlite3_bind_text(row, 2, name.constData(), int(name.size()), SQLITE_STATIC);
        sqlite3_step(row);
        // floors is reset each round so it reads Sections from the first row again.
        sqlite3_reset(floors);
        while (sqlite3_step(floors) == SQLITE_ROW) {
            bindProject(floor);
            sqlite3_bind_int64(floor, 2, sqlite3_column_int64(floors, 0));
            // SQLITE_TRANSIENT makes SQLite copy the name, because column text is only valid until
            // floors is stepped again.
            sqlite3_bind_text(floor, 3, reinterpret_cast<const char*>(sqlite3_column_text(floors, 1)),
                              sqlite3_column_bytes(floors, 1), SQLITE_TRANSIENT);
            sqlite3_step(floor);
        }
        bindProject(steel);
        sqlite3_step(steel);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        // The list is cleared and read again each round, matching the window's refill of its
        // project list.
        projects.clear();
        sqlite3_reset(list);
        while (sqlite3_step(list) == SQLITE_ROW)
            projects << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)),
                                          sqlite3_column_bytes(list, 0));

        state.PauseTiming();
        check(kFloors * kTypes);
        forget();
        state.ResumeTiming();
    }
    // Statements are finalized only after the loop, so each is prepared once for all rounds.
    for (sqlite3_stmt* st : {readRow, readFloors, floors, row, floor, steel, list})
        sqlite3_finalize(st);
    state.counters["steel rows"] = kFloors * kTypes;
}

// Only the steel INSERT ... SELECT is written and timed. No project row is made, so forget's
// delete from Projects finds nothing here.
void OneInsertSelect(benchmark::State& state)
{
    const QString sql = QStringLiteral(
        "insert into [Project SR] ([ProjectID], [SectionID], [StructureID], [Desc], [SR]) "
        "select ?, S.[SectionID], C.[StructureID], C.[Desc], C.[SR] from [Sections] S cross join [Concretes] C "
        "order by S.rowid, C.rowid");
    for (auto _ : state) {
        db::Transaction t;
        gConn.execute(sql, {kProject});
        t.commit();

        state.PauseTiming();
        check(kFloors * kTypes);
        forget();
        state.ResumeTiming();
    }
    state.counters["steel rows"] = kFloors * kTypes;
}

} // namespace

// The pair compares the window against SaveByHand. OneInsertSelect is registered below but is in
// no pair.
static bench::Suite suite("project_save",
                          [](const QString& path) {
                              gRightDelete = true;
                              makeMasters(path);
                          },
                          {{"SaveNewProjectThroughTheWindow", "SaveByHand"}});

CORVANTIS_BENCHMARK(suite, SaveNewProjectThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SaveByHand)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, OneInsertSelect)->Unit(benchmark::kMillisecond);
