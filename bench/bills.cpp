// The contract bill of a floor of 2,000 works measured for the order's contractor,
// each billed in 200 earlier bills: the form's list (works, estimate and earlier bills
// in one query) against one prepared query of the same rows made into the same cells;
// and saving a 2,000-line bill through its save dialog against the same numbering,
// earlier sums, measured and earlier billed quantities read again, and prepared
// INSERTs in one transaction.
#include "accounts/frmCB.h"
#include "accounts/frmCBPaymentInfo.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "support/BenchSession.h"
#include "support/DataFiles.h"
#include "support/RawSqlite.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <array>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace {

using bench::bindText;
using bench::check;
using bench::plainNumber;

// Scaled by bench::scale() while kEarlierBills is not, so seeding writes kEarlierBills ×
// kBilledWorks bill lines: 400,000 at scale 1, with every work appearing once in each earlier
// bill.
const int kBilledWorks = 2000 * bench::scale();
constexpr int kEarlierBills = 200;
// The apostrophe in the project name means it can reach SQL only as a bound or escaped value;
// pasted raw into a literal, it would end the string early.
const QString kBillProject = QStringLiteral("TOWER'S BLOCK A");
constexpr int kBillFloor = 3;
const QString kBillTender = QStringLiteral("WO-1");
const QString kBillContractor = QStringLiteral("C1");

// Seeds one project, floor and tender for contractor C1, 20 work types under 4 categories,
// kBilledWorks works each tendered and measured for C1, and kEarlierBills earlier bills covering
// every work, all inside one transaction committed at the end.
void makeBillData(const QString& path)
{
    bench::newDataFile(path);
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {kBillProject});
    gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, ?)"),
                  {kBillProject, kBillFloor});
    // A second contractor, C2, is added with no tender and no measured works, so only rows
    // filtered to C1 reach the bill.
    gConn.execute(QStringLiteral("insert into Contractors (ContractorID, CName) values (?, 'First'), ('C2', 'Second')"),
                  {kBillContractor});
    gConn.execute(QStringLiteral("insert into PTenders (ProjectID, TenderID, ContractorID) values (?, ?, ?)"),
                  {kBillProject, kBillTender, kBillContractor});
    // Type IDs are c * 10 + k, giving 10 to 14, 20 to 24, 30 to 34 and 40 to 44.
    for (int c = 1; c <= 4; ++c) {
        gConn.execute(QStringLiteral("insert into WCats (CatID, CatName) values (?, ?)"),
                      {c, QStringLiteral("CAT %1").arg(c)});
        for (int k = 0; k < 5; ++k)
            gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName, CatID) values (?, ?, ?)"),
                          {c * 10 + k, QStringLiteral("TYPE %1").arg(c * 10 + k), c});
    }
    for (int w = 0; w < kBilledWorks; ++w) {
        const int work = 100001 + w;
        // Always one of the seeded types: w = 7 gives (7 % 4 + 1) * 10 + 7 % 5 = 40 + 2 = 42.
        const int type = (w % 4 + 1) * 10 + w % 5;
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, TypeID, Unit) values (?, ?, ?, 'CUM')"),
                      {work, QStringLiteral("WORK %1").arg(work), type});
        gConn.execute(QStringLiteral("insert into PTItems (ProjectID, TenderID, WorkID, SectionID) values (?, ?, ?, ?)"),
                      {kBillProject, kBillTender, work, kBillFloor});
        // Measured quantity is 1000 + w % 97 and rate is 10.25 + w % 31; for w = 0 that is 1000 at
        // 10.25.
        gConn.execute(QStringLiteral("insert into [Project Works1] (ProjectID, SectionID, WorkID, SlNo, ContractorID, "
                                     "Quantity, ConfRate) values (?, ?, ?, ?, ?, ?, ?)"),
                      {kBillProject, kBillFloor, work, w + 1, kBillContractor, 1000.0 + w % 97, 10.25 + w % 31});
        // Works whose w divides by 3 get no [Project Works] row, so the list's left join finds
        // none and the coalesce shows 0 for them.
        if (w % 3 != 0)
            gConn.execute(QStringLiteral("insert into [Project Works] (ProjectID, SectionID, WorkID, Quantity) "
                                         "values (?, ?, ?, ?)"),
                          {kBillProject, kBillFloor, work, 1200.0 + w % 7});
    }
    for (int b = 1; b <= kEarlierBills; ++b) {
        gConn.execute(QStringLiteral("insert into CB (CBID, billno, ProjectID, SectionID, ContractorID, TenderID, Tot, "
                                     "Net) values (?, ?, ?, ?, ?, ?, 100, 90)"),
                      {b, QString::number(b), kBillProject, kBillFloor, kBillContractor, kBillTender});
        // Each earlier line bills 1.25 + (b + w) % 3. For w = 0 over b = 1 to 200, 67 bills add 1,
        // 67 add 2 and 66 add 0, so that work has 250 + 201 = 451 billed before.
        for (int w = 0; w < kBilledWorks; ++w)
            gConn.execute(QStringLiteral("insert into [CB Details] (ProjectID, TenderID, CBID, SlNo, WorkID, Quantity, "
                                         "Rate) values (?, ?, ?, ?, ?, ?, ?)"),
                          {kBillProject, kBillTender, b, w + 1, 100001 + w, 1.25 + (b + w) % 3, 10.25 + w % 31});
    }
    t.commit();
}

