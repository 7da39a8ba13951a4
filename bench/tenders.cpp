// A contractor's rates of a tender of 50 floors × 100 works (works × factor): the
// estimated rates copied to every tendered work, and one floor's 100 rates copied to
// the 49 floors above, each through the contract rates module, against the plainest
// SQL that writes the same rows: one DELETE and one INSERT ... SELECT in a
// transaction, prepared once on the raw handle. Each round replaces the same rows.
// The award of that tender, through the receipts window, to a contractor who quoted
// every other work, with every tendered work measured: against one UPDATE of the
// tender, one INSERT ... SELECT of the zero rows and one UPDATE ... FROM of the measured
// works. Each round starts without the zero rows, removed untimed.
// The contract rates window filled for one floor of 2,000 tendered works (x factor) on
// which 20 contractors quoted (the one shown every work but each tenth): against one
// prepared joined query whose rows write the same four cells of the same grid.
#include "tenders/frmPCRates.h"
#include "tenders/frmPTR.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/base/Numbers.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "support/BenchSession.h"
#include "tenders/ContractRates.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kTenderFloors = 50; // 1 to 50
// Works per floor; the tender has kTenderFloors × kTenderWorks items, and checkRows expects that
// many rows for the owner's contractor.
const int kTenderWorks = 100 * bench::scale();
// Project, tender and contractor; the copy benchmarks rewrite the rates of this contractor only.
const tenders::RateOwner kTenderOwner{QStringLiteral("TOWER"), QStringLiteral("T1"), QStringLiteral("C1")};
// The contractor that the award benchmarks award the tender to.
const QString kTenderAwardee = QStringLiteral("C3");
// The rates window's floor: its own project, floor 1.
const QString kRatesProject = QStringLiteral("BLOCK");
// Works on the rates floor; each tenth lacks the shown contractor's rates, so checkRatesGrid
// expects kRatesWorks / 10 unrated rows.
const int kRatesWorks = 2000 * bench::scale();
constexpr int kRatesContractors = 20;
// One of the contractors K01 to K20 made in makeRatesFloor.
const QString kRatesShown = QStringLiteral("K07");

// Adds the rates window's floor in one transaction. Each work gets a Works row with TypeID 1 to 20
// by i % 20, a Project Works row and a tender item; then every contractor gets a rate for each
// item.
void makeRatesFloor()
{
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {kRatesProject});
    gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, 1)"), {kRatesProject});
    for (int i = 0; i < kRatesWorks; ++i) {
        const int work = 60000 + i;
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, Unit, TypeID) values (?, ?, 'cum', ?)"),
                      {work, QStringLiteral("BRICK WORK IN CEMENT MORTAR 1:%1 ITEM %2").arg(i % 6 + 3).arg(i),
                       i % 20 + 1});
        gConn.execute(QStringLiteral("insert into [Project Works] (ProjectID, SectionID, WorkID, ConfRate) values "
                                     "(?, 1, ?, 100)"),
                      {kRatesProject, work});
        gConn.execute(QStringLiteral("insert into PTItems (ProjectID, TenderID, WorkID, SectionID) values (?, 'T1', ?, 1)"),
                      {kRatesProject, work});
    }
    for (int c = 1; c <= kRatesContractors; ++c) {
        // Two digits with a leading zero, so c = 7 gives K07, the shown contractor.
        const QString contractor = QStringLiteral("K%1").arg(c, 2, 10, QLatin1Char('0'));
        // The shown contractor skips each WorkID divisible by 10; since the ids start at 60000,
        // that is each i divisible by 10, 200 of 2000 works. Other contractors rate every item,
        // and their itemRates differ by c * 0.125.
        gConn.execute(QStringLiteral("insert into PTRates (ProjectID, TenderID, ContractorID, WorkID, SectionID, "
                                     "itemRate, quoterate) select ProjectID, TenderID, ?1, WorkID, SectionID, WorkID % 89 "
                                     "+ ?2, WorkID % 97 + 0.5 from PTItems where ProjectID = ?3 and (?1 <> ?4 or WorkID "
                                     "% 10 <> 0)"),
                      {contractor, c * 0.125, kRatesProject, kRatesShown});
    }
    t.commit();
}

