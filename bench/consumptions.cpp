// Saving the consumptions of one measured work of 2,000 material, 2,000 labour and
// 2,000 machine lines, dated, with the other works of the floor holding lines of their
// own: the window's save replaces the work's lines of the three tables and writes its
// costs per unit. Measured against prepared DELETEs and INSERTs of the same rows and
// the same UPDATE, in one transaction.
#include "contracts/frmRA1.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/db/Value.h"
#include "core/globals.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <stdexcept>
#include <vector>

namespace {

// Lines per kind for the measured work, scaled by bench::scale(); the other works keep a fixed
// kConsumedLinesPerOtherWork each.
const int kConsumedLines = 2000 * bench::scale(); // of each kind
constexpr int kConsumedItems = 200;
constexpr int kConsumedOtherWorks = 20;
constexpr int kConsumedLinesPerOtherWork = 100;
const QString kConsumedProject = QStringLiteral("TOWER'S BLOCK A");
constexpr int kConsumedFloor = 2;
constexpr int kConsumedWork = 9001;

// Names one kind's tables and columns: the master table with its ID and rate columns, the line
// table with its per-unit quantity and rate columns, and the first item ID.
struct ConsumedKind {
    const char* master;
    const char* item;
    const char* masterRate;
    const char* lines;
    const char* quantity;
    const char* rate;
    int first;
};
// Item IDs run from first to first + 199 per kind: 1 to 200, 100001 to 100200 and 200001 to
// 200200, so the three ranges never overlap.
const ConsumedKind kConsumedKinds[] = {
    {"Materials", "MaterialID", "Rate", "WMaterials1", "UMPerUW", "Rate", 1},
    {"Labours", "LabourID", "Wage", "WLabours1", "ULperUW", "Wage", 100001},
    {"Machines", "MID", "Rate", "WMachines1", "UeperUW", "Rate", 200001},
};

// The work's lines, and lines of other works on the same floor, spread over a year.
void makeConsumptionData(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {kConsumedProject});
    gConn.execute(QStringLiteral("insert into [Project Works1] (ProjectID, SectionID, WorkID, SlNo, Quantity) "
                                 "values (?, ?, ?, 1, 40)"),
                  {kConsumedProject, kConsumedFloor, kConsumedWork});
    // For each kind: kConsumedItems master items, then kConsumedLines lines for the measured work
    // and kConsumedLinesPerOtherWork lines for each of works 9002 to 9021 on the same floor.
    for (const ConsumedKind& k : kConsumedKinds) {
        const QString addItem = QStringLiteral("insert into [%1] ([%2], [Desc], Unit, [%3]) values (?, ?, ?, ?)")
                                    .arg(QLatin1String(k.master), QLatin1String(k.item), QLatin1String(k.masterRate));
        for (int i = 0; i < kConsumedItems; ++i)
            gConn.execute(addItem, {k.first + i, QStringLiteral("%1 ITEM %2").arg(QLatin1String(k.master)).arg(i),
                                    "Nos", 10.0 + i % 37});
        const QString addLine = QStringLiteral("insert into [%1] (ProjectID, SectionID, WorkID, [%2], CDate, [%3], "
                                               "[%4]) values (?, ?, ?, ?, ?, ?, ?)")
                                    .arg(QLatin1String(k.lines), QLatin1String(k.item), QLatin1String(k.quantity),
                                         QLatin1String(k.rate));
        const QDate start(2026, 1, 1);
        // w = 0 is the measured work itself; w = 1 to kConsumedOtherWorks are the neighbours whose
        // lines the save must leave alone.
        for (int w = 0; w <= kConsumedOtherWorks; ++w) {
            const int work = w == 0 ? kConsumedWork : kConsumedWork + w;
            const int n = w == 0 ? kConsumedLines : kConsumedLinesPerOtherWork;
            // Line l of work w uses item first + (l × 7 + w) % 200, day l % 365 from start,
            // quantity 0.25 × (l % 13 + 1) and rate 5 + (l % 50) × 0.37; l = 30, w = 2 gives
            // material 13, quantity 1.25 and rate 16.1.
            for (int l = 0; l < n; ++l)
                gConn.execute(addLine, {kConsumedProject, kConsumedFloor, work, k.first + (l * 7 + w) % kConsumedItems,
                                        start.addDays(l % 365), 0.25 * (l % 13 + 1), 5.0 + (l % 50) * 0.37});
        }
    }
    t.commit();
}

