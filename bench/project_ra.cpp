// Activating the project rate analysis after a master or a project list was left:
// the three item lists are filled again (5,000 materials, 1,000 labours, 300
// machines) and the work's 50 lines reloaded at the project's rates with the estimate
// row's inputs and the build-up. Measured against the least any such window must do:
// prepared reads of the same rows, each list sorted in memory as the lists sort (as
// text, without regard to case), and the lines joined with the project's list and
// the master.
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "rateanalysis/frmRAEst.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kMaterials = 5000;
constexpr int kLabours = 1000;
constexpr int kMachines = 300;
// the work's lines: 30 materials, 15 labours, 5 machines
constexpr int kMaterialLines = 30, kLabourLines = 15, kMachineLines = 5;
constexpr int kLines = kMaterialLines + kLabourLines + kMachineLines;
// other works of the project, each with as many lines, which the reads must pass over
const int kOtherWorks = 200 * bench::scale();
// The apostrophe in the project ID means it must be bound, never pasted into SQL text.
const QString kProject = QStringLiteral("TOWER'S BLOCK A");
constexpr int kFloor = 3;
constexpr int kWork = 501;

// Holds the table and column names for one item kind, pasted into the SQL text, with the first ID,
// the item count and the work's line count for that kind.
struct Kind {
    const char* master;
    const char* item;
    const char* rate;
    const char* list;
    const char* lines;
    const char* quantity;
    // IDs start at 1, 100001 and 200001, so the three kinds never share an ID.
    int first;
    int count;
    int workLines;
};
const Kind kKinds[] = {
    {"Materials", "MaterialID", "Rate", "PMaterials", "WMaterials0", "UMperUW", 1, kMaterials, kMaterialLines},
    {"Labours", "LabourID", "Wage", "PLabours", "WLabours0", "ULperUW", 100001, kLabours, kLabourLines},
    {"Machines", "MID", "Rate", "PMachines", "WMachines0", "UeperUW", 200001, kMachines, kMachineLines},
};

// Descriptions in no particular order, mixed case; every item on the project's list.
void makeData(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {kProject});
    for (const Kind& k : kKinds) {
        const QString addItem = QStringLiteral("insert into [%1] ([%2], [Desc], Unit, [%3]) values (?, ?, ?, ?)")
                                    .arg(QLatin1String(k.master), QLatin1String(k.item), QLatin1String(k.rate));
        const QString addRate = QStringLiteral("insert into [%1] (ProjectID, [%2], [%3]) values (?, ?, ?)")
                                    .arg(QLatin1String(k.list), QLatin1String(k.item), QLatin1String(k.rate));
        for (int i = 0; i < k.count; ++i) {
            const int id = k.first + i;
            // The first two letters come from (i × 7) % 26 in upper case and (i × 11) % 26 in
            // lower case, so description order differs from ID order: i = 1 gives Hl Materials
            // ITEM 7919 and i = 2 gives Ow Materials ITEM 15838.
            const QString desc = QStringLiteral("%1%2 %3 ITEM %4")
                                     .arg(QChar(u'A' + (i * 7) % 26))
                                     .arg(QChar(u'a' + (i * 11) % 26))
                                     .arg(QLatin1String(k.master))
                                     .arg((i * 7919) % 100000);
            // The master rate 10 + i % 97 and the project rate 12 + i % 89 differ, so a read that
            // took the master rate would show other figures.
            gConn.execute(addItem, {id, desc, "Nos", 10.0 + i % 97});
            gConn.execute(addRate, {kProject, id, 12.0 + i % 89});
        }
        const QString addLine = QStringLiteral("insert into [%1] (ProjectID, SectionID, WorkID, [%2], [%3]) "
                                               "values (?, ?, ?, ?, ?)")
                                    .arg(QLatin1String(k.lines), QLatin1String(k.item), QLatin1String(k.quantity));
        // w = 0 writes the benchmarked work 501, and w = 1 to kOtherWorks write works 1001 up,
        // each with the same count of lines.
        for (int w = 0; w <= kOtherWorks; ++w) {
            const int work = w == 0 ? kWork : 1000 + w;
            for (int l = 0; l < k.workLines; ++l)
                gConn.execute(addLine, {kProject, kFloor, work, k.first + (l * 37 + w) % k.count, 0.125 * (l + 1)});
        }
    }
    // Only the benchmarked work gets an estimate row; MacPer 5 is what the window check reads back
    // from txtMac.
    gConn.execute(QStringLiteral("insert into [Project Works] (ProjectID, SectionID, WorkID, SlNo, MacPer, ContPer, "
                                 "WatPer, OHPer, OERate, OESpec) values (?, ?, ?, 1, 5, 3, 2, 10, 49.5, 'Scaffolding')"),
                  {kProject, kFloor, kWork});
    t.commit();
}

void ActivateThroughTheWindow(benchmark::State& state)
{
    auto& f = ui::form<frmRAEst>();
    f.lblPID.setCaption(kProject);
    f.lblSID.setCaption(QString::number(kFloor));
    f.lblWorkID.setCaption(QString::number(kWork));
    f.lblWork.setCaption(QStringLiteral("BRICK WALL"));
    for (auto _ : state) {
        // gRefreshRA is set to flagTrue before every activate, as after leaving a master or a
        // project list.
        gRefreshRA = flagTrue;
        f.activate();
        // The material list must hold all 5,000 items, and the material and machine grids their
        // lines plus two rows each (32 and 7); any other count skips the run with an error.
        if (f.cmbMaterials.ListCount() != kMaterials || f.grd.Rows() != kMaterialLines + 2
            || f.grd3.Rows() != kMachineLines + 2 || f.txtMac.Text() != QLatin1String("5"))
            state.SkipWithError("the window was not filled");
    }
    state.counters["items"] = kMaterials + kLabours + kMachines;
    state.counters["lines"] = kLines;
}