// Builds the tender, then copies the estimated rates once so the owner contractor's rows exist
// before any benchmark, and adds the rates floor last.
void makeTender(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {kTenderOwner.project});
    gConn.execute(QStringLiteral("insert into PTenders (ProjectID, TenderID, TName) values (?, ?, 'Tower')"),
                  {kTenderOwner.project, kTenderOwner.tender});
    for (const QString& c : {kTenderOwner.contractor, QStringLiteral("C2"), kTenderAwardee})
        gConn.execute(QStringLiteral("insert into Contractors (ContractorID, CName) values (?, ?)"), {c, c});
    for (int s = 1; s <= kTenderFloors; ++s) {
        gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, ?)"),
                      {kTenderOwner.project, s});
        // Floor s and work w get ConfRate 100.25 + w + s, so work 3 on floor 2 has 105.25; every
        // work on every floor is a tender item.
        for (int w = 0; w < kTenderWorks; ++w) {
            gConn.execute(QStringLiteral("insert into [Project Works] (ProjectID, SectionID, WorkID, ConfRate, MLRate) "
                                         "values (?, ?, ?, ?, ?)"),
                          {kTenderOwner.project, s, 40000 + w, 100.25 + w + s, 90.125 + w});
            gConn.execute(QStringLiteral("insert into PTItems (ProjectID, TenderID, WorkID, SectionID) values (?, ?, ?, ?)"),
                          {kTenderOwner.project, kTenderOwner.tender, 40000 + w, s});
        }
    }
    // Another contractor's rates beside them, which no round touches.
    gConn.execute(QStringLiteral("insert into PTRates (ProjectID, TenderID, ContractorID, WorkID, SectionID, itemRate, "
                                 "quoterate) select ProjectID, TenderID, 'C2', WorkID, SectionID, 1, 1 from PTItems"));
    // The awardee quoted every other work; every tendered work is measured.
    gConn.execute(QStringLiteral("insert into PTRates (ProjectID, TenderID, ContractorID, WorkID, SectionID, itemRate, "
                                 "quoterate) select ProjectID, TenderID, ?, WorkID, SectionID, WorkID % 97 + 0.125, "
                                 "WorkID % 97 + 0.5 from PTItems where WorkID % 2 = 1"),
                  {kTenderAwardee});
    // One measured row per item with ConfRate 1, which the award sets to the awardee's rates.
    gConn.execute(QStringLiteral("insert into [Project Works1] (ProjectID, SectionID, WorkID, ConfRate) select "
                                 "ProjectID, SectionID, WorkID, 1 from PTItems"));
    t.commit();
    tenders::copyEstimateRates(kTenderOwner, tenders::EstimateRate::Estimated);
    makeRatesFloor();
}

// Counts the owner contractor's rows across every project; the rates floor has none of them.
long long contractorRows()
{
    return gConn.scalar(QStringLiteral("select count(*) from PTRates where ContractorID = ?"), {kTenderOwner.contractor})
        .toLongLong();
}

// Both copy paths must leave one row per tendered item.
void checkRows(benchmark::State& state)
{
    if (contractorRows() != kTenderFloors * kTenderWorks)
        state.SkipWithError("wrong rows");
}

// Prepared as persistent, since it runs every round. Project, tender and contractor are bound to
// ?1 to ?3 as SQLITE_TRANSIENT copies, because the QByteArrays die at return. Bindings survive
// sqlite3_reset, so every round reuses them.
sqlite3_stmt* preparePlain(const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(gConn.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(gConn.handle()));
    const QByteArray p = kTenderOwner.project.toUtf8(), t = kTenderOwner.tender.toUtf8(),
                     c = kTenderOwner.contractor.toUtf8();
    sqlite3_bind_text(s, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 3, c.constData(), int(c.size()), SQLITE_TRANSIENT);
    return s;
}

// The plain side: its statements prepared once, then each round runs them in one
// transaction.
void measurePlain(benchmark::State& state, std::initializer_list<const char*> sqls)
{
    std::vector<sqlite3_stmt*> steps;
    for (const char* sql : sqls)
        steps.push_back(preparePlain(sql));
    sqlite3* db = gConn.handle();
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (sqlite3_stmt* s : steps) {
            if (sqlite3_step(s) != SQLITE_DONE) {
                // The round's changes go, so the next benchmark starts from the same rows.
                const std::string error = sqlite3_errmsg(db);
                sqlite3_reset(s);
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                for (sqlite3_stmt* t : steps)
                    sqlite3_finalize(t);
                throw std::runtime_error(error);
            }
            // Each statement is reset after its step so the next round can run it again.
            sqlite3_reset(s);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt* s : steps)
        sqlite3_finalize(s);
    checkRows(state);
}

void CopyEstimatedRatesThroughTheModule(benchmark::State& state)
{
    // Each round replaces the same rows the setup wrote.
    for (auto _ : state)
        tenders::copyEstimateRates(kTenderOwner, tenders::EstimateRate::Estimated);
    checkRows(state);
    state.counters["rows"] = double(contractorRows());
}

