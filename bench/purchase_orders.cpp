// The purchase order of a project with 2,000 requested materials in 1,000 requests
// and 1,000 earlier orders of 20 lines each, from a supplier who quotes every
// material: the form's list (every figure of every material in one query) against one
// prepared query of the same rows made into the same cells; and saving a 2,000-line
// order through its save dialog against the same numbering and prepared INSERTs in one
// transaction.
#include "stores/frmPO.h"
#include "stores/frmPOSaveInfo.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/db/Value.h"
#include "core/globals.h"
#include "support/BenchSession.h"
#include "support/RawSqlite.h"
#include "support/DataFiles.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace {

using bench::bindText;
using bench::check;
using bench::plainNumber;
using bench::twoDecimals;

// The list test expects kMaterials rows and the window kMaterials + 2, so both follow the scale.
const int kMaterials = 2000 * bench::scale();
constexpr int kRequests = 1000;
constexpr int kOrders = 1000;
constexpr int kLines = 20;
const QString kProject = QStringLiteral("TOWER'S BLOCK B");
const QString kSupplier = QStringLiteral("ACME");

// Makes a new data file and writes, in one transaction, the project, every material quoted by the
// supplier (the predicate accepts every index), the requests and then the orders.
void makeOrderData(const QString& path)
{
    using bench::StoreDocument;
    bench::newDataFile(path);
    db::Transaction t;
    bench::storeProject(kProject, kSupplier);
    bench::quotedMaterials(kMaterials, kSupplier, [](int) { return true; });
    // every material requested more than it is ordered
    for (int r = 1; r <= kRequests; ++r)
        bench::storeDocument(StoreDocument::Request, kProject, kSupplier, r, kLines, [r](int k) {
            // Line k of request r asks for material ((r - 1) * 20 + k - 1) % kMaterials + 1. At
            // scale 1, the 20,000 lines name each material ten times, always with the same k, so a
            // material is requested 10 × (49 + k), at least 500. The line's date is r % 90 days
            // after one fixed day.
            return bench::StoreLine{((r - 1) * kLines + k - 1) % kMaterials + 1, 49.0 + k,
                                    db::Value(QDate(2009, 1, 1).addDays(r % 90))};
        });
    for (int o = 1; o <= kOrders; ++o)
        bench::storeDocument(StoreDocument::Order, kProject, kSupplier, o, kLines, [o](int k) {
            // Each material is ordered ten times at 1.5, 15 in all, so every balance stays
            // positive. The prepared query therefore keeps every material as a row.
            return bench::StoreLine{(o * kLines + k - 1) % kMaterials + 1, 1.5};
        });
    t.commit();
}

// Sets the project before the supplier, because setting the supplier fills the list from both
// values.
frmPO& orderShown()
{
    auto& f = ui::form<frmPO>();
    f.cmbProjectID.setText(kProject);
    f.cmbSupID.setText(kSupplier); // fills the list
    return f;
}

void GrdFillThroughTheWindow(benchmark::State& state)
{
    frmPO& f = orderShown();
    for (auto _ : state)
        f.grdFill();
    // Checked after the loop, once, so the timed rounds hold only grdFill.
    if (f.grd.Rows() != kMaterials + 2)
        state.SkipWithError("the materials were not listed");
    state.counters["rows"] = kMaterials;
}

