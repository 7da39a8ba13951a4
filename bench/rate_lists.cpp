// The contract rate list on 5,000 works and 20 contractors, each quoting for every
// work (100,000 rate rows). Choosing a contractor in the window (clearing the grid,
// one query, 5,000 row texts into the grid) against a raw prepared query building the
// same row texts into a list; saving all 5,000 rows through the window (grid read,
// delete and re-add in one transaction, message) against a raw delete and prepared
// insert loop in one transaction.
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "masters/frmCRates.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <sqlite3.h>

#include <vector>

namespace {

// The count of works is 5,000 multiplied by bench::scale(). The row checks below compare grid and
// list sizes against this value, so they follow the scale.
const int kWorks = 5000 * bench::scale();
constexpr int kContractors = 20;
// Each work's TypeID is (1 + w % kTypes) * 100, so every type from 100 to 2500 gets works.
constexpr int kTypes = 25;

// Pads the number to at least two digits, so contractor(3) gives "C03" and contractor(17) gives
// "C17".
QString contractor(int i)
{
    return QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
}

// Builds the data file inside one transaction, which ends in the commit below: one category, the
// work types, the works, then every contractor's rate for every work (20 * kWorks rates).
void makeData(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into [WCats] (CatID, CatName) values (100, 'CIVIL WORKS')"));
    for (int ty = 1; ty <= kTypes; ++ty)
        gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName, CatID) values (?, ?, 100)"),
                      {ty * 100, QStringLiteral("TYPE %1").arg(ty)});
    // Names are scrambled against WorkID: w = 1 gives KIND 7919 and w = 2 gives KIND 15838. The
    // order by WorkName therefore does not follow insertion order. Because 7919 shares no factor
    // with 100000, names stay distinct for up to 100,000 works.
    for (int w = 1; w <= kWorks; ++w)
        gConn.execute(QStringLiteral("insert into [Works] (WorkID, WorkName, WorkDescription, Unit, Measurement, "
                                     "TypeID) values (?, ?, ?, ?, ?, ?)"),
                      {w, QStringLiteral("EARTH WORK IN EXCAVATION OF KIND %1").arg((w * 7919) % 100000), "a work",
                       "Cu.M", "LBH", (1 + w % kTypes) * 100});
    for (int c = 1; c <= kContractors; ++c) {
        gConn.execute(QStringLiteral("insert into [Contractors] (ContractorID, CName) values (?, ?)"),
                      {contractor(c), QStringLiteral("CONTRACTOR NUMBER %1").arg(c)});
        // ItemRate is 100 + w * 0.25 + c, and LRate is 12.5 * c except when w is a multiple of 3.
        // For c = 3 and w = 4 that gives 104.0 and 37.5; for w = 3 the labour rate is 0.0.
        for (int w = 1; w <= kWorks; ++w)
            gConn.execute(QStringLiteral("insert into [CRates] (ContractorID, WorkID, ItemRate, LRate) "
                                         "values (?, ?, ?, ?)"),
                          {contractor(c), w, 100.0 + w * 0.25 + c, w % 3 ? 12.5 * c : 0.0});
    }
    t.commit();
}

