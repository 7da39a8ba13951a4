// A material looked up in the purchase request's line dialog: a project of 50 floors
// of 100 works, each work using 10 materials in the project's rate analysis, beside 20
// other projects of that size, with 2,000 saved requests of 20 lines. The dialog's
// look-up (the material, then its estimated and earlier requested quantities in one
// statement, shown with the balance) against one prepared statement returning the same
// figures, made into the same texts.
#include "stores/frmPInfo.h"
#include "stores/frmPReq.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <stdexcept>

namespace {

// 21 projects of 50 floors of 100 works, 10 material uses per work drawn from 200 materials; only
// one project gets requests.
constexpr int kProjects = 21, kFloors = 50, kWorks = 100, kUses = 10, kMaterials = 200;
// 2,000 requests at scale 1, each with 20 lines.
const int kRequests = 2000 * bench::scale();
constexpr int kRequestLines = 20;
// Equal to projectName(11), so the looked-up project is one of the 21; its name holds a single
// quote, and every statement here binds it as a parameter.
const QString kProject = QStringLiteral("PROJECT'S 11");
constexpr long kMaterial = 7;
const QString kMaterialName = QStringLiteral("MATERIAL 7");

QString projectName(int p)
{
    return QStringLiteral("PROJECT'S %1").arg(p);
}

// Accepts SQLite's three success codes, so it serves for prepare and step results alike; anything
// else throws with the connection's message.
void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary such as QByteArray::number(r) may
// go away right after the call.
void bindText(sqlite3_stmt* st, int i, const QByteArray& text)
{
    sqlite3_bind_text(st, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Resetting after each step lets the loops bind the next row's values into the same statement.
void run(sqlite3* db, sqlite3_stmt* st)
{
    check(sqlite3_step(st), db);
    sqlite3_reset(st);
}

// Materials go through gConn, the bulk rows through four raw statements on gConn's own handle, all
// inside the one transaction and finalized before it commits.
void makeStoreData(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    for (int m = 1; m <= kMaterials; ++m)
        gConn.execute(QStringLiteral("insert into Materials (MaterialID, [Desc], Unit, Category) values (?, ?, 'Bag', ?)"),
                      {m, QStringLiteral("MATERIAL %1").arg(m), QStringLiteral("CAT %1").arg(m % 5)});
    sqlite3* db = gConn.handle();
    sqlite3_stmt *work = nullptr, *use = nullptr, *header = nullptr, *line = nullptr;
    check(sqlite3_prepare_v2(db, "insert into [Project Works] (ProjectID, SectionID, WorkID, Quantity) values (?, ?, ?, ?)",
                             -1, &work, nullptr),
          db);
    check(sqlite3_prepare_v2(db, "insert into WMaterials0 (ProjectID, SectionID, WorkID, MaterialID, UMperUW) values "
                                 "(?, ?, ?, ?, ?)",
                             -1, &use, nullptr),
          db);
    check(sqlite3_prepare_v2(db, "insert into PReq (ProjectID, PReqID, RNo) values (?, ?, ?)", -1, &header, nullptr),
          db);
    check(sqlite3_prepare_v2(db, "insert into [PReq Details] (ProjectID, PReqID, SlNo, MaterialID, Quantity) values "
                                 "(?, ?, ?, ?, ?)",
                             -1, &line, nullptr),
          db);
    // Per project: 5,000 work rows and 50,000 material uses, so 105,000 and 1,050,000 across the
    // 21 projects.
    for (int p = 1; p <= kProjects; ++p) {
        const QByteArray project = projectName(p).toUtf8();
        gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {projectName(p)});
        for (int f = 0; f < kFloors; ++f) {
            for (int w = 1; w <= kWorks; ++w) {
                bindText(work, 1, project);
                sqlite3_bind_int(work, 2, f);
                sqlite3_bind_int(work, 3, w);
                // Quantity between 10 and 16.
                sqlite3_bind_double(work, 4, 10.0 + (f + w) % 7);
                run(db, work);
                for (int k = 0; k < kUses; ++k) {
                    bindText(use, 1, project);
                    sqlite3_bind_int(use, 2, f);
                    sqlite3_bind_int(use, 3, w);
                    // A work's ten materials are 20 apart and span less than 200, so none repeats
                    // within a work; material 7 falls to works 6, 26, 46, 66 and 86 on every
                    // floor.
                    sqlite3_bind_int(use, 4, (w + k * 20) % kMaterials + 1);
                    // From 0.25 up to 1.375 per unit of work.
                    sqlite3_bind_double(use, 5, 0.25 + k * 0.125);
                    run(db, use);
                }
            }
        }
    }
    // Requests are saved only for the looked-up project.
    const QByteArray project = kProject.toUtf8();
    for (int r = 1; r <= kRequests; ++r) {
        bindText(header, 1, project);
        sqlite3_bind_int(header, 2, r);
        bindText(header, 3, QByteArray::number(r));
        run(db, header);
        for (int l = 1; l <= kRequestLines; ++l) {
            bindText(line, 1, project);
            sqlite3_bind_int(line, 2, r);
            sqlite3_bind_int(line, 3, l);
            sqlite3_bind_int(line, 4, (r * kRequestLines + l) % kMaterials + 1);
            sqlite3_bind_double(line, 5, 1.5);
            run(db, line);
        }
    }
    for (sqlite3_stmt* st : {work, use, header, line})
        sqlite3_finalize(st);
    t.commit();
}

// Sets the request form's project and makes it gCaller, fills the dialog's description with the
// material's name, then times the description's click handler; the captions it leaves are checked
// once after the loop and reported as counters.
void LookUpThroughTheDialog(benchmark::State& state)
{
    auto& f = ui::form<frmPReq>();
    f.cmbProjectID.setText(kProject);
    gCaller = &f;
    auto& d = ui::form<frmPInfo>();
    d.txtDesc.setText(kMaterialName);
    for (auto _ : state)
        d.txtDesc_Click();
    if (d.lblID.Caption() != QString::number(kMaterial) || d.lblQE.Caption().isEmpty() ||
        d.lblQtyPre.Caption().isEmpty())
        state.SkipWithError("the material's figures were not shown");
    state.counters["estimated"] = base::val(d.lblQE.Caption());
    state.counters["requested"] = base::val(d.lblQtyPre.Caption());
}

// One query: the material's ID and unit, the estimate as the sum of work quantity times use per
// unit over the project's uses of it, and the earlier requests as the sum of its request lines
// that have a header; ?1 appears twice but is bound once.
void OnePreparedStatement(benchmark::State& state)
{
    sqlite3* db = gConn.handle();
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "select m.MaterialID, m.Unit, "
              "(select sum(a.Quantity * b.UMperUW) from WMaterials0 b join [Project Works] a on a.ProjectID = "
              "b.ProjectID and a.SectionID = b.SectionID and a.WorkID = b.WorkID where b.ProjectID = ?1 and "
              "b.MaterialID = m.MaterialID), "
              "(select sum(l.Quantity) from [PReq Details] l join PReq h on h.ProjectID = l.ProjectID and h.PReqID = "
              "l.PReqID where l.ProjectID = ?1 and l.MaterialID = m.MaterialID) "
              "from Materials m where m.[Desc] = ?2",
              -1, &st, nullptr),
          db);
    const QByteArray project = kProject.toUtf8(), name = kMaterialName.toUtf8();
    QString id, unit, estimated, requested, balance;
    for (auto _ : state) {
        // SQLITE_STATIC suffices because both arrays outlive the statement, which is finalized
        // before they go out of scope.
        sqlite3_bind_text(st, 1, project.constData(), int(project.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_STATIC);
        // With no matching material the texts keep their earlier values, which start empty, so the
        // check below fails.
        if (sqlite3_step(st) == SQLITE_ROW) {
            id = QString::number(sqlite3_column_int64(st, 0));
            unit = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            // A sum over no rows is NULL; it becomes an empty text rather than a zero.
            const bool hasEstimate = sqlite3_column_type(st, 2) != SQLITE_NULL,
                       hasRequests = sqlite3_column_type(st, 3) != SQLITE_NULL;
            const double e = sqlite3_column_double(st, 2), r = sqlite3_column_double(st, 3);
            estimated = hasEstimate ? base::format00(e) : QString();
            requested = hasRequests ? base::format00(r) : QString();
            // The balance is computed from the formatted texts, as shown, not from e and r
            // directly.
            balance = base::numText(base::val(estimated) - base::val(requested));
        }
        // Reset runs every round, with or without a row, so the next step starts the query over.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (id != QString::number(kMaterial) || estimated.isEmpty() || requested.isEmpty())
        state.SkipWithError("the material's figures were not read");
    state.counters["estimated"] = base::val(estimated);
    state.counters["requested"] = base::val(requested);
}

} // namespace

// Pairs the dialog's look-up with the single statement on the same data.
static bench::Suite suite("store_lookup", makeStoreData, {{"LookUpThroughTheDialog", "OnePreparedStatement"}});

// Both report times in microseconds.
CORVANTIS_BENCHMARK(suite, LookUpThroughTheDialog)->Unit(benchmark::kMicrosecond);
CORVANTIS_BENCHMARK(suite, OnePreparedStatement)->Unit(benchmark::kMicrosecond);