// The window with the work's lines loaded, as the measurement book opens it.
frmRA1& consumptionsShown()
{
    auto& f = ui::form<frmRA1>();
    f.lblPID.setCaption(kConsumedProject);
    f.lblSID.setCaption(QString::number(kConsumedFloor));
    f.lblWorkID.setCaption(QString::number(kConsumedWork));
    // The quantity shown matches the 40 seeded for the work in [Project Works1].
    f.lblQty.setCaption(QStringLiteral("40"));
    f.lblTot3.setText(QStringLiteral("12000"));
    // All three line grids are loaded before returning, so a save sees every kind's lines.
    f.grdFill();
    f.grdFill2();
    f.grdFill3();
    return f;
}

void SaveThroughTheWindow(benchmark::State& state)
{
    frmRA1& f = consumptionsShown();
    // The first and third grids must each hold kConsumedLines + 2 rows, or the run is marked
    // failed before any timing.
    if (f.grd.Rows() != kConsumedLines + 2 || f.grd3.Rows() != kConsumedLines + 2)
        state.SkipWithError("the lines were not loaded");
    // Each round saves the same loaded lines over what the previous round wrote, so the data are
    // the same at the start of every round.
    for (auto _ : state) {
        bench::quiet->last.clear();
        f.cmdOK_Click();
        if (bench::quiet->last != QLatin1String("Saved.."))
            state.SkipWithError(bench::quiet->last.toStdString().c_str());
    }
    state.counters["lines"] = 3 * kConsumedLines;
}

