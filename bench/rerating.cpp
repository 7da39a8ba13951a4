// Saving one material re-rates the whole master schedule. Measured on 20,000 works
// with ten analysis lines each: the materials window's whole save (row, re-rating
// of every work in one transaction, message, refill of the lists) and the re-rating
// alone, against a hand-written loop of raw statements writing the same material
// cost and charge cascade to every work. One set-based SQL statement computing the
// material cost alone is kept as a floor.
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "masters/RateUpdate.h"
#include "masters/frmMaterials.h"
#include "support/BenchSession.h"
#include "support/PlainRerate.h"

#include <benchmark/benchmark.h>

namespace {

const int kWorks = 20000 * bench::scale();
constexpr int kLinesPerWork = 10;
constexpr int kMaterials = 500;

// The schedule: works with percentages and other components, lines spread over
// the materials, in one transaction.
void makeSchedule(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    for (int m = 1; m <= kMaterials; ++m)
        gConn.execute(QStringLiteral("insert into Materials (MaterialID, [Desc], Unit, Rate) values (?, ?, ?, ?)"),
                      {m, QStringLiteral("MATERIAL %1").arg(m), "Nos", 1.0 + m * 0.37});
    for (int w = 1; w <= kWorks; ++w) {
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, WorkDescription, Unit, Measurement, "
                                     "LRate, ERate, OERate, MacPer, ContPer, WatPer, OHPer) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {w, QStringLiteral("WORK %1").arg(w), "a work", "Cu.M", "LBH", 12.5, 3.25, 1.0, 2.0, 5.0,
                       1.0, 10.0});
        for (int l = 0; l < kLinesPerWork; ++l)
            gConn.execute(QStringLiteral("insert into WMaterials (WorkID, MaterialID, UMperUW) values (?, ?, ?)"),
                          {w, 1 + (w * 7 + l * 13) % kMaterials, 0.125 + l * 0.011});
    }
    t.commit();
}

void SaveMaterialThroughTheWindow(benchmark::State& state)
{
    auto& f = ui::form<frmMaterials>();
    int round = 0;
    for (auto _ : state) {
        f.cmbID.setText(QStringLiteral("7"));
        f.cmbID_Click();
        f.txtRate.setText(QString::number(10 + (++round % 5)));
        f.cmdSave.press();
    }
    state.counters["works"] = kWorks;
}

void SetBasedStatement(benchmark::State& state)
{
    const QString sql = QStringLiteral(
        "update [Works] set MRate = round(coalesce((select sum(A.UMperUW * B.Rate) from [WMaterials] A "
        "inner join [Materials] B on A.MaterialID = B.MaterialID where A.WorkID = [Works].WorkID), 0), 2)");
    for (auto _ : state) {
        db::Transaction t;
        gConn.execute(sql);
        t.commit();
    }
    state.counters["works"] = kWorks;
}

const char* const kCascade = "select MRate, OERate, MLRate, Mac, Cont, Wat, OH, TEFRate from Works order by rowid";

void HandWrittenLoop(benchmark::State& state)
{
    const bench::PlainRerate plain{
        {{"select MaterialID, Rate from Materials", "select 0, WorkID, MaterialID, UMperUW from WMaterials"}},
        "select rowid, 0, WorkID, MRate, LRate, ERate, OERate, MacPer, ContPer, WatPer, OHPer from Works",
        "update Works set MRate = ?, OERate = ?, Mac = ?, Cont = ?, Wat = ?, OH = ?, TEFRate = ?, MLRate = ? "
        "where rowid = ?",
        {}};
    for (auto _ : state) {
        sqlite3_exec(gConn.handle(), "begin", nullptr, nullptr, nullptr);
        plain.run(gConn.handle());
        sqlite3_exec(gConn.handle(), "commit", nullptr, nullptr, nullptr);
    }
    const std::vector<double> ours = bench::valuesOf(gConn.handle(), kCascade);
    rerateWorks(ResourceKind::Material);
    if (ours != bench::valuesOf(gConn.handle(), kCascade))
        state.SkipWithError("the plain side wrote other values than the program");
    state.counters["works"] = kWorks;
}

void RerateWorksAlone(benchmark::State& state)
{
    for (auto _ : state)
        rerateWorks(ResourceKind::Material);
    state.counters["works"] = kWorks;
}

} // namespace

static bench::Suite suite("rerating",
                          [](const QString& path) {
                              gRightDelete = true;
                              makeSchedule(path);
                          },
                          {{"SaveMaterialThroughTheWindow", "HandWrittenLoop"},
                           {"RerateWorksAlone", "HandWrittenLoop"}});

CORVANTIS_BENCHMARK(suite, SaveMaterialThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RerateWorksAlone)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, HandWrittenLoop)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SetBasedStatement)->Unit(benchmark::kMillisecond);
