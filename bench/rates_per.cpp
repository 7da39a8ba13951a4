// Setting the percentage charges re-rates the whole master schedule. Measured on
// 20,000 works: the rates window's whole save of "All Items" (the percentages, the
// re-rating of every work from its stored parts, one transaction, the messages)
// against the same written by hand on the raw connection: one UPDATE of the
// percentages, then every work read by one prepared query, its charges worked out as
// the program works them out and written back by one prepared UPDATE, in one
// transaction. The re-rating alone against the hand-written loop alone. (One UPDATE
// working out the cascade in SQL, each step materialised, took half as long again as
// the hand-written save: it is no floor.)
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "masters/RateUpdate.h"
#include "masters/frmRatesPer.h"
#include "support/BenchSession.h"
#include "support/PlainRerate.h"
#include "support/RawSqlite.h"

#include <benchmark/benchmark.h>

namespace {

const int kWorks = 20000 * bench::scale();
constexpr int kTypes = 40;

// Work types and works with stored parts, in one transaction.
void makeSchedule(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    for (int ty = 1; ty <= kTypes; ++ty)
        gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName) values (?, ?)"),
                      {ty, QStringLiteral("TYPE %1").arg(ty)});
    for (int w = 1; w <= kWorks; ++w)
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, WorkDescription, Unit, Measurement, "
                                     "TypeID, MRate, LRate, ERate, OERate, MacPer, ContPer, WatPer, OHPer) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {w, QStringLiteral("WORK %1").arg(w), "a work", "Cu.M", "LBH", 1 + w % kTypes,
                       100.0 + (w % 977) * 1.37, 40.5 + (w % 311) * 0.73, (w % 3) * 12.25, 1.5, 1.0, 2.0, 1.0,
                       10.0});
    t.commit();
}

void SaveAllItemsThroughTheWindow(benchmark::State& state)
{
    auto& f = ui::form<frmRatesPer>();
    f.cmbTypeID.setText(QStringLiteral("All Items"));
    f.txtContigencies.setText(QStringLiteral("3"));
    f.txtWater.setText(QStringLiteral("2"));
    f.txtOH.setText(QStringLiteral("10"));
    int round = 0;
    for (auto _ : state) {
        f.txtMac.setText(QString::number(1 + (++round % 5)));
        f.cmdSave.press();
    }
    if (bench::quiet->last != QStringLiteral("Data Saved.."))
        state.SkipWithError(("the save said: " + bench::quiet->last.toStdString()).c_str());
    state.counters["works"] = kWorks;
}

void RerateFromStoredPartsAlone(benchmark::State& state)
{
    for (auto _ : state)
        rerateWorksFromStoredParts();
    state.counters["works"] = kWorks;
}

const char* const kCascade = "select OERate, MLRate, Mac, Cont, Wat, OH, TEFRate from Works order by rowid";

// The re-rating alone on the raw connection: every work's stored parts read by one
// prepared query, the cascade worked out as the program works it out, and one
// prepared UPDATE per work, in one transaction.
void HandWrittenLoop(benchmark::State& state)
{
    const bench::PlainRerate plain{
        {},
        "select rowid, 0, WorkID, MRate, LRate, ERate, OERate, MacPer, ContPer, WatPer, OHPer from Works",
        "update Works set OERate = ?, Mac = ?, Cont = ?, Wat = ?, OH = ?, TEFRate = ?, MLRate = ? where rowid = ?",
        {}};
    sqlite3* db = gConn.handle();
    for (auto _ : state) {
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        plain.run(db);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    }
    const std::vector<double> ours = bench::valuesOf(db, kCascade);
    rerateWorksFromStoredParts();
    if (ours != bench::valuesOf(db, kCascade))
        state.SkipWithError("the plain side wrote other values than the program");
    state.counters["works"] = kWorks;
}

// The window's save on the raw connection: the percentages set on every work by one
// statement, then the loop above, in one transaction.
void HandWrittenSave(benchmark::State& state)
{
    const bench::PlainRerate plain{
        {},
        "select rowid, 0, WorkID, MRate, LRate, ERate, OERate, MacPer, ContPer, WatPer, OHPer from Works",
        "update Works set OERate = ?, Mac = ?, Cont = ?, Wat = ?, OH = ?, TEFRate = ?, MLRate = ? where rowid = ?",
        {}};
    sqlite3* db = gConn.handle();
    sqlite3_stmt* percentages = nullptr;
    bench::check(sqlite3_prepare_v2(db, "update Works set MacPer = ?, ContPer = ?, WatPer = ?, OHPer = ?", -1,
                                    &percentages, nullptr),
                 db);
    int round = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        sqlite3_bind_double(percentages, 1, double(1 + (++round % 5)));
        sqlite3_bind_double(percentages, 2, 3.0);
        sqlite3_bind_double(percentages, 3, 2.0);
        sqlite3_bind_double(percentages, 4, 10.0);
        bench::check(sqlite3_step(percentages), db);
        sqlite3_reset(percentages);
        plain.run(db);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(percentages);
    state.counters["works"] = kWorks;
}

} // namespace

static bench::Suite suite("rates_per", makeSchedule,
                          {{"SaveAllItemsThroughTheWindow", "HandWrittenSave"},
                           {"RerateFromStoredPartsAlone", "HandWrittenLoop"}});

CORVANTIS_BENCHMARK(suite, SaveAllItemsThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RerateFromStoredPartsAlone)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, HandWrittenLoop)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, HandWrittenSave)->Unit(benchmark::kMillisecond);