// The query's parts are the estimate (work quantity times UMperUW per material), the requested sum
// with its latest date, the ordered sum, and the supplier's rate and tax. ?1 is the project and ?2
// the supplier. Only materials the supplier quotes at a nonzero rate are read.
void OnePreparedQuery(benchmark::State& state)
{
    sqlite3* db = gConn.handle();
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "select m.MaterialID, m.[Desc], m.Unit, e.Qty, q.Qty, q.Latest, o.Qty, r.Rate, r.Tax from Materials m "
              "left join (select b.MaterialID, sum(a.Quantity * b.UMperUW) Qty from WMaterials0 b join [Project Works] "
              "a on a.ProjectID = b.ProjectID and a.SectionID = b.SectionID and a.WorkID = b.WorkID where b.ProjectID "
              "= ?1 group by b.MaterialID) e on e.MaterialID = m.MaterialID "
              "left join (select l.MaterialID, sum(l.Quantity) Qty, max(l.ReqDate) Latest from PReq h join "
              "[PReq Details] l on l.ProjectID = h.ProjectID and l.PReqID = h.PReqID where h.ProjectID = ?1 group by "
              "l.MaterialID) q on q.MaterialID = m.MaterialID "
              "left join (select l.MaterialID, sum(l.Quantity) Qty from PO h join [PO Details] l on l.ProjectID = "
              "h.ProjectID and l.POID = h.POID where h.ProjectID = ?1 group by l.MaterialID) o on o.MaterialID = "
              "m.MaterialID "
              "left join (select MaterialID, Rate, Tax, min(rowid) from SRates where SupplierID = ?2 group by "
              "MaterialID) r on r.MaterialID = m.MaterialID "
              "where m.MaterialID in (select MaterialID from SRates where SupplierID = ?2 and Rate <> 0) "
              "order by m.rowid",
              -1, &st, nullptr),
          db);
    const QByteArray project = kProject.toUtf8(), supplier = kSupplier.toUtf8();
    // Each row has 13 cells like the grid. Cell 12 is never filled here.
    std::vector<std::array<QString, 13>> rows;
    for (auto _ : state) {
        rows.clear();
        bindText(st, 1, project);
        bindText(st, 2, supplier);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Materials with no balance left make no row. For example, requested 500 and ordered
            // 15 leave 485.
            const double requested = twoDecimals(st, 4), ordered = twoDecimals(st, 6), balance = requested - ordered;
            if (balance <= 0)
                continue;
            const double rate = twoDecimals(st, 7), tax = twoDecimals(st, 8);
            std::array<QString, 13>& r = rows.emplace_back();
            r[0] = QString::number(sqlite3_column_int64(st, 0));
            r[1] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            r[2] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            r[3] = plainNumber(twoDecimals(st, 3));
            r[4] = plainNumber(requested);
            r[5] = plainNumber(ordered);
            r[6] = plainNumber(balance);
            // The quantity to order starts as the whole balance. The save later reads its quantity
            // from this column.
            r[7] = r[6];
            // The latest date's first ten characters, yyyy-MM-dd, are shown as dd-MM-yyyy.
            r[8] = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 5)))
                                         .left(10),
                                     QStringLiteral("yyyy-MM-dd"))
                       .toString(QStringLiteral("dd-MM-yyyy"));
            r[9] = base::format00(rate);
            r[10] = base::format00(tax);
            // Amount is balance × rate × (1 + tax / 100). With balance 485, rate 10 and tax 5,
            // that is 485 × 10.5 = 5,092.5.
            r[11] = plainNumber(balance * (tax * rate * 0.01 + rate));
        }
        // Reset after the last row so the next round can bind and step again.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // rows keeps only the last round, which must hold every material.
    if (int(rows.size()) != kMaterials)
        state.SkipWithError("the materials were not read");
    state.counters["rows"] = kMaterials;
}

// Shows the order and totals it, then prepares the save dialog for the project.
// PreparedInsertsInOneTransaction reads its total from the label that calcTot fills.
frmPOSaveInfo& orderReady()
{
    frmPO& f = orderShown();
    f.calcTot();
    auto& d = ui::form<frmPOSaveInfo>();
    d.cmbProjectID.setCaption(kProject);
    d.Form_Activate();
    return d;
}

// Orders numbered above kOrders are the ones a round saved, so removing them gives the next round
// the same number again. Detail lines go first.
void dropNewestOrder()
{
    gConn.execute(QStringLiteral("delete from [PO Details] where ProjectID = ? and POID > ?"), {kProject, kOrders});
    gConn.execute(QStringLiteral("delete from PO where ProjectID = ? and POID > ?"), {kProject, kOrders});
}

// Only cmdOK_Click is timed. Preparing the dialog, checking the message and removing the order are
// all paused.
void SaveThroughTheDialog(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        frmPOSaveInfo& d = orderReady();
        // Clearing the message keeps a "Saved.." from an earlier round from passing a failed save.
        bench::quiet->last.clear();
        state.ResumeTiming();
        d.cmdOK_Click();
        state.PauseTiming();
        if (bench::quiet->last != QLatin1String("Saved.."))
            state.SkipWithError(bench::quiet->last.toStdString().c_str());
        dropNewestOrder();
        // Unloaded each round so orderReady prepares it fresh.
        d.Unload();
        state.ResumeTiming();
    }
    state.counters["lines"] = kMaterials;
}

