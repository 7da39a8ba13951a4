// The works catalogue on 5,000 works: opening the window and saving one work, which
// fills the number and name lists at load and again after the save, against the
// least any such window must do: a prepared read of the numbers and names, sorted in
// memory as the lists sort (as text, without regard to case), done twice.
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "masters/frmWorks.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

const int kWorks = 5000 * bench::scale();
constexpr int kTypes = 40;

// The catalogue: works spread over the ranges of numbers and the types, names in
// no particular order.
void makeCatalogue(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    for (int ty = 1; ty <= kTypes; ++ty)
        gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName, CatID) values (?, ?, 100)"),
                      {ty * 10, QStringLiteral("TYPE %1").arg(ty)});
    for (int w = 0; w < kWorks; ++w) {
        const int id = 1000 + (w * 7919) % 59000;
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, WorkDescription, BDesc, Unit, "
                                     "Measurement, TypeID, MarketRate, MRate, LRate, MLRate) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {id, QStringLiteral("%1 WORK %2").arg(QChar(u'A' + (w * 31) % 26)).arg(w), "a work of the catalogue",
                       "brief", "Cu.M", "LBH", 10 * (1 + w % kTypes), 100.0 + w, 60.0, 40.0, 100.0});
    }
    t.commit();
}

int storedId(int w)
{
    return 1000 + (w * 7919) % 59000;
}

void OpenAndSaveThroughTheWindow(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state) {
        auto& f = ui::form<frmWorks>(); // the number, name and type lists
        f.cmbWorkID.setText(QString::number(storedId(2500)));
        f.cmbWorkID_Click();
        f.txtMRate.setText(QString::number(100 + (++round % 7)));
        f.cmdSave.press(); // the row, then both lists again
        if (f.cmbWorkID.ListCount() != kWorks)
            state.SkipWithError("the lists were not filled");
        // closing is not part of what is measured
        state.PauseTiming();
        f.Unload();
        state.ResumeTiming();
    }
    state.counters["works"] = kWorks;
}

// The two lists as text, sorted as a sorted combo box keeps them.
void readAndSort(QStringList& ids, QStringList& names)
{
    ids.clear();
    names.clear();
    db::Recordset rs;
    rs.open(QStringLiteral("select WorkID, WorkName from Works"), db::Recordset::ForwardOnly);
    while (!rs.eof()) {
        ids << rs.field(0).toString();
        names << rs.field(1).toString();
        rs.moveNext();
    }
    const auto less = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    std::stable_sort(ids.begin(), ids.end(), less);
    std::stable_sort(names.begin(), names.end(), less);
}

void RawReadSortedTwice(benchmark::State& state)
{
    QStringList ids, names;
    for (auto _ : state) {
        readAndSort(ids, names);
        readAndSort(ids, names);
        benchmark::DoNotOptimize(ids.size() + names.size());
    }
    state.counters["works"] = kWorks;
}

} // namespace

static bench::Suite suite("works_master",
                          [](const QString& path) {
                              gRightDelete = true;
                              makeCatalogue(path);
                          },
                          {{"OpenAndSaveThroughTheWindow", "RawReadSortedTwice"}});

CORVANTIS_BENCHMARK(suite, OpenAndSaveThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RawReadSortedTwice)->Unit(benchmark::kMillisecond);