QString columnText(sqlite3_stmt* s, int i)
{
    // Passes the byte count from sqlite3_column_bytes, so the text length does not depend on
    // finding a terminator.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

QString figure(sqlite3_stmt* s, int i)
{
    // A NULL column, such as a work with no rate for the chosen contractor, gives an empty cell
    // instead of a zero.
    return sqlite3_column_type(s, i) == SQLITE_NULL ? QString() : base::numText(sqlite3_column_double(s, i));
}

// The contractors chosen in turn, so that each fill reads another one's rows.
const int kChosen[] = {3, 17};

void ChooseContractorInWindow(benchmark::State& state)
{
    auto& f = ui::form<frmCRates>();
    int round = 0;
    // ++round % 2 alternates the choice: round 1 picks index 1 ("C17") and round 2 picks index 0
    // ("C03"). Each selection therefore differs from the one before.
    for (auto _ : state)
        f.cmbCntID.setListIndex(f.cmbCntID.findExact(contractor(kChosen[++round % 2])));
    // Only the last fill is checked: the grid must hold two rows more than there are works.
    if (f.grd.Rows() != kWorks + 2)
        state.SkipWithError("wrong row count");
    state.counters["rows"] = kWorks;
    f.Unload();
}

void RawQueryBuildingTheRowTexts(benchmark::State& state)
{
    sqlite3* db = gConn.handle();
    sqlite3_stmt* s = nullptr;
    // The query is prepared once and rebound on every iteration. The left join takes each work's
    // lowest-rowid rate for contractor ?1, so every work yields exactly one row, with NULL rates
    // when it has none.
    sqlite3_prepare_v2(db,
                       "select I.WorkID, I.WorkName, I.Unit, R.ItemRate, R.LRate from Works I left join CRates R "
                       "on R.rowid = (select min(S.rowid) from CRates S where S.ContractorID = ?1 and "
                       "S.WorkID = I.WorkID) order by I.WorkName, I.WorkID",
                       -1, &s, nullptr);
    int round = 0;
    const QChar tab = QLatin1Char('\t');
    for (auto _ : state) {
        // The UTF-8 bytes live through this iteration's steps, which read the SQLITE_STATIC
        // binding.
        const QByteArray party = contractor(kChosen[++round % 2]).toUtf8();
        sqlite3_bind_text(s, 1, party.constData(), int(party.size()), SQLITE_STATIC);
        QStringList rows;
        while (sqlite3_step(s) == SQLITE_ROW)
            rows << QString::number(sqlite3_column_int64(s, 0)) + tab + base::properCase(columnText(s, 1))
                    + QStringLiteral(" /") + columnText(s, 2) + tab + figure(s, 3) + tab + figure(s, 4);
        // The reset rewinds the statement so the next iteration starts from the first row again.
        sqlite3_reset(s);
        if (rows.size() != kWorks)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(s);
    state.counters["rows"] = kWorks;
}

void SaveAllRowsThroughTheWindow(benchmark::State& state)
{
    auto& f = ui::form<frmCRates>();
    // Selects C05 once, outside the timed loop, so every press saves the same kWorks grid rows.
    f.cmbCntID.setListIndex(f.cmbCntID.findExact(contractor(5)));
    for (auto _ : state) {
        // The message is cleared first, so a "Saved.." left over from an earlier press cannot pass
        // the check.
        bench::quiet->last.clear();
        f.cmdOK.press();
        if (bench::quiet->last != QLatin1String("Saved.."))
            state.SkipWithError("the save failed");
    }
    if (f.grd.Rows() != kWorks + 2)
        state.SkipWithError("wrong row count");
    state.counters["rows"] = kWorks;
    f.Unload();
}

// Rewrites C06 with the values makeData gave it. The item rate is 100 + w * 0.25 + 6 and the
// labour rate is 12.5 * 6 = 75.0, or 0.0 when w is a multiple of 3. For w = 4 that gives 107.0 and
// 75.0.
void RawDeleteAndInsertLoop(benchmark::State& state)
{
    struct Line {
        long long work;
        double item, labour;
    };
    std::vector<Line> lines;
    for (int w = 1; w <= kWorks; ++w)
        lines.push_back({w, 100.0 + w * 0.25 + 6, w % 3 ? 75.0 : 0.0});
    sqlite3* db = gConn.handle();
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "delete from CRates where ContractorID = ?", -1, &del, nullptr);
    sqlite3_prepare_v2(db, "insert into CRates (ContractorID, WorkID, ItemRate, LRate) values (?, ?, ?, ?)", -1,
                       &ins, nullptr);
    const QByteArray party = contractor(6).toUtf8();
    for (auto _ : state) {
        // The delete and all the inserts of one iteration share a single transaction.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_text(del, 1, party.constData(), int(party.size()), SQLITE_STATIC);
        // The delete removes all of C06's rows, so after the inserts the contractor holds exactly
        // this iteration's kWorks rows.
        sqlite3_step(del);
        sqlite3_reset(del);
        for (const Line& l : lines) {
            sqlite3_bind_text(ins, 1, party.constData(), int(party.size()), SQLITE_STATIC);
            sqlite3_bind_int64(ins, 2, l.work);
            sqlite3_bind_double(ins, 3, l.item);
            sqlite3_bind_double(ins, 4, l.labour);
            if (sqlite3_step(ins) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            sqlite3_reset(ins);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(del);
    sqlite3_finalize(ins);
    state.counters["rows"] = kWorks;
}

} // namespace

// Groups the benchmarks into two pairs, window path beside raw path. makeData is passed as the
// function that fills the data file.
static bench::Suite suite("rate_lists", makeData,
                          {{"ChooseContractorInWindow", "RawQueryBuildingTheRowTexts"},
                           {"SaveAllRowsThroughTheWindow", "RawDeleteAndInsertLoop"}});

CORVANTIS_BENCHMARK(suite, ChooseContractorInWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RawQueryBuildingTheRowTexts)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SaveAllRowsThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RawDeleteAndInsertLoop)->Unit(benchmark::kMillisecond);
