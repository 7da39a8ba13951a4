// The sub-contracted works window on a project of 50 floors, each with 100
// sub-contracted works: storing one floor's 100 works (every row's descriptions, the
// floor's work types, the serial numbers by type and work, and the project's lists
// rebuilt from every floor). Against the plainest SQL for the same rows in one
// transaction: UPDATEs of the descriptions and of the serial numbers by row_number(),
// then DELETE and INSERT ... SELECT DISTINCT for the floor's and the project's lists.
#include "contracts/frmPWorks2.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

const int kSubFloors = 50 * bench::scale();
constexpr int kSubWorks = 100; // works 1..100 on every floor
constexpr int kSubFloor = 25;
const QString kSubProject = QStringLiteral("P");

void makeSubContracts(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into WCats (CatID, CatName) values (1, 'CIVIL')"));
    for (int type = 1; type <= 10; ++type)
        gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName, CatID) values (?, ?, 1)"),
                      {type, QStringLiteral("TYPE %1").arg(type)});
    for (int w = 1; w <= 200; ++w)
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, TypeID, Unit, Measurement, WorkDescription, "
                                     "BDesc, MarketRate, CustomerRate, PWDRate, ConfRate, MRate, LRate, Discontinued) "
                                     "values (?, ?, ?, 'CUM', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                      {w, QStringLiteral("WORK %1").arg(w, 3, 10, QLatin1Char('0')), 1 + w % 10,
                       w % 17 == 0 ? QStringLiteral("L.S.") : QStringLiteral("LBH"),
                       QStringLiteral("Detailed description of work %1").arg(w), QStringLiteral("Brief %1").arg(w),
                       100.0 + w, 0.0, 90.0 + w, 110.0 + w, 40.3, 20.1});
    gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {kSubProject});
    for (int s = 1; s <= kSubFloors; ++s) {
        gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, ?)"),
                      {kSubProject, s});
        gConn.execute(QStringLiteral("insert into Sections (SectionID, Margin, LMargin) values (?, 10, 5)"), {s});
        // stored in reverse, so the numbering has work to do
        for (int w = kSubWorks; w >= 1; --w)
            gConn.execute(QStringLiteral("insert into [Project Works2] (ProjectID, SectionID, WorkID, SlNo, DDesc, BDesc, "
                                         "WorkDescription, Quantity, MarketRate, ConfRate, LRate, ContractorID) "
                                         "values (?, ?, ?, ?, ?, ?, ?, ?, 100, ?, 20, 'C1')"),
                          {kSubProject, s, w, kSubWorks + 1 - w, QStringLiteral("Detailed %1").arg(w),
                           QStringLiteral("Brief %1").arg(w), QStringLiteral("Brief %1").arg(w), 1.5 * w, 100.0 + w});
    }
    t.commit();
}

// Every round starts from the same rows: the floor's numbers and shown descriptions
// as made, its types and the project's lists gone.
void resetFloor(benchmark::State& state)
{
    state.PauseTiming();
    db::Transaction t;
    gConn.execute(QStringLiteral("update [Project Works2] set SlNo = ? - WorkID, WorkDescription = BDesc where "
                                 "ProjectID = ? and SectionID = ?"),
                  {kSubWorks + 1, kSubProject, kSubFloor});
    for (const char* table : {"PWork Types2", "TP Works2", "TPWork Types2"})
        gConn.execute(QStringLiteral("delete from [%1] where ProjectID = ?").arg(QLatin1String(table)), {kSubProject});
    t.commit();
    state.ResumeTiming();
}

// What both sides leave: the floor numbered by type and work with its detailed
// descriptions, one list row per work and type of the project.
void checkStore(benchmark::State& state)
{
    const auto number = [](const char* sql) { return gConn.scalar(QLatin1String(sql)).toLongLong(); };
    const long long misnumbered =
        number("select count(*) from (select A.SlNo, row_number() over (order by W.TypeID, A.WorkID) as n, "
               "A.WorkDescription = A.DDesc as shown from [Project Works2] A join Works W on W.WorkID = A.WorkID "
               "where A.SectionID = 25) where SlNo <> n or not shown");
    if (misnumbered != 0 || number("select count(*) from [TP Works2]") != kSubWorks ||
        number("select count(*) from [TPWork Types2]") != 10 || number("select count(*) from [PWork Types2]") != 10 ||
        number("select count(*) from [TP Works2] where SlNo is null") != 0)
        state.SkipWithError("the store left other rows");
    state.counters["rows"] = kSubWorks;
}