// Turns any SQLite result other than OK, ROW or DONE into an exception carrying the connection's
// last error message.
void consumedCheck(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void PreparedDeletesAndInserts(benchmark::State& state)
{
    // the same rows, taken from the same grids as the values the save binds
    frmRA1& f = consumptionsShown();
    struct Row {
        long long item;
        QByteArray date; // as stored
        double quantity;
        double rate;
    };
    std::vector<Row> rows[std::size(kConsumedKinds)];
    // Grid rows with an empty ID cell are skipped; each date is put back into its stored form and
    // each rate rounded to two places, so 16.1234 becomes 1612 / 100 = 16.12.
    for (size_t k = 0; k < std::size(kConsumedKinds); ++k) {
        const ui::FlexGrid& g = f.linesGrid(resourceKinds[k]);
        for (int r = 1; r < g.Rows(); ++r) {
            if (g.TextMatrix(r, frmRA1::colID).isEmpty())
                continue;
            const QDate d = db::parseShortDate(g.TextMatrix(r, frmRA1::colDate));
            rows[k].push_back({g.TextMatrix(r, frmRA1::colID).toLongLong(),
                               d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8(),
                               g.TextMatrix(r, frmRA1::colQty).toDouble(),
                               qRound64(g.TextMatrix(r, frmRA1::colRate).toDouble() * 100) / 100.0});
        }
    }
    sqlite3* db = gConn.handle();
    std::vector<sqlite3_stmt*> deletes, inserts;
    // Each kind gets a DELETE and an INSERT, prepared once outside timing from its line table's
    // name and its column names.
    for (const ConsumedKind& k : kConsumedKinds) {
        sqlite3_stmt* st = nullptr;
        consumedCheck(sqlite3_prepare_v2(db,
                                         QStringLiteral("delete from [%1] where ProjectID = ? and SectionID = ? and "
                                                        "WorkID = ?")
                                             .arg(QLatin1String(k.lines))
                                             .toUtf8()
                                             .constData(),
                                         -1, &st, nullptr),
                      db);
        deletes.push_back(st);
        consumedCheck(sqlite3_prepare_v2(db,
                                         QStringLiteral("insert into [%1] (ProjectID, SectionID, WorkID, [%2], CDate, "
                                                        "[%3], [%4]) values (?, ?, ?, ?, ?, ?, ?)")
                                             .arg(QLatin1String(k.lines), QLatin1String(k.item),
                                                  QLatin1String(k.quantity), QLatin1String(k.rate))
                                             .toUtf8()
                                             .constData(),
                                         -1, &st, nullptr),
                      db);
        inserts.push_back(st);
    }
    sqlite3_stmt* update = nullptr;
    consumedCheck(sqlite3_prepare_v2(db,
                                     "update [Project Works1] set MLRate = ?, MRate = ?, LRate = ?, ERate = ? "
                                     "where ProjectID = ? and SectionID = ? and WorkID = ?",
                                     -1, &update, nullptr),
                  db);
    const QByteArray project = kConsumedProject.toUtf8();
    // Binds project, floor and work to three consecutive parameters starting at from: 1 for the
    // deletes and inserts, 5 for the update.
    auto bindWork = [&](sqlite3_stmt* st, int from) {
        sqlite3_bind_text(st, from, project.constData(), int(project.size()), SQLITE_STATIC);
        sqlite3_bind_int(st, from + 1, kConsumedFloor);
        sqlite3_bind_int(st, from + 2, kConsumedWork);
    };
    // One transaction per round: for each kind, the work's lines are deleted and the grid's rows
    // inserted, and the work's costs are updated last.
    for (auto _ : state) {
        consumedCheck(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr), db);
        for (size_t k = 0; k < std::size(kConsumedKinds); ++k) {
            bindWork(deletes[k], 1);
            consumedCheck(sqlite3_step(deletes[k]), db);
            sqlite3_reset(deletes[k]);
            sqlite3_stmt* st = inserts[k];
            // Parameters 1 to 3 are bound once per kind; sqlite3_reset keeps them, so only 4 to 7
            // change per row.
            bindWork(st, 1);
            for (const Row& r : rows[k]) {
                sqlite3_bind_int64(st, 4, r.item);
                // SQLITE_STATIC holds because rows outlives the loop.
                sqlite3_bind_text(st, 5, r.date.constData(), int(r.date.size()), SQLITE_STATIC);
                sqlite3_bind_double(st, 6, r.quantity);
                sqlite3_bind_double(st, 7, r.rate);
                consumedCheck(sqlite3_step(st), db);
                sqlite3_reset(st);
            }
        }
        // MLRate, MRate, LRate and ERate receive 301, 302, 303 and 304 in every round.
        for (int i = 1; i <= 4; ++i)
            sqlite3_bind_double(update, i, 300.0 + i);
        bindWork(update, 5);
        consumedCheck(sqlite3_step(update), db);
        sqlite3_reset(update);
        consumedCheck(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
    }
    for (sqlite3_stmt* st : deletes)
        sqlite3_finalize(st);
    for (sqlite3_stmt* st : inserts)
        sqlite3_finalize(st);
    sqlite3_finalize(update);
    // Reports three kinds of kConsumedLines lines each, the same count as the window path.
    state.counters["lines"] = 3 * kConsumedLines;
}

} // namespace

// makeConsumptionData builds the data file; the pair sets the window's save against the prepared
// statements.
static bench::Suite suite("consumptions", makeConsumptionData, {{"SaveThroughTheWindow", "PreparedDeletesAndInserts"}});

CORVANTIS_BENCHMARK(suite, SaveThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, PreparedDeletesAndInserts)->Unit(benchmark::kMillisecond);
