// The works window's works list on a catalogue of 5,000 works: choosing no category
// lists every work not discontinued, sorted by name, each with its work number. The
// window's fill adds them to the list box all at once; against the same list box fed
// one work at a time, and against a raw prepared statement whose rows are sorted and
// shown in a plain list widget.
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "support/BenchSession.h"
#include "works/frmPWorks.h"

#include <benchmark/benchmark.h>

#include <QListWidget>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace {

const int kWorks = 5000 * bench::scale();
constexpr int kTypes = 50;

void makeCatalogue(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    for (int c = 1; c <= 5; ++c)
        gConn.execute(QStringLiteral("insert into WCats (CatID, CatName) values (?, ?)"), {c, QStringLiteral("CAT %1").arg(c)});
    for (int type = 1; type <= kTypes; ++type)
        gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName, CatID) values (?, ?, ?)"),
                      {type, QStringLiteral("TYPE %1").arg(type), 1 + type % 5});
    // names out of number order, as a catalogue grown over the years has them
    for (int w = 0; w < kWorks; ++w)
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, TypeID, Unit, Discontinued) values (?, ?, ?, ?, ?)"),
                      {100000 + w, QStringLiteral("Work %1 of type %2").arg((w * 7919) % kWorks).arg(1 + w % kTypes),
                       1 + w % kTypes, QStringLiteral("CUM"), w % 50 == 49 ? 1 : 0});
    t.commit();
}

const int kListed = kWorks - kWorks / 50;

frmPWorks& window()
{
    auto& f = ui::form<frmPWorks>();
    f.cmbCatID.setText(QString());
    f.cmbTypeID.setText(QString());
    return f;
}

void WorksListThroughTheWindow(benchmark::State& state)
{
    frmPWorks& f = window();
    for (auto _ : state)
        f.workFill();
    if (f.cmbWorks.ListCount() != kListed)
        state.SkipWithError("another number of works listed");
    state.counters["works"] = kListed;
}

// The same rows into the same list box, one AddItem and ItemData a work.
void WorksListItemByItem(benchmark::State& state)
{
    frmPWorks& f = window();
    for (auto _ : state) {
        db::Recordset rs;
        rs.open(QStringLiteral("select WorkName, WorkID from [Works] where Discontinued = 0 order by rowid"), {},
                db::Recordset::ForwardOnly);
        f.cmbWorks.Clear();
        for (; !rs.eof(); rs.moveNext()) {
            f.cmbWorks.AddItem(rs.field(0).toString());
            f.cmbWorks.setItemData(f.cmbWorks.NewIndex(), long(rs.field(1).toLongLong()));
        }
    }
    if (f.cmbWorks.ListCount() != kListed)
        state.SkipWithError("another number of works listed");
    state.counters["works"] = kListed;
}

// The plain side: a prepared statement read into names and numbers, sorted by name
// as the list sorts (ignoring case, equal names in stored order), and shown in a list
// widget in one go.
void WorksListPlain(benchmark::State& state)
{
    QListWidget list;
    list.setUniformItemSizes(true);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    sqlite3* db = gConn.handle();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "select WorkName, WorkID from Works where Discontinued = 0 order by rowid", -1, &st,
                           nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    QStringList names;
    std::vector<long> ids;
    std::vector<int> order;
    for (auto _ : state) {
        names.clear();
        ids.clear();
        while (sqlite3_step(st) == SQLITE_ROW) {
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                       sqlite3_column_bytes(st, 0));
            ids.push_back(long(sqlite3_column_int64(st, 1)));
        }
        sqlite3_reset(st);
        order.resize(size_t(names.size()));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return QString::compare(names[a], names[b], Qt::CaseInsensitive) < 0;
        });
        QStringList sorted;
        sorted.reserve(names.size());
        std::vector<long> sortedIds;
        sortedIds.reserve(ids.size());
        for (int i : order) {
            sorted << names[i];
            sortedIds.push_back(ids[size_t(i)]);
        }
        list.clear();
        list.addItems(sorted);
        benchmark::DoNotOptimize(sortedIds.data());
    }
    sqlite3_finalize(st);
    if (list.count() != kListed)
        state.SkipWithError("another number of works listed");
    state.counters["works"] = kListed;
}

} // namespace

static bench::Suite suite("works_list", makeCatalogue, {{"WorksListThroughTheWindow", "WorksListPlain"}});

CORVANTIS_BENCHMARK(suite, WorksListThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, WorksListItemByItem)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, WorksListPlain)->Unit(benchmark::kMillisecond);