void SubContractsStoreThroughTheWindow(benchmark::State& state)
{
    gOpenProjectID = kSubProject;
    gOpenSectionID = QString::number(kSubFloor);
    auto& f = ui::form<frmPWorks2>();
    f.optDet.setValue(true);
    f.grdFill();
    bench::quiet->last.clear();
    for (auto _ : state) {
        resetFloor(state);
        if (!f.workAdd(kSubFloor))
            state.SkipWithError("the store failed");
    }
    if (!bench::quiet->last.isEmpty())
        state.SkipWithError("a message");
    checkStore(state);
}

// The plain side: its statements prepared once, then each round runs them in one
// transaction.
void SubContractsStorePlainSql(benchmark::State& state)
{
    const char* sqls[] = {
        // the rows' descriptions, filled from the master when empty, shown detailed
        "update [Project Works2] as A set DDesc = coalesce(nullif(A.DDesc, ''), W.WorkDescription), BDesc = "
        "coalesce(nullif(A.BDesc, ''), W.BDesc), WorkDescription = coalesce(nullif(A.DDesc, ''), W.WorkDescription) "
        "from Works W where W.WorkID = A.WorkID and A.ProjectID = ?1 and A.SectionID = ?2",
        "update [Project Works2] set SlNo = N.n from (select A.rowid as id, row_number() over (order by W.TypeID, "
        "A.WorkID) as n from [Project Works2] A join Works W on W.WorkID = A.WorkID where A.ProjectID = ?1 and "
        "A.SectionID = ?2) N where [Project Works2].rowid = N.id",
        "delete from [PWork Types2] where ProjectID = ?1 and SectionID = ?2",
        "insert into [PWork Types2] (ProjectID, SectionID, TypeID) select distinct ?1, ?2, W.TypeID from "
        "[Project Works2] A join Works W on W.WorkID = A.WorkID where A.ProjectID = ?1 and A.SectionID = ?2",
        "delete from [TP Works2] where ProjectID = ?1",
        "delete from [TPWork Types2] where ProjectID = ?1",
        // each work once, with its last row's description, numbered by type and work
        "insert into [TP Works2] (ProjectID, WorkID, SlNo, WorkDescription) select ?1, L.WorkID, row_number() over "
        "(order by W.TypeID, L.WorkID), L.WorkDescription from (select WorkID, WorkDescription, max(rowid) from "
        "[Project Works2] where ProjectID = ?1 group by WorkID) L join Works W on W.WorkID = L.WorkID",
        "insert into [TPWork Types2] (ProjectID, TypeID) select distinct ?1, W.TypeID from [Project Works2] A join "
        "Works W on W.WorkID = A.WorkID where A.ProjectID = ?1",
    };
    sqlite3* db = gConn.handle();
    const QByteArray project = kSubProject.toUtf8();
    std::vector<sqlite3_stmt*> steps;
    for (const char* sql : sqls) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            return;
        }
        sqlite3_bind_text(s, 1, project.constData(), int(project.size()), SQLITE_STATIC);
        if (sqlite3_bind_parameter_count(s) > 1)
            sqlite3_bind_int(s, 2, kSubFloor);
        steps.push_back(s);
    }
    for (auto _ : state) {
        resetFloor(state);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        bool failed = false;
        for (sqlite3_stmt* s : steps) {
            failed = failed || sqlite3_step(s) != SQLITE_DONE;
            sqlite3_reset(s);
        }
        sqlite3_exec(db, failed ? "ROLLBACK" : "COMMIT", nullptr, nullptr, nullptr);
        if (failed)
            state.SkipWithError(sqlite3_errmsg(db));
    }
    for (sqlite3_stmt* s : steps)
        sqlite3_finalize(s);
    checkStore(state);
}

} // namespace

static bench::Suite suite("subcontracts", makeSubContracts,
                          {{"SubContractsStoreThroughTheWindow", "SubContractsStorePlainSql"}});

CORVANTIS_BENCHMARK(suite, SubContractsStoreThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SubContractsStorePlainSql)->Unit(benchmark::kMillisecond);
