// The reception of a supplier's goods on a project with 2,000 ordered materials in
// 1,000 orders and 1,000 earlier receptions of 20 lines each: the form's list (every
// figure of every material in one query) against one prepared query of the same rows
// made into the same cells; and saving a 2,000-line reception through its save dialog
// against the same numbering and prepared INSERTs in one transaction.
#include "stores/frmPRec.h"
#include "stores/frmPRecSaveInfo.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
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

// kMaterials is always a multiple of kOrders, so perOrder is 2 * bench::scale() and the orders
// cover each material exactly once.
const int kMaterials = 2000 * bench::scale();
constexpr int kOrders = 1000;
constexpr int kReceptions = 1000;
constexpr int kReceptionLines = 20;
// In the raw paths below, the apostrophe in the project name travels only through bound
// parameters.
const QString kProject = QStringLiteral("TOWER'S BLOCK B");
const QString kSupplier = QStringLiteral("ACME");

// All documents go into one transaction: the project, rates for the materials, one request of
// every material, the orders and the earlier receptions. The rate predicate is false only for
// multiples of 4.
void makeReceptionData(const QString& path)
{
    using bench::StoreDocument;
    bench::newDataFile(path);
    db::Transaction t;
    bench::storeProject(kProject, kSupplier);
    // The requested quantity is 5000 + m % 13, so material 14 asks for 5001.
    bench::quotedMaterials(kMaterials, kSupplier, [](int m) { return m % 4 != 0; });
    bench::storeDocument(StoreDocument::Request, kProject, kSupplier, 1, kMaterials,
                         [](int m) { return bench::StoreLine{m, 5000.0 + m % 13}; });
    // each order holds its share of the materials
    const int perOrder = kMaterials / kOrders;
    for (int o = 1; o <= kOrders; ++o)
        bench::storeDocument(StoreDocument::Order, kProject, kSupplier, o, perOrder, [o, perOrder](int k) {
            // With k = 1, order 3 gets material 5 at a quantity of 4000.
            return bench::StoreLine{(o - 1) * perOrder + k, 3999.0 + k};
        });
    for (int r = 1; r <= kReceptions; ++r)
        bench::storeDocument(StoreDocument::Reception, kProject, kSupplier, r, kReceptionLines, [r](int k) {
            // Reception r line k takes material (r * 20 + k - 1) % kMaterials + 1. At scale 1, r =
            // 1, k = 1 gives 21, and r = 100, k = 1 wraps round to 1. The 20,000 lines then land
            // ten times on each material, so each has 15 received against an order of 4000 or
            // more.
            return bench::StoreLine{(r * kReceptionLines + k - 1) % kMaterials + 1, 1.5};
        });
    t.commit();
}

frmPRec& receptionShown()
{
    auto& f = ui::form<frmPRec>();
    // The project is set before the supplier, whose change fills the list.
    f.cmbProjectID.setText(kProject);
    f.cmbSupID.setText(kSupplier); // fills the list
    return f;
}

void GrdFillThroughTheWindow(benchmark::State& state)
{
    frmPRec& f = receptionShown();
    for (auto _ : state)
        f.grdFill();
    // Only the last fill is checked: every material must be listed, plus two more rows.
    if (f.grd.Rows() != kMaterials + 2)
        state.SkipWithError("the materials were not listed");
    state.counters["rows"] = kMaterials;
}