void CopyEstimatedRatesPlainSql(benchmark::State& state)
{
    // Deletes the contractor's rows on every floor, then writes one row per item that has a
    // Project Works row, with its ConfRate as both itemRate and quoterate.
    measurePlain(state, {"delete from PTRates where ProjectID = ?1 and TenderID = ?2 and ContractorID = ?3",
                         "insert into PTRates (ProjectID, TenderID, ContractorID, WorkID, SectionID, itemRate, "
                         "quoterate) select ?1, ?2, ?3, A.WorkID, A.SectionID, B.ConfRate, B.ConfRate from PTItems A "
                         "join [Project Works] B on A.ProjectID = B.ProjectID and A.SectionID = B.SectionID and "
                         "A.WorkID = B.WorkID where A.ProjectID = ?1 and A.TenderID = ?2"});
}

// Floor 1's rates as the contract-rates grid shows them.
std::vector<tenders::WorkRates> floorOneRates()
{
    std::vector<tenders::WorkRates> rows;
    db::Recordset rs;
    // Ordered by WorkID; each row becomes a WorkRates in the order WorkID, quoterate, itemRate.
    rs.open(QStringLiteral("select WorkID, quoterate, itemRate from PTRates where ProjectID = ? and TenderID = ? and "
                           "ContractorID = ? and SectionID = 1 order by WorkID"),
            {kTenderOwner.project, kTenderOwner.tender, kTenderOwner.contractor}, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({long(rs.field(0).toLongLong()), rs.field(1).toDouble(), rs.field(2).toDouble()});
    return rows;
}

void CopyToFollowingFloorsThroughTheModule(benchmark::State& state)
{
    // Floor 1's rows are read once, outside the timing, and the same rows are passed each round;
    // the counter counts the 49 floors above floor 1.
    const std::vector<tenders::WorkRates> rows = floorOneRates();
    if (int(rows.size()) != kTenderWorks)
        state.SkipWithError("floor 1 has not every work");
    for (auto _ : state)
        tenders::copyToFollowingFloors(kTenderOwner, 1, rows);
    checkRows(state);
    state.counters["rows"] = double((kTenderFloors - 1) * kTenderWorks);
}

// The same rows: floor 1's stored rates are the grid's.
void CopyToFollowingFloorsPlainSql(benchmark::State& state)
{
    // Deletes the floors above 1, then writes floor 1's rates of the same work for each item there
    // that has a Project Works row. The rate of work 40003 on floor 1 goes to 40003 on floors 2 to
    // 50, 49 rows. The total stays one row per item, which checkRows checks.
    measurePlain(state, {"delete from PTRates where ProjectID = ?1 and TenderID = ?2 and ContractorID = ?3 and "
                         "SectionID > 1",
                         "insert into PTRates (ProjectID, TenderID, ContractorID, WorkID, SectionID, itemRate, "
                         "quoterate) select ?1, ?2, ?3, A.WorkID, A.SectionID, R.itemRate, R.quoterate from PTRates R "
                         "join PTItems A on A.ProjectID = R.ProjectID and A.TenderID = R.TenderID and A.WorkID = "
                         "R.WorkID and A.SectionID > 1 join [Project Works] B on A.ProjectID = B.ProjectID and "
                         "A.SectionID = B.SectionID and A.WorkID = B.WorkID where R.ProjectID = ?1 and R.TenderID = ?2 "
                         "and R.ContractorID = ?3 and R.SectionID = 1"});
}

// The zero rows the award added go, untimed, so every round adds them again.
void removeAwardRows(benchmark::State& state)
{
    state.PauseTiming();
    // Only rows with both rates zero go; the awardee's quoted rows have a nonzero quoterate and
    // stay.
    gConn.execute(QStringLiteral("delete from PTRates where ContractorID = ? and quoterate = 0 and itemRate = 0"),
                  {kTenderAwardee});
    state.ResumeTiming();
}

void checkAward(benchmark::State& state)
{
    // After the award, the awardee must hold a row for every item, quoted or zero, and own every
    // measured row.
    const long long rows =
        gConn.scalar(QStringLiteral("select count(*) from PTRates where ContractorID = ?"), {kTenderAwardee}).toLongLong();
    const long long measured =
        gConn.scalar(QStringLiteral("select count(*) from [Project Works1] where ContractorID = ?"), {kTenderAwardee})
            .toLongLong();
    if (rows != kTenderFloors * kTenderWorks || measured != kTenderFloors * kTenderWorks)
        state.SkipWithError("the award did not reach every work");
    state.counters["rows"] = double(rows);
}

void AwardThroughTheWindow(benchmark::State& state)
{
    // The receipts window's fields are set once. Each round first removes the zero rows, then
    // presses OK and requires the message to be exactly Saved.. .
    auto& f = ui::form<frmPTR>();
    f.cmbProjectID.setText(kTenderOwner.project);
    f.cmbTenderID.setText(kTenderOwner.tender);
    f.cmbCntID.setText(kTenderAwardee);
    f.DTPwo.setValue(QDate(2026, 3, 1));
    for (auto _ : state) {
        removeAwardRows(state);
        // The message is cleared first, so a save that shows nothing is not taken for the previous
        // round's.
        bench::quiet->last.clear();
        f.cmdOK_Click();
        if (bench::quiet->last != QLatin1String("Saved.."))
            state.SkipWithError("the award was not saved");
    }
    f.Unload();
    // The window is unloaded before the rows are checked.
    checkAward(state);
}

void AwardPlainSql(benchmark::State& state)
{
    // The award in three statements, prepared once with the awardee as ?3: the tender row, the
    // zero rows and the measured works.
    sqlite3* db = gConn.handle();
    std::vector<sqlite3_stmt*> steps;
    // The zero rows go only to items without an awardee row, here the even works. UPDATE ... FROM
    // then gives each measured row matching an awardee row the awardee and its itemRate, zero for
    // the added rows.
    for (const char* sql :
         {"update PTenders set ContractorID = ?3, woDate = '2026-03-01 00:00:00' where ProjectID = ?1 and TenderID = ?2",
          "insert into PTRates (ProjectID, TenderID, ContractorID, WorkID, SectionID, itemRate, quoterate) select ?1, "
          "?2, ?3, A.WorkID, A.SectionID, 0, 0 from PTItems A where A.ProjectID = ?1 and A.TenderID = ?2 and not "
          "exists (select 1 from PTRates R where R.ProjectID = ?1 and R.TenderID = ?2 and R.ContractorID = ?3 and "
          "R.SectionID = A.SectionID and R.WorkID = A.WorkID)",
          "update [Project Works1] set ContractorID = R.ContractorID, ConfRate = R.itemRate from PTRates R where "
          "R.ProjectID = ?1 and R.TenderID = ?2 and R.ContractorID = ?3 and [Project Works1].ProjectID = R.ProjectID "
          "and [Project Works1].SectionID = R.SectionID and [Project Works1].WorkID = R.WorkID"}) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        const QByteArray p = kTenderOwner.project.toUtf8(), t = kTenderOwner.tender.toUtf8(),
                         c = kTenderAwardee.toUtf8();
        sqlite3_bind_text(s, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, c.constData(), int(c.size()), SQLITE_TRANSIENT);
        steps.push_back(s);
    }
    for (auto _ : state) {
        removeAwardRows(state);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (sqlite3_stmt* s : steps) {
            // The result is kept before the reset, which makes the statement ready for the next
            // round.
            const int rc = sqlite3_step(s);
            sqlite3_reset(s);
            if (rc != SQLITE_DONE) {
                state.SkipWithError(sqlite3_errmsg(db));
                break;
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt* s : steps)
        sqlite3_finalize(s);
    checkAward(state);
}

// ---- the contract rates window --------------------------------------------------------------

// The window opened from the receipts window on the rates floor, the contractor shown.
frmPCRates& ratesWindow()
{
    // The receipts window is set to the rates project and tender and made gCaller before the rates
    // window is fetched; the section and shown contractor are then set on the rates window.
    auto& receipts = ui::form<frmPTR>();
    receipts.cmbProjectID.setText(kRatesProject);
    receipts.cmbTenderID.setText(QStringLiteral("T1"));
    gCaller = &receipts;
    auto& f = ui::form<frmPCRates>();
    f.cmbSectionID.setText(QStringLiteral("1"));
    f.cmbCntID.setText(kRatesShown);
    return f;
}

// Counts rows with a work id in column 0 and, among them, rows with both rate cells empty. At
// scale 1 these must be 2000 and 200, and the grid's last row must be empty.
void checkRatesGrid(benchmark::State& state, const ui::FlexGrid& g)
{
    // Every work listed; each tenth without the contractor's rates.
    int rows = 0, unrated = 0;
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 0).isEmpty())
            continue;
        ++rows;
        unrated += g.TextMatrix(r, 2).isEmpty() && g.TextMatrix(r, 3).isEmpty();
    }
    if (rows != kRatesWorks || unrated != kRatesWorks / 10 || !g.TextMatrix(g.Rows() - 1, 0).isEmpty())
        state.SkipWithError("another grid");
    state.counters["rows"] = rows;
}