// Opens the contract bill window on the seeded project, floor and tender. The section and tender
// lists are filled for the project set just above, and only then are the floor and tender picked,
// so callers get the window already showing every work.
frmCB& billShown()
{
    auto& f = ui::form<frmCB>();
    f.cmbProjectID.setText(kBillProject);
    f.sectFill();
    f.tndFill();
    f.cmbSectionID.setText(QString::number(kBillFloor));
    f.cmbTenderID.setText(kBillTender); // fills the list
    return f;
}

// Times only grdFill rebuilding the list the window already shows; afterwards the grid must hold
// kBilledWorks + 2 rows, or the run is marked failed.
void GrdFillThroughTheWindow(benchmark::State& state)
{
    frmCB& f = billShown();
    for (auto _ : state)
        f.grdFill();
    if (f.grd.Rows() != kBilledWorks + 2)
        state.SkipWithError("the works were not listed");
    state.counters["rows"] = kBilledWorks;
}

void OnePreparedQuery(benchmark::State& state)
{
    sqlite3* db = gConn.handle();
    sqlite3_stmt* st = nullptr;
    // Numbered parameters let ?1, ?2 and ?4 serve both the outer filter and the earlier-bills
    // subquery, which sums each work's quantity and quantity × rate over that project, floor and
    // contractor's bills; rows come in category, type and work order.
    check(sqlite3_prepare_v2(
              db,
              "select a.WorkID, b.WorkName, b.Unit, coalesce(q.Quantity, 0), a.Quantity, p.Qty, p.Amt, a.ConfRate "
              "from [Project Works1] a join Works b on b.WorkID = a.WorkID join [Work Types] c on c.TypeID = b.TypeID "
              "join WCats d on d.CatID = c.CatID join PTItems e on e.ProjectID = a.ProjectID and e.SectionID = "
              "a.SectionID and e.WorkID = a.WorkID left join [Project Works] q on q.ProjectID = a.ProjectID and "
              "q.SectionID = a.SectionID and q.WorkID = a.WorkID left join (select l.WorkID, sum(l.Quantity) as Qty, "
              "sum(l.Quantity * l.Rate) as Amt from CB h join [CB Details] l on l.ProjectID = h.ProjectID and l.CBID = "
              "h.CBID where h.ProjectID = ?1 and h.SectionID = ?2 and h.ContractorID = ?4 group by l.WorkID) p on "
              "p.WorkID = a.WorkID where a.ProjectID = ?1 and a.SectionID = ?2 and e.TenderID = ?3 and a.ContractorID "
              "= ?4 order by c.CatID, b.TypeID, b.WorkID",
              -1, &st, nullptr),
          db);
    const QByteArray project = kBillProject.toUtf8(), tender = kBillTender.toUtf8(),
                     contractor = kBillContractor.toUtf8();
    std::vector<std::array<QString, 11>> rows;
    // Each round rebinds the four parameters, reads every row into fresh cells and resets the
    // statement, so the next round starts again from its first row.
    for (auto _ : state) {
        rows.clear();
        bindText(st, 1, project);
        sqlite3_bind_int(st, 2, kBillFloor);
        bindText(st, 3, tender);
        bindText(st, 4, contractor);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Column 5 is NULL for a work never billed; sqlite3_column_double reads NULL as 0.0,
            // so the balance is then the whole measured quantity.
            const double measured = sqlite3_column_double(st, 4), before = sqlite3_column_double(st, 5);
            std::array<QString, 11>& r = rows.emplace_back();
            r[0] = QString::number(sqlite3_column_int64(st, 0));
            r[1] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            r[2] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            r[3] = plainNumber(sqlite3_column_double(st, 3));
            r[4] = plainNumber(measured);
            r[5] = plainNumber(before);
            // The balance still open: for w = 0, 1000 measured less 451 billed before gives 549.
            r[6] = plainNumber(base::Round(measured - before, 2));
            r[8] = plainNumber(sqlite3_column_double(st, 7));
            // Cell 9 holds the earlier amount, the sum of quantity × rate, rounded to two places.
            r[9] = plainNumber(base::Round(sqlite3_column_double(st, 6), 2));
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // Every seeded work is on kBillFloor, tendered and measured for C1, so the count must equal
    // kBilledWorks.
    if (int(rows.size()) != kBilledWorks)
        state.SkipWithError("the works were not read");
    state.counters["rows"] = kBilledWorks;
}

// The form with every balance billed and its save dialog showing the bill.
frmCBPaymentInfo& billReady()
{
    frmCB& f = billShown();
    f.mnuShipAll_Click();
    auto& d = ui::form<frmCBPaymentInfo>();
    d.cmbProjectID.setCaption(kBillProject);
    d.cmbTenderID.setCaption(kBillTender);
    d.Form_Activate();
    return d;
}

// Deletes every bill header numbered above the seeded 200, so max(CBID) + 1 is 201 again. Only CB
// rows are deleted; the earlier-bill sums join [CB Details] to a CB header, so lines left without
// a header add nothing to them.
void dropNewestBill()
{
    gConn.execute(QStringLiteral("delete from CB where ProjectID = ? and CBID > ?"), {kBillProject, kEarlierBills});
}

// Only cmdOK_Click is timed. Rebuilding the window and dialog, checking the message, dropping the
// new bill and unloading the dialog all run with timing paused, so each round saves the same
// 2,000-line bill from the same starting data.
void SaveThroughTheDialog(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        frmCBPaymentInfo& d = billReady();
        // Cleared first, so that a 'Saved..' left by an earlier round cannot pass the check below.
        bench::quiet->last.clear();
        state.ResumeTiming();
        d.cmdOK_Click();
        state.PauseTiming();
        if (bench::quiet->last != QLatin1String("Saved.."))
            state.SkipWithError(bench::quiet->last.toStdString().c_str());
        dropNewestBill();
        d.Unload();
        state.ResumeTiming();
    }
    state.counters["lines"] = kBilledWorks;
}

