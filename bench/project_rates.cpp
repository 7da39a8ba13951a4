// Saving a project's material rates replaces the project's list and re-rates every
// work of its estimate. Measured on a list of 500 materials for a project of 5,000
// works on 50 floors with ten analysis lines each (and a second project beside it,
// which the save must not touch): the window's whole save (list rows, re-rating in
// one transaction, message) and the re-rating alone, against raw SQLite writing the
// same rows: a delete, a prepared insert loop and a hand-written loop giving every
// work its material cost and charge cascade, in one transaction. The same with one
// set-based UPDATE of the material cost alone is kept as a floor.
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "masters/RateUpdate.h"
#include "rateanalysis/frmPMatRates.h"
#include "support/BenchSession.h"
#include "support/PlainRerate.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <stdexcept>

namespace {

constexpr int kMaterials = 500;
const int kFloors = 50 * bench::scale();
constexpr int kWorksPerFloor = 100;
constexpr int kLinesPerWork = 10;
constexpr int kOtherWorks = 1000;
const QString kProject = QStringLiteral("TOWER'S BLOCK A");

// The project's works with their lines, percentages and other costs, floor by floor.
void addProject(const QString& project, int works, double rateBase)
{
    gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {project});
    for (int m = 1; m <= kMaterials; ++m)
        gConn.execute(QStringLiteral("insert into PMaterials (ProjectID, MaterialID, Rate) values (?, ?, ?)"),
                      {project, m, rateBase + m * 0.37});
    for (int i = 0; i < works; ++i) {
        const int floor = 1 + i % kFloors;
        const int work = 1000 + i / kFloors;
        gConn.execute(QStringLiteral("insert into [Project Works] (ProjectID, SectionID, WorkID, SlNo, Quantity, "
                                     "LRate, ERate, OERate, MacPer, ContPer, WatPer, OHPer) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {project, floor, work, i, 10.0, 12.5, 3.25, 1.0, 2.0, 5.0, 1.0, 10.0});
        for (int l = 0; l < kLinesPerWork; ++l)
            gConn.execute(QStringLiteral("insert into WMaterials0 (ProjectID, SectionID, WorkID, MaterialID, UMperUW) "
                                         "values (?, ?, ?, ?, ?)"),
                          {project, floor, work, 1 + (i * 7 + l * 13) % kMaterials, 0.125 + l * 0.011});
    }
}

void makeData(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    for (int m = 1; m <= kMaterials; ++m)
        gConn.execute(QStringLiteral("insert into Materials (MaterialID, [Desc], Unit, Rate) values (?, ?, ?, ?)"),
                      {m, QStringLiteral("MATERIAL %1").arg(m), "Nos", 1.0 + m * 0.5});
    addProject(kProject, kFloors * kWorksPerFloor, 2.0);
    addProject(QStringLiteral("OTHER"), kOtherWorks, 3.0);
    t.commit();
}

void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void SaveThroughTheWindow(benchmark::State& state)
{
    auto& f = ui::form<frmPMatRates>();
    f.cmbProjectID.setText(kProject);
    f.grdFill();
    int round = 0;
    for (auto _ : state) {
        f.grd.setTextMatrix(1, ProjectRatesForm::colRate, QString::number(10 + (++round % 5)));
        f.cmdOK.press();
    }
    state.counters["works"] = kFloors * kWorksPerFloor;
    state.counters["items"] = f.grd.Rows() - 2;
}

void RerateAlone(benchmark::State& state)
{
    for (auto _ : state)
        rerateProjectWorks(ResourceKind::Material, kProject);
    state.counters["works"] = kFloors * kWorksPerFloor;
}

// The list saved by raw statements, then the works re-rated: the whole cascade by a
// hand-written loop, or the material cost alone by one set-based UPDATE.
void rawSave(benchmark::State& state, bool wholeCascade)
{
    sqlite3* db = gConn.handle();
    const QByteArray project = kProject.toUtf8();
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* ins = nullptr;
    sqlite3_stmt* upd = nullptr;
    check(sqlite3_prepare_v2(db, "delete from PMaterials where ProjectID = ?", -1, &del, nullptr), db);
    check(sqlite3_prepare_v2(db, "insert into PMaterials (ProjectID, MaterialID, Rate) values (?, ?, ?)", -1, &ins,
                             nullptr),
          db);
    check(sqlite3_prepare_v2(db,
                             "update [Project Works] set MRate = round(coalesce((select sum(L.UMperUW * R.Rate) "
                             "from WMaterials0 L inner join PMaterials R on R.ProjectID = L.ProjectID and "
                             "R.MaterialID = L.MaterialID where L.ProjectID = [Project Works].ProjectID and "
                             "L.SectionID = [Project Works].SectionID and L.WorkID = [Project Works].WorkID), 0), 2) "
                             "where ProjectID = ?",
                             -1, &upd, nullptr),
          db);
    const bench::PlainRerate cascade{
        {{"select MaterialID, Rate from PMaterials where ProjectID = ?",
          "select SectionID, WorkID, MaterialID, UMperUW from WMaterials0 where ProjectID = ?"}},
        "select rowid, SectionID, WorkID, MRate, LRate, ERate, OERate, MacPer, ContPer, WatPer, OHPer from "
        "[Project Works] where ProjectID = ?",
        "update [Project Works] set MRate = ?, OERate = ?, Mac = ?, Cont = ?, Wat = ?, OH = ?, TEFRate = ?, "
        "MLRate = ? where rowid = ?",
        project};
    int round = 0;
    for (auto _ : state) {
        check(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr), db);
        sqlite3_bind_text(del, 1, project.constData(), int(project.size()), SQLITE_STATIC);
        check(sqlite3_step(del), db);
        sqlite3_reset(del);
        ++round;
        for (int m = 1; m <= kMaterials; ++m) {
            sqlite3_bind_text(ins, 1, project.constData(), int(project.size()), SQLITE_STATIC);
            sqlite3_bind_int(ins, 2, m);
            sqlite3_bind_double(ins, 3, m == 1 ? 10 + round % 5 : 2.0 + m * 0.37);
            check(sqlite3_step(ins), db);
            sqlite3_reset(ins);
        }
        if (wholeCascade) {
            cascade.run(db);
        } else {
            sqlite3_bind_text(upd, 1, project.constData(), int(project.size()), SQLITE_STATIC);
            check(sqlite3_step(upd), db);
            sqlite3_reset(upd);
        }
        check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
    }
    sqlite3_finalize(del);
    sqlite3_finalize(ins);
    sqlite3_finalize(upd);
    state.counters["works"] = kFloors * kWorksPerFloor;
}

const char* const kCascade = "select MRate, OERate, MLRate, Mac, Cont, Wat, OH, TEFRate from [Project Works] "
                             "where ProjectID = ? order by rowid";

void HandWrittenLoop(benchmark::State& state)
{
    rawSave(state, true);
    const QByteArray project = kProject.toUtf8();
    const std::vector<double> ours = bench::valuesOf(gConn.handle(), kCascade, project);
    rerateProjectWorks(ResourceKind::Material, kProject);
    if (ours != bench::valuesOf(gConn.handle(), kCascade, project))
        state.SkipWithError("the plain side wrote other values than the program");
}

void RawSqlite(benchmark::State& state)
{
    rawSave(state, false);
}

} // namespace

static bench::Suite suite("project_rates", makeData,
                          {{"SaveThroughTheWindow", "HandWrittenLoop"},
                           {"RerateAlone", "HandWrittenLoop"}});

CORVANTIS_BENCHMARK(suite, SaveThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RerateAlone)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, HandWrittenLoop)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RawSqlite)->Unit(benchmark::kMillisecond);