// The grid is read once, before the loop, so the timed rounds only write.
void PreparedInsertsInOneTransaction(benchmark::State& state)
{
    // the same values, taken from the same grid as the save binds them
    orderReady();
    frmPO& f = *ui::existing<frmPO>();
    struct Line {
        long long material;
        QByteArray spec, date;
        double quantity, rate, tax;
    };
    std::vector<Line> lines;
    // Row 0 and rows with an empty column 0 are skipped.
    for (int r = 1; r < f.grd.Rows(); ++r) {
        if (f.grd.TextMatrix(r, 0).isEmpty())
            continue;
        // The grid's dd-MM-yyyy date is stored as yyyy-MM-dd 00:00:00 text.
        const QDate d = QDate::fromString(f.grd.TextMatrix(r, 8), QStringLiteral("dd-MM-yyyy"));
        lines.push_back({f.grd.TextMatrix(r, 0).toLongLong(), f.grd.TextMatrix(r, 12).toUtf8(),
                         d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8(),
                         f.grd.TextMatrix(r, 7).toDouble(), f.grd.TextMatrix(r, 9).toDouble(),
                         f.grd.TextMatrix(r, 10).toDouble()});
    }
    const double total = f.lblTot.Caption().toDouble();
    ui::existing<frmPOSaveInfo>()->Unload();
    sqlite3* db = gConn.handle();
    sqlite3_stmt *next = nullptr, *header = nullptr, *line = nullptr;
    // max(POID) + 1 is NULL when the project has no orders, which is taken as number 1. With the
    // 1,000 seeded orders it gives 1,001.
    check(sqlite3_prepare_v2(db, "select max(POID) + 1 from PO where ProjectID = ?", -1, &next, nullptr), db);
    check(sqlite3_prepare_v2(db,
                             "insert into PO (POID, Login, ProjectID, SupplierID, ONo, PRNo, PODate, REM, Net) "
                             "values (?, ?, ?, ?, ?, '', ?, '', ?)",
                             -1, &header, nullptr),
          db);
    check(sqlite3_prepare_v2(db,
                             "insert into [PO Details] (ProjectID, POID, SlNo, MaterialID, Description, Quantity, "
                             "UnitPrice, Tax, ReqDate) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             -1, &line, nullptr),
          db);
    const QByteArray project = kProject.toUtf8(), supplier = kSupplier.toUtf8(), user = gUserID.toUtf8(),
                     date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    for (auto _ : state) {
        check(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr), db);
        bindText(next, 1, project);
        check(sqlite3_step(next), db);
        const long long id = sqlite3_column_type(next, 0) == SQLITE_NULL ? 1 : sqlite3_column_int64(next, 0);
        sqlite3_reset(next);
        // The order number ONo is the new id written as text.
        const QByteArray number = QByteArray::number(id);
        sqlite3_bind_int64(header, 1, id);
        bindText(header, 2, user);
        bindText(header, 3, project);
        bindText(header, 4, supplier);
        bindText(header, 5, number);
        bindText(header, 6, date);
        sqlite3_bind_double(header, 7, total);
        check(sqlite3_step(header), db);
        sqlite3_reset(header);
        int slNo = 0;
        // Parameters 1 and 2 are bound once per order. sqlite3_reset keeps bindings, so each line
        // only rebinds what changes.
        bindText(line, 1, project);
        sqlite3_bind_int64(line, 2, id);
        for (const Line& l : lines) {
            // SlNo counts from 1 within each order.
            sqlite3_bind_int(line, 3, ++slNo);
            sqlite3_bind_int64(line, 4, l.material);
            bindText(line, 5, l.spec);
            sqlite3_bind_double(line, 6, l.quantity);
            sqlite3_bind_double(line, 7, l.rate);
            sqlite3_bind_double(line, 8, l.tax);
            bindText(line, 9, l.date);
            check(sqlite3_step(line), db);
            sqlite3_reset(line);
        }
        check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
        state.PauseTiming();
        dropNewestOrder();
        state.ResumeTiming();
    }
    for (sqlite3_stmt* st : {next, header, line})
        sqlite3_finalize(st);
    // Counts the lines actually read from the grid, not kMaterials.
    state.counters["lines"] = double(lines.size());
}

} // namespace

// Each pair puts a window path against its hand-written equivalent: filling the list, then saving
// the order.
static bench::Suite suite("purchase_orders", makeOrderData,
                          {{"GrdFillThroughTheWindow", "OnePreparedQuery"},
                           {"SaveThroughTheDialog", "PreparedInsertsInOneTransaction"}});

CORVANTIS_BENCHMARK(suite, GrdFillThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, OnePreparedQuery)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SaveThroughTheDialog)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, PreparedInsertsInOneTransaction)->Unit(benchmark::kMillisecond);