// Replays the save in raw SQLite: the next number, the earlier totals, the new header, a fresh
// read of measured and billed quantities, and one line per work, all in a single transaction per
// round.
void PreparedInsertsInOneTransaction(benchmark::State& state)
{
    // the same quantities and rates, taken from the same grid as the save binds them
    billReady();
    frmCB& f = *ui::existing<frmCB>();
    struct Line {
        long long work;
        double quantity, rate;
    };
    std::vector<Line> lines;
    double total = 0;
    for (int r = 1; r < f.grd.Rows(); ++r) {
        // Rows with an empty first cell carry no work and are skipped; column 0 gives the work, 7
        // the quantity and 8 the rate, and the amounts in column 10 sum to the bill total.
        if (f.grd.TextMatrix(r, 0).isEmpty())
            continue;
        lines.push_back({f.grd.TextMatrix(r, 0).toLongLong(), f.grd.TextMatrix(r, 7).toDouble(),
                         f.grd.TextMatrix(r, 8).toDouble()});
        total += f.grd.TextMatrix(r, 10).toDouble();
    }
    // The dialog is needed only for billReady's setup; the window stays loaded because each round
    // reloads its list.
    ui::existing<frmCBPaymentInfo>()->Unload();
    sqlite3* db = gConn.handle();
    sqlite3_stmt *next = nullptr, *sums = nullptr, *measured = nullptr, *header = nullptr, *line = nullptr;
    // max(CBID) is NULL when the project has no bill, and the round then turns that into bill
    // number 1.
    check(sqlite3_prepare_v2(db, "select max(CBID) + 1 from CB where ProjectID = ?", -1, &next, nullptr), db);
    check(sqlite3_prepare_v2(db,
                             "select sum(Tot), sum(DED), sum(Tax), sum(RT), sum(Net), sum(Ad), sum(SUR), "
                             "sum(Advance), sum(WC) from CB where ProjectID = ? and SectionID = ? and ContractorID = ?",
                             -1, &sums, nullptr),
          db);
    // Tot and Net both take the bill total (parameters 9 and 10). DED, Tax, RT and the other
    // charges are written as 0, with rem empty, and parameters 11 to 19 carry the nine
    // earlier-bill sums into TotPre to WCPre, in the order the sums query returns them.
    check(sqlite3_prepare_v2(db,
                             "insert into CB (CBID, billno, login, ProjectID, SectionID, ContractorID, TenderID, "
                             "CBDate, Tot, DED, Tax, RT, Net, Ad, SUR, Advance, WC, TDSper, SURper, WCper, rem, "
                             "TotPre, DEDPre, TaxPre, RTPre, NetPre, AdPre, SURPre, AdvancePre, WCPre) values (?, ?, "
                             "?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, 0, 0, 0, 0, 0, 0, 0, '', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             -1, &header, nullptr),
          db);
    // The save reads the measured and earlier billed quantities again inside its
    // transaction, so that a bill saved meanwhile counts.
    check(sqlite3_prepare_v2(db,
                             "select a.WorkID, a.Quantity, p.Qty, p.Amt from [Project Works1] a left join (select "
                             "l.WorkID, sum(l.Quantity) as Qty, sum(l.Quantity * l.Rate) as Amt from CB h join [CB "
                             "Details] l on l.ProjectID = h.ProjectID and l.CBID = h.CBID where h.ProjectID = ?1 and "
                             "h.SectionID = ?2 and h.ContractorID = ?3 group by l.WorkID) p on p.WorkID = a.WorkID "
                             "where a.ProjectID = ?1 and a.SectionID = ?2 and a.ContractorID = ?3",
                             -1, &measured, nullptr),
          db);
    check(sqlite3_prepare_v2(db,
                             "insert into [CB Details] (ProjectID, TenderID, CBID, SlNo, WorkID, QtyMes, QtyPre, "
                             "Quantity, Rate, RQuantity, RRate, AmtPre) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             -1, &line, nullptr),
          db);
    const QByteArray project = kBillProject.toUtf8(), tender = kBillTender.toUtf8(),
                     contractor = kBillContractor.toUtf8(), user = gUserID.toUtf8(),
                     date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    std::unordered_map<long long, std::array<double, 3>> now;
    for (auto _ : state) {
        check(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr), db);
        bindText(next, 1, project);
        check(sqlite3_step(next), db);
        // With the 200 seeded bills this is 201 in every round, since dropNewestBill removes the
        // previous round's header.
        const long long id = sqlite3_column_type(next, 0) == SQLITE_NULL ? 1 : sqlite3_column_int64(next, 0);
        sqlite3_reset(next);
        bindText(sums, 1, project);
        sqlite3_bind_int(sums, 2, kBillFloor);
        bindText(sums, 3, contractor);
        // The sums row is copied into the header's parameters before sums is reset, because its
        // columns can be read only while the statement sits on that row.
        check(sqlite3_step(sums), db);
        const QByteArray number = QByteArray::number(id);
        sqlite3_bind_int64(header, 1, id);
        bindText(header, 2, number);
        bindText(header, 3, user);
        bindText(header, 4, project);
        sqlite3_bind_int(header, 5, kBillFloor);
        bindText(header, 6, contractor);
        bindText(header, 7, tender);
        bindText(header, 8, date);
        sqlite3_bind_double(header, 9, total);
        sqlite3_bind_double(header, 10, total);
        // Sum columns 0 to 8 (Tot to WC) go to parameters 11 to 19 (TotPre to WCPre).
        for (int k = 0; k < 9; ++k)
            sqlite3_bind_double(header, 11 + k, sqlite3_column_double(sums, k));
        check(sqlite3_step(header), db);
        sqlite3_reset(header);
        sqlite3_reset(sums);
        bindText(measured, 1, project);
        sqlite3_bind_int(measured, 2, kBillFloor);
        bindText(measured, 3, contractor);
        // Maps each measured work to its measured quantity, its quantity billed before and its
        // amount billed before, all read inside the transaction.
        now.clear();
        while (sqlite3_step(measured) == SQLITE_ROW)
            now[sqlite3_column_int64(measured, 0)] = {sqlite3_column_double(measured, 1),
                                                      sqlite3_column_double(measured, 2),
                                                      sqlite3_column_double(measured, 3)};
        sqlite3_reset(measured);
        int slNo = 0;
        // Project, tender and bill number stay bound across the line loop, since sqlite3_reset
        // keeps bindings; only parameters 4 to 12 change per line.
        bindText(line, 1, project);
        bindText(line, 2, tender);
        sqlite3_bind_int64(line, 3, id);
        for (const Line& l : lines) {
            const auto found = now.find(l.work);
            // A line may not bill more than the rounded open balance, and a work with no measured
            // row fails too: with 549 open for the first work, billing 549.01 throws.
            if (found == now.end() || l.quantity > base::Round(found->second[0] - found->second[1], 2))
                throw std::runtime_error("a billed quantity passes what is measured");
            sqlite3_bind_int(line, 4, ++slNo);
            sqlite3_bind_int64(line, 5, l.work);
            sqlite3_bind_double(line, 6, found->second[0]);
            sqlite3_bind_double(line, 7, found->second[1]);
            sqlite3_bind_double(line, 8, l.quantity);
            sqlite3_bind_double(line, 9, l.rate);
            sqlite3_bind_double(line, 10, l.quantity);
            sqlite3_bind_double(line, 11, l.rate);
            // AmtPre stores the earlier amount rounded to two places, as the list shows it.
            sqlite3_bind_double(line, 12, base::Round(found->second[2], 2));
            check(sqlite3_step(line), db);
            sqlite3_reset(line);
        }
        check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
        // as the dialog's round: the bill dropped and the list read again, untimed
        state.PauseTiming();
        dropNewestBill();
        ui::existing<frmCB>()->grdFill();
        state.ResumeTiming();
    }
    // All five statements are finalized once, after the last round.
    for (sqlite3_stmt* st : {next, sums, measured, header, line})
        sqlite3_finalize(st);
    // Counts the lines actually bound, which leaves out empty grid rows.
    state.counters["lines"] = double(lines.size());
}

} // namespace

// makeBillData builds the data file; the inner lists pair the window's list with the single query,
// and the dialog's save with the raw transaction.
static bench::Suite suite("bills", makeBillData,
                          {{"GrdFillThroughTheWindow", "OnePreparedQuery"},
                           {"SaveThroughTheDialog", "PreparedInsertsInOneTransaction"}});

// All four benchmarks report in milliseconds.
CORVANTIS_BENCHMARK(suite, GrdFillThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, OnePreparedQuery)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SaveThroughTheDialog)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, PreparedInsertsInOneTransaction)->Unit(benchmark::kMillisecond);