void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// A null column gives a null pointer with zero bytes, read as an empty string.
QString text(sqlite3_stmt* st, int col)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                             sqlite3_column_bytes(st, col));
}

void RawReadsSortedInMemory(benchmark::State& state)
{
    sqlite3* db = gConn.handle();
    const QByteArray project = kProject.toUtf8();
    std::vector<sqlite3_stmt*> lists, lines;
    // Two statements per kind are prepared once before the timing loop: one reads every master
    // item with its description, the other reads the work's lines.
    for (const Kind& k : kKinds) {
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(db, QStringLiteral("select [%1], [Desc] from [%2]")
                                         .arg(QLatin1String(k.item), QLatin1String(k.master)).toUtf8().constData(),
                                 -1, &st, nullptr),
              db);
        lists.push_back(st);
        // Each line joins its project list entry for the rate and the master for description and
        // unit; a line whose item is missing from either drops out, and rowid order keeps the
        // lines in the order they were written.
        check(sqlite3_prepare_v2(db,
                                 QStringLiteral("select A.[%1], C.[Desc], A.[%2], C.Unit, B.[%3] from [%4] A "
                                                "inner join [%5] B on A.ProjectID = B.ProjectID and A.[%1] = B.[%1] "
                                                "inner join [%6] C on A.[%1] = C.[%1] where A.ProjectID = ? and "
                                                "A.SectionID = ? and A.WorkID = ? order by A.rowid")
                                     .arg(QLatin1String(k.item), QLatin1String(k.quantity), QLatin1String(k.rate),
                                          QLatin1String(k.lines), QLatin1String(k.list), QLatin1String(k.master))
                                     .toUtf8()
                                     .constData(),
                                 -1, &st, nullptr),
              db);
        lines.push_back(st);
    }
    sqlite3_stmt* estimate = nullptr;
    // The binding order follows the where clause: work, project, floor.
    check(sqlite3_prepare_v2(db,
                             "select MacPer, ContPer, WatPer, OHPer, OERate, OESpec from [Project Works] "
                             "where WorkID = ? and ProjectID = ? and SectionID = ?",
                             -1, &estimate, nullptr),
          db);

    struct Item {
        QString desc;
        long id;
    };
    // Case is ignored, so aB and Ab compare equal, and stable_sort then keeps them in the order
    // they were read.
    const auto less = [](const Item& a, const Item& b) {
        return QString::compare(a.desc, b.desc, Qt::CaseInsensitive) < 0;
    };
    for (auto _ : state) {
        size_t read = 0;
        for (size_t k = 0; k < std::size(kKinds); ++k) {
            std::vector<Item> items;
            sqlite3_stmt* st = lists[k];
            while (sqlite3_step(st) == SQLITE_ROW)
                items.push_back({text(st, 1), long(sqlite3_column_int64(st, 0))});
            sqlite3_reset(st);
            std::stable_sort(items.begin(), items.end(), less);
            read += items.size();
            benchmark::DoNotOptimize(items.data());

            QStringList shown;
            st = lines[k];
            sqlite3_bind_text(st, 1, project.constData(), int(project.size()), SQLITE_STATIC);
            sqlite3_bind_int(st, 2, kFloor);
            sqlite3_bind_int(st, 3, kWork);
            while (sqlite3_step(st) == SQLITE_ROW) {
                const double qty = sqlite3_column_double(st, 2);
                const double rate = sqlite3_column_double(st, 4);
                // Each line becomes tab-joined text whose amount is qty × rate to two decimals;
                // the work's first material line (item 1, quantity 0.125, project rate 12) shows
                // 1.50.
                shown << QString::number(sqlite3_column_int64(st, 0)) + '\t' + text(st, 1) + '\t'
                             + QString::number(qty) + '\t' + text(st, 3) + '\t' + QString::number(rate) + '\t'
                             + QString::number(qty * rate, 'f', 2);
            }
            sqlite3_reset(st);
            read += size_t(shown.size());
        }
        sqlite3_bind_int(estimate, 1, kWork);
        sqlite3_bind_text(estimate, 2, project.constData(), int(project.size()), SQLITE_STATIC);
        sqlite3_bind_int(estimate, 3, kFloor);
        if (sqlite3_step(estimate) == SQLITE_ROW)
            benchmark::DoNotOptimize(text(estimate, 5));
        sqlite3_reset(estimate);
        // Every round must read 5,000 + 1,000 + 300 items and 50 lines, 6,350 rows in all; a
        // shortfall, such as lines dropped by the inner joins, skips the run.
        if (read != size_t(kMaterials + kLabours + kMachines + kLines))
            state.SkipWithError("rows missing");
    }
    // Statements are finalized once, after the last round.
    for (sqlite3_stmt* st : lists)
        sqlite3_finalize(st);
    for (sqlite3_stmt* st : lines)
        sqlite3_finalize(st);
    sqlite3_finalize(estimate);
    state.counters["items"] = kMaterials + kLabours + kMachines;
    state.counters["lines"] = kLines;
}

} // namespace

// The window side and the raw-read side are listed as one pair on the data makeData builds.
static bench::Suite suite("project_ra", makeData, {{"ActivateThroughTheWindow", "RawReadsSortedInMemory"}});

CORVANTIS_BENCHMARK(suite, ActivateThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RawReadsSortedInMemory)->Unit(benchmark::kMillisecond);
