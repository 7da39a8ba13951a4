// Setting the percentage charges re-rates the whole master schedule. Measured on
// 20,000 works: the rates window's whole save of "All Items" (the percentages, the
// re-rating of every work from its stored parts, one transaction, the messages)
// against one set-based SQL statement that sets the percentages and works out the
// same cascade with SQLite's round() (which takes halves away from zero, so it is a
// timing baseline, not a second answer).
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "masters/RateUpdate.h"
#include "masters/frmRatesPer.h"
#include "support/BenchSession.h"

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

void SetBasedStatement(benchmark::State& state)
{
    // Each step materialised once: flattened, every later step would repeat the
    // expressions of all the steps before it, many times over.
    const QString sql = QStringLiteral(
        "with n as materialized (select rowid as r, round(coalesce(MRate, 0) + coalesce(LRate, 0) + coalesce(ERate, 0) "
        "+ coalesce(OERate, 0), 2) as net from [Works]), "
        "m as materialized (select r, net, round(net * ?1 / 100, 2) as mac from n), "
        "c as materialized (select r, net, mac, round((net + mac) * ?2 / 100, 2) as cont from m), "
        "w as materialized (select r, net, mac, cont, round((net + mac + cont) * ?3 / 100, 2) as wat from c), "
        "o as materialized (select r, net, mac, cont, wat, round((net + mac + cont + wat) * ?4 / 100, 2) as oh from w) "
        "update [Works] set MacPer = ?1, ContPer = ?2, WatPer = ?3, OHPer = ?4, OERate = coalesce(OERate, 0), "
        "Mac = o.mac, Cont = o.cont, Wat = o.wat, OH = o.oh, "
        "MLRate = round(o.net + o.mac + o.cont + o.wat + o.oh, 2), "
        "TEFRate = round(o.net + o.mac + o.cont + o.wat + o.oh, 2) "
        "from o where [Works].rowid = o.r");
    int round = 0;
    for (auto _ : state) {
        db::Transaction t;
        gConn.execute(sql, {double(1 + (++round % 5)), 3.0, 2.0, 10.0});
        t.commit();
    }
    state.counters["works"] = kWorks;
}

void RerateFromStoredPartsAlone(benchmark::State& state)
{
    for (auto _ : state)
        rerateWorksFromStoredParts();
    state.counters["works"] = kWorks;
}

} // namespace

static bench::Suite suite("rates_per", makeSchedule,
                          {{"SaveAllItemsThroughTheWindow", "SetBasedStatement"},
                           {"RerateFromStoredPartsAlone", "SetBasedStatement"}});

CORVANTIS_BENCHMARK(suite, SaveAllItemsThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RerateFromStoredPartsAlone)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SetBasedStatement)->Unit(benchmark::kMillisecond);