void ContractRatesFillThroughTheWindow(benchmark::State& state)
{
    // The same window and grid serve every round; each round refills them through grdFill.
    frmPCRates& f = ratesWindow();
    for (auto _ : state)
        f.grdFill();
    checkRatesGrid(state, f.grd);
    f.Unload();
}

// The plain side: one prepared joined query, its rows written into the same grid's
// cells, the grid sized once for them and its empty last row.
void ContractRatesFillPlain(benchmark::State& state)
{
    frmPCRates& f = ratesWindow();
    ui::FlexGrid& g = f.grd;
    sqlite3* db = gConn.handle();
    sqlite3_stmt* st = nullptr;
    // The left join keeps works the shown contractor did not rate, with null rates. The inner
    // joins keep only items with a Works row and a Project Works row, ordered by type, then work.
    if (sqlite3_prepare_v3(db,
                           "select I.WorkID, W.WorkName, W.Unit, R.quoterate, R.itemRate from PTItems I join Works W "
                           "on W.WorkID = I.WorkID join [Project Works] C on C.ProjectID = I.ProjectID and "
                           "C.SectionID = I.SectionID and C.WorkID = I.WorkID left join PTRates R on R.ProjectID = "
                           "I.ProjectID and R.TenderID = I.TenderID and R.SectionID = I.SectionID and R.WorkID = "
                           "I.WorkID and R.ContractorID = ?4 where I.ProjectID = ?1 and I.TenderID = ?2 and "
                           "I.SectionID = ?3 order by W.TypeID, W.WorkID",
                           -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    const QByteArray p = kRatesProject.toUtf8(), c = kRatesShown.toUtf8();
    // Bound once outside the loop; the bindings survive each sqlite3_reset.
    sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, "T1", 2, SQLITE_STATIC);
    sqlite3_bind_int(st, 3, 1);
    sqlite3_bind_text(st, 4, c.constData(), int(c.size()), SQLITE_TRANSIENT);
    // sqlite3_column_text is called before sqlite3_column_bytes, so the byte count is that of the
    // UTF-8 text.
    const auto text = [st](int col) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                 sqlite3_column_bytes(st, col));
    };
    // A null rate becomes an empty cell, which checkRatesGrid counts as unrated.
    const auto rate = [st](int col) {
        return sqlite3_column_type(st, col) == SQLITE_NULL ? QString() : base::numText(sqlite3_column_double(st, col));
    };
    struct Row {
        QString cells[4];
    };
    std::vector<Row> rows;
    for (auto _ : state) {
        rows.clear();
        // The cells are the work id, the name in proper case followed by " /" and the unit, the
        // quote rate and the item rate.
        while (sqlite3_step(st) == SQLITE_ROW)
            rows.push_back({{QString::number(sqlite3_column_int64(st, 0)),
                             base::properCase(text(1)) + QStringLiteral(" /") + text(2), rate(3), rate(4)}});
        sqlite3_reset(st);
        // Redraw is off while the cells are written.
        g.setRedraw(false);
        // The grid is cut to its header row before it is grown. Row 0 is the header, rows 1 to n
        // hold the works, and row n + 1 is the empty last row the check requires.
        g.setRows(1);
        g.setRows(int(rows.size()) + 2);
        for (int r = 0; r < int(rows.size()); ++r)
            for (int col = 0; col < 4; ++col)
                g.setTextMatrix(r + 1, col, rows[size_t(r)].cells[col]);
        g.setRedraw(true);
    }
    sqlite3_finalize(st);
    checkRatesGrid(state, g);
    f.Unload();
}

} // namespace

static bench::Suite suite("tenders", makeTender,
                          {{"CopyEstimatedRatesThroughTheModule", "CopyEstimatedRatesPlainSql"},
                           {"CopyToFollowingFloorsThroughTheModule", "CopyToFollowingFloorsPlainSql"},
                           {"AwardThroughTheWindow", "AwardPlainSql"},
                           {"ContractRatesFillThroughTheWindow", "ContractRatesFillPlain"}});

CORVANTIS_BENCHMARK(suite, CopyEstimatedRatesThroughTheModule)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, CopyEstimatedRatesPlainSql)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, CopyToFollowingFloorsThroughTheModule)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, CopyToFollowingFloorsPlainSql)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, AwardThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, AwardPlainSql)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, ContractRatesFillThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, ContractRatesFillPlain)->Unit(benchmark::kMillisecond);
