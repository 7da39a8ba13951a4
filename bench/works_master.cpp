// The works catalogue on 5,000 works: opening the window, choosing a work and saving
// it, which fills the number, name and type lists at load and the number and name
// lists again after the save, against the same reads and the same save by hand: raw
// prepared statements reading the numbers and names (sorted in memory as the lists
// sort, as text without regard to case) and the type names, the chosen work's row,
// the type's number by its name and one UPDATE of the row's entered columns in a
// transaction, then the numbers and names again. The reads alone, twice, are kept as
// a floor.
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "masters/frmWorks.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace {

const int kWorks = 5000 * bench::scale();
constexpr int kTypes = 40;

// The number of the w-th work: spread over the ranges of numbers 1000-59999, and
// past them for a catalogue larger than the ranges hold.
int storedId(int w)
{
    return w < 59000 ? 1000 + int((long long)w * 7919 % 59000) : 60000 + w;
}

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
        const int id = storedId(w);
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, WorkDescription, BDesc, Unit, "
                                     "Measurement, TypeID, MarketRate, MRate, LRate, MLRate) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {id, QStringLiteral("%1 WORK %2").arg(QChar(u'A' + (w * 31) % 26)).arg(w), "a work of the catalogue",
                       "brief", "Cu.M", "LBH", 10 * (1 + w % kTypes), 100.0 + w, 60.0, 40.0, 100.0});
    }
    t.commit();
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

// A prepared statement of the connection, reset for another run.
sqlite3_stmt* prepared(const char* sql)
{
    static std::vector<std::pair<const char*, sqlite3_stmt*>> kept;
    for (auto& [text, st] : kept)
        if (text == sql) {
            sqlite3_reset(st);
            return st;
        }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(gConn.handle(), sql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(gConn.handle()));
    kept.emplace_back(sql, st);
    return st;
}

QString textAt(sqlite3_stmt* st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

// The number and name lists by raw statements, sorted as the lists sort.
void rawListsSorted(QStringList& ids, QStringList& names)
{
    ids.clear();
    names.clear();
    sqlite3_stmt* st = prepared("select WorkID, WorkName from Works");
    while (sqlite3_step(st) == SQLITE_ROW) {
        ids << QString::number(sqlite3_column_int64(st, 0));
        names << textAt(st, 1);
    }
    const auto less = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    std::stable_sort(ids.begin(), ids.end(), less);
    std::stable_sort(names.begin(), names.end(), less);
}

void OpenAndSaveByHand(benchmark::State& state)
{
    QStringList ids, names, types;
    int round = 0;
    for (auto _ : state) {
        rawListsSorted(ids, names);
        types.clear();
        sqlite3_stmt* st = prepared("select TypeName from [Work Types]");
        while (sqlite3_step(st) == SQLITE_ROW)
            types << textAt(st, 0);
        // the chosen work's row, every column read
        st = prepared("select * from Works where WorkID = ?");
        sqlite3_bind_int64(st, 1, storedId(2500));
        std::vector<QString> row;
        if (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row.push_back(textAt(st, i));
        const auto column = [&](const char* name) {
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                if (qstricmp(sqlite3_column_name(st, i), name) == 0)
                    return row[size_t(i)];
            return QString();
        };
        const QByteArray name = column("WorkName").toUtf8(), desc = column("WorkDescription").toUtf8(),
                         brief = column("BDesc").toUtf8(), unit = column("Unit").toUtf8(),
                         measurement = column("Measurement").toUtf8();
        const double rates[] = {double(100 + (++round % 7)), column("CustomerRate").toDouble(),
                                column("PWDRate").toDouble(), column("ConfRate").toDouble()};
        const long long typeId = column("TypeID").toLongLong();
        const QByteArray typeName = QStringLiteral("TYPE %1").arg(typeId / 10).toUtf8();
        // the save: the type's number by its name, then the row
        sqlite3_exec(gConn.handle(), "begin", nullptr, nullptr, nullptr);
        st = prepared("select TypeID from [Work Types] where TypeName = ?");
        sqlite3_bind_text(st, 1, typeName.constData(), int(typeName.size()), SQLITE_STATIC);
        const long long type = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        st = prepared("update Works set WorkName = ?, WorkDescription = ?, BDesc = ?, MarketRate = ?, "
                      "CustomerRate = ?, PWDRate = ?, ConfRate = ?, Unit = ?, Measurement = ?, TypeID = ?, "
                      "Discontinued = 0 where WorkID = ?");
        int i = 0;
        for (const QByteArray* t : {&name, &desc, &brief})
            sqlite3_bind_text(st, ++i, t->constData(), int(t->size()), SQLITE_STATIC);
        for (double r : rates)
            sqlite3_bind_double(st, ++i, r);
        for (const QByteArray* t : {&unit, &measurement})
            sqlite3_bind_text(st, ++i, t->constData(), int(t->size()), SQLITE_STATIC);
        sqlite3_bind_int64(st, ++i, type);
        sqlite3_bind_int64(st, ++i, storedId(2500));
        if (sqlite3_step(st) != SQLITE_DONE)
            state.SkipWithError("the save failed");
        sqlite3_exec(gConn.handle(), "commit", nullptr, nullptr, nullptr);
        rawListsSorted(ids, names);
        benchmark::DoNotOptimize(ids.size() + names.size() + types.size());
    }
    state.counters["works"] = kWorks;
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
                          {{"OpenAndSaveThroughTheWindow", "OpenAndSaveByHand"}});

CORVANTIS_BENCHMARK(suite, OpenAndSaveThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, OpenAndSaveByHand)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RawReadSortedTwice)->Unit(benchmark::kMillisecond);