void OnePreparedQuery(benchmark::State& state)
{
    sqlite3* db = gConn.handle();
    sqlite3_stmt* st = nullptr;
    // ?1 is the project and ?2 the supplier, each used several times. In the rates subquery,
    // SQLite's bare-column rule takes Rate and Tax from the row with the lowest rowid. Only
    // materials on an order of this project and supplier are read, in rowid order.
    check(sqlite3_prepare_v2(
              db,
              "select m.MaterialID, m.[Desc], m.Unit, r.Rate, r.Tax, q.Qty, o.Qty, p.Qty from Materials m "
              "left join (select MaterialID, Rate, Tax, min(rowid) from SRates where SupplierID = ?2 group by "
              "MaterialID) r on r.MaterialID = m.MaterialID "
              "left join (select l.MaterialID, sum(l.Quantity) Qty from PReq h join [PReq Details] l on l.ProjectID = "
              "h.ProjectID and l.PReqID = h.PReqID where h.ProjectID = ?1 group by l.MaterialID) q on q.MaterialID = "
              "m.MaterialID "
              "left join (select l.MaterialID, sum(l.Quantity) Qty from PO h join [PO Details] l on l.ProjectID = "
              "h.ProjectID and l.POID = h.POID where h.ProjectID = ?1 and h.SupplierID = ?2 group by l.MaterialID) o "
              "on o.MaterialID = m.MaterialID "
              "left join (select l.MaterialID, sum(l.Quantity) Qty from Purchase h join [Purchase Details] l on "
              "l.ProjectID = h.ProjectID and l.PurchaseID = h.PurchaseID where h.ProjectID = ?1 and h.SupplierID = ?2 "
              "group by l.MaterialID) p on p.MaterialID = m.MaterialID where m.MaterialID in (select l.MaterialID "
              "from PO h join [PO Details] l on l.ProjectID = h.ProjectID and l.POID = h.POID where h.ProjectID = ?1 "
              "and h.SupplierID = ?2) order by m.rowid",
              -1, &st, nullptr),
          db);
    const QByteArray project = kProject.toUtf8(), supplier = kSupplier.toUtf8();
    std::vector<std::array<QString, 12>> rows;
    for (auto _ : state) {
        rows.clear();
        bindText(st, 1, project);
        bindText(st, 2, supplier);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The balance is ordered minus received, for example 4000 - 15 = 3985.
            const double rate = twoDecimals(st, 3), tax = twoDecimals(st, 4), ordered = twoDecimals(st, 6),
                         received = twoDecimals(st, 7), balance = ordered - received;
            // Fully received materials are left out, as is any material received beyond its order.
            if (balance <= 0)
                continue;
            std::array<QString, 12>& r = rows.emplace_back();
            r[0] = QString::number(sqlite3_column_int64(st, 0));
            r[1] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            r[2] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            r[3] = plainNumber(twoDecimals(st, 5));
            r[4] = plainNumber(ordered);
            r[5] = plainNumber(received);
            r[6] = plainNumber(balance);
            // Cell 7 starts as a copy of the balance.
            r[7] = r[6];
            r[9] = plainNumber(rate);
            r[10] = plainNumber(tax);
            // The amount is rate * balance * (1 + tax / 100). A rate of 10 with tax 5 on 3985
            // gives 41842.5.
            r[11] = plainNumber(rate * balance * (tax / 100 + 1));
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // Checks the last iteration's rows against the material count.
    if (int(rows.size()) != kMaterials)
        state.SkipWithError("the materials were not read");
    state.counters["rows"] = kMaterials;
}

// Shows the reception with its list and total, then readies the save dialog for the project. Both
// forms are left loaded: the save and the raw copy read the grid and the total from them.
frmPRecSaveInfo& receptionReady()
{
    frmPRec& f = receptionShown();
    f.calcTot();
    auto& d = ui::form<frmPRecSaveInfo>();
    d.cmbProjectID.setCaption(kProject);
    d.Form_Activate();
    return d;
}

void dropNewestReception()
{
    // Deletes the Purchase headers numbered above the seeded receptions, so the next save again
    // takes the number following the highest one kept.
    gConn.execute(QStringLiteral("delete from Purchase where ProjectID = ? and PurchaseID > ?"),
                  {kProject, kReceptions});
}

void SaveThroughTheDialog(benchmark::State& state)
{
    for (auto _ : state) {
        // Only cmdOK_Click is timed. Preparing the forms, checking the message, deleting the new
        // reception and unloading the dialog all run with timing paused.
        state.PauseTiming();
        frmPRecSaveInfo& d = receptionReady();
        bench::quiet->last.clear();
        state.ResumeTiming();
        d.cmdOK_Click();
        state.PauseTiming();
        if (bench::quiet->last != QLatin1String("Saved.."))
            state.SkipWithError(bench::quiet->last.toStdString().c_str());
        dropNewestReception();
        d.Unload();
        state.ResumeTiming();
    }
    state.counters["lines"] = kMaterials;
}

void PreparedInsertsInOneTransaction(benchmark::State& state)
{
    // the same values, taken from the same grid as the save binds them
    receptionReady();
    frmPRec& f = *ui::existing<frmPRec>();
    struct Line {
        long long material;
        QByteArray spec;
        double requested, before, quantity, rate, tax;
    };
    std::vector<Line> lines;
    // Row 0 is skipped, as are rows with no material in column 0. Columns 3, 5, 7, 9, 10 and 8
    // supply the requested, earlier, received, rate, tax and spec values.
    for (int r = 1; r < f.grd.Rows(); ++r) {
        if (f.grd.TextMatrix(r, 0).isEmpty())
            continue;
        lines.push_back({f.grd.TextMatrix(r, 0).toLongLong(), f.grd.TextMatrix(r, 8).toUtf8(),
                         f.grd.TextMatrix(r, 3).toDouble(), f.grd.TextMatrix(r, 5).toDouble(),
                         f.grd.TextMatrix(r, 7).toDouble(), f.grd.TextMatrix(r, 9).toDouble(),
                         f.grd.TextMatrix(r, 10).toDouble()});
    }
    const double total = f.lblTot.Caption().toDouble();
    // Only the values read above are needed, so the dialog is closed before timing starts.
    ui::existing<frmPRecSaveInfo>()->Unload();
    sqlite3* db = gConn.handle();
    sqlite3_stmt *next = nullptr, *header = nullptr, *line = nullptr;
    // When the project has no Purchase rows, max gives NULL, and the id then falls back to 1.
    check(sqlite3_prepare_v2(db, "select max(PurchaseID) + 1 from Purchase where ProjectID = ?", -1, &next, nullptr),
          db);
    // POID, InvoiceNo, DCNo and REM are empty literals; MRNo is bound to the id as text.
    check(sqlite3_prepare_v2(db,
                             "insert into Purchase (PurchaseID, Login, ProjectID, POID, MRNo, SupplierID, InvoiceNo, "
                             "DCNo, Net, PurchaseDate, REM) values (?, ?, ?, '', ?, ?, '', '', ?, ?, '')",
                             -1, &header, nullptr),
          db);
    check(sqlite3_prepare_v2(db,
                             "insert into [Purchase Details] (ProjectID, PurchaseID, SlNo, MaterialID, Description, "
                             "QtyReq, QtyPre, Quantity, UnitPrice, Tax) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             -1, &line, nullptr),
          db);
    // The date is today at midnight, for example "2000-01-31 00:00:00" in this form.
    const QByteArray project = kProject.toUtf8(), supplier = kSupplier.toUtf8(), user = gUserID.toUtf8(),
                     date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    for (auto _ : state) {
        check(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr), db);
        bindText(next, 1, project);
        check(sqlite3_step(next), db);
        const long long id = sqlite3_column_type(next, 0) == SQLITE_NULL ? 1 : sqlite3_column_int64(next, 0);
        sqlite3_reset(next);
        const QByteArray number = QByteArray::number(id);
        sqlite3_bind_int64(header, 1, id);
        bindText(header, 2, user);
        bindText(header, 3, project);
        bindText(header, 4, number);
        bindText(header, 5, supplier);
        sqlite3_bind_double(header, 6, total);
        bindText(header, 7, date);
        check(sqlite3_step(header), db);
        sqlite3_reset(header);
        // Serial numbers restart at 1 in each reception. The project and id are bound once, and
        // resets keep them for every line.
        int slNo = 0;
        bindText(line, 1, project);
        sqlite3_bind_int64(line, 2, id);
        for (const Line& l : lines) {
            sqlite3_bind_int(line, 3, ++slNo);
            sqlite3_bind_int64(line, 4, l.material);
            bindText(line, 5, l.spec);
            sqlite3_bind_double(line, 6, l.requested);
            sqlite3_bind_double(line, 7, l.before);
            sqlite3_bind_double(line, 8, l.quantity);
            sqlite3_bind_double(line, 9, l.rate);
            sqlite3_bind_double(line, 10, l.tax);
            check(sqlite3_step(line), db);
            sqlite3_reset(line);
        }
        check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
        // The new reception is deleted outside timing, so every iteration numbers its own
        // reception the same way.
        state.PauseTiming();
        dropNewestReception();
        state.ResumeTiming();
    }
    for (sqlite3_stmt* st : {next, header, line})
        sqlite3_finalize(st);
    // The counter reports the lines actually read from the grid.
    state.counters["lines"] = double(lines.size());
}

} // namespace

static bench::Suite suite("receptions", makeReceptionData,
                          {{"GrdFillThroughTheWindow", "OnePreparedQuery"},
                           {"SaveThroughTheDialog", "PreparedInsertsInOneTransaction"}});

CORVANTIS_BENCHMARK(suite, GrdFillThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, OnePreparedQuery)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SaveThroughTheDialog)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, PreparedInsertsInOneTransaction)->Unit(benchmark::kMillisecond);
