// A contractor picked in the payment voucher: 50 projects, 200 contractors, 20,000
// bills of each kind (contract, sub-contract and additional) and 50,000 vouchers to
// contractors and suppliers. The window's pick (the name and what is still due on the
// project, read in one statement and shown) against one prepared statement computing
// the same due from the same rows, made into the same texts.
#include "accounts/frmPayments.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <stdexcept>

namespace {

// Bills and vouchers are spread by index: number i goes to project i % 50 and contractor (i / 50)
// % 200, so at scale 1 each project and contractor pair gets 20,000 / (50 × 200) = 2 bills of each
// kind.
constexpr int kProjects = 50, kContractors = 200;
const int kBills = 20000 * bench::scale();
const int kVouchers = 50000 * bench::scale();
// Both picked IDs carry an apostrophe, and every statement in this file binds them as parameters
// rather than pasting them into SQL text.
const QString kProject = QStringLiteral("PROJECT'S 17");
const QString kContractor = QStringLiteral("C'7");

QString projectName(int p)
{
    return QStringLiteral("PROJECT'S %1").arg(p);
}

QString contractorId(int c)
{
    return QStringLiteral("C'%1").arg(c);
}

// Accepts the three codes SQLite returns on success (OK, ROW and DONE) and throws with the
// connection's last error message for any other.
void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// SQLITE_TRANSIENT makes SQLite copy the bytes at bind time, so the QByteArray need not outlive
// the call.
void bindText(sqlite3_stmt* st, int i, const QByteArray& text)
{
    sqlite3_bind_text(st, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Steps an insert once and resets it for the next row; reset leaves the bindings in place, and the
// loops rebind every parameter before each run.
void run(sqlite3* db, sqlite3_stmt* st)
{
    check(sqlite3_step(st), db);
    sqlite3_reset(st);
}

// Each project and contractor pair gets its share of every kind of bill and of the
// vouchers; every fourth round of vouchers pays the supplier of the same id instead.
void makePaymentsData(const QString& path)
{
    // The data file is created and opened on the shared connection, and every insert below goes
    // into one transaction committed at the end.
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    sqlite3* db = gConn.handle();
    // IDs are converted to UTF-8 once here, so the bill and voucher loops bind bytes without
    // converting per row.
    std::vector<QByteArray> projects, contractors;
    for (int p = 1; p <= kProjects; ++p) {
        gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {projectName(p)});
        projects.push_back(projectName(p).toUtf8());
    }
    for (int c = 1; c <= kContractors; ++c) {
        gConn.execute(QStringLiteral("insert into Contractors (ContractorID, CName) values (?, ?)"),
                      {contractorId(c), QStringLiteral("CONTRACTOR %1").arg(c)});
        // Each contractor ID is also a supplier ID, so supplier vouchers share AccountID values
        // with contractor ones and only AccountType tells them apart in the due.
        gConn.execute(QStringLiteral("insert into Suppliers (SupplierID, CName) values (?, ?)"),
                      {contractorId(c), QStringLiteral("SUPPLIER %1").arg(c)});
        contractors.push_back(contractorId(c).toUtf8());
    }
    for (const char* sql : {"insert into CB (CBID, ProjectID, ContractorID, Net) values (?, ?, ?, ?)",
                            "insert into SB (SBID, ProjectID, ContractorID, Net) values (?, ?, ?, ?)",
                            "insert into AB (SBID, ProjectID, ContractorID, Net) values (?, ?, ?, ?)"}) {
        sqlite3_stmt* bill = nullptr;
        check(sqlite3_prepare_v2(db, sql, -1, &bill, nullptr), db);
        for (int i = 0; i < kBills; ++i) {
            sqlite3_bind_int(bill, 1, i + 1);
            // For PROJECT'S 17 and C'7 at scale 1, i % 50 == 16 and (i / 50) % 200 == 6 hold only
            // for i = 316 and 10316, giving nets of 1000 + 25 × 12.5 = 1312.5 and 1000 + 34 × 12.5
            // = 1425 in each bill table.
            bindText(bill, 2, projects[i % kProjects]);
            bindText(bill, 3, contractors[(i / kProjects) % kContractors]);
            // Nets cycle through 97 values from 1000 to 2200 in steps of 12.5.
            sqlite3_bind_double(bill, 4, 1000.0 + (i % 97) * 12.5);
            run(db, bill);
        }
        sqlite3_finalize(bill);
    }
    sqlite3_stmt* voucher = nullptr;
    check(sqlite3_prepare_v2(db, "insert into Payments (ProjectID, VoucherNo, AccountType, AccountID, CName, Cash, "
                                 "Cheque, Discount, Amount) values (?, ?, ?, ?, ?, ?, 0, 0, ?)",
                             -1, &voucher, nullptr),
          db);
    const QByteArray toContractors("Contractors"), toSuppliers("Suppliers");
    for (int v = 0; v < kVouchers; ++v) {
        // Amounts cycle through 13 values; voucher 316 gets 100 + (316 % 13) × 10 = 140.
        const double amount = 100.0 + (v % 13) * 10.0;
        bindText(voucher, 1, projects[v % kProjects]);
        sqlite3_bind_int(voucher, 2, v + 1);
        // A round is 50 × 200 = 10,000 vouchers covering every pair once; at scale 1 round 3 (v
        // from 30,000 to 39,999) goes to suppliers, so the picked pair has contractor vouchers v =
        // 316, 10316, 20316 and 40316.
        bindText(voucher, 3, (v / (kProjects * kContractors)) % 4 == 3 ? toSuppliers : toContractors);
        bindText(voucher, 4, contractors[(v / kProjects) % kContractors]);
        sqlite3_bind_null(voucher, 5);
        sqlite3_bind_double(voucher, 6, amount);
        // Amount repeats the cash figure, with cheque and discount fixed at zero, and Amount is
        // what the due subtracts.
        sqlite3_bind_double(voucher, 7, amount);
        run(db, voucher);
    }
    sqlite3_finalize(voucher);
    t.commit();
}

// The plain side's statement: the contractor's name, then its three kinds of bills'
// nets on the project less its contractor payments there.
constexpr const char* kPlainDue =
    "select (select CName from Contractors where ContractorID = ?1), "
    "(select total(Net) from CB where ContractorID = ?1 and ProjectID = ?2) + "
    "(select total(Net) from SB where ContractorID = ?1 and ProjectID = ?2) + "
    "(select total(Net) from AB where ContractorID = ?1 and ProjectID = ?2) - "
    "(select total(Amount) from Payments where AccountType = 'Contractors' and AccountID = ?1 and ProjectID = ?2)";

// Both captions are held as text, so the window's labels and the statement's result compare as
// strings.
struct Shown {
    QString name, due;
};

Shown plainPick(sqlite3_stmt* st, const QByteArray& account, const QByteArray& project)
{
    // SQLITE_STATIC binds without copying, so account and project must stay alive until the step
    // below has run.
    sqlite3_bind_text(st, 1, account.constData(), int(account.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, project.constData(), int(project.size()), SQLITE_STATIC);
    Shown out;
    // The select always yields one row of scalar subqueries: an unknown contractor gives a null
    // name, read as an empty string, and total() returns 0.0 rather than null when no rows match,
    // so the due stays a number.
    if (sqlite3_step(st) == SQLITE_ROW) {
        out.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                     sqlite3_column_bytes(st, 0));
        out.due = base::format00(sqlite3_column_double(st, 1));
    }
    // Reset keeps the bindings; each call binds both parameters again before stepping.
    sqlite3_reset(st);
    return out;
}

// The figures both sides must show: read once by the plain statement, and the bills
// and vouchers counted, so a pick of an account without rows cannot pass.
Shown expected(benchmark::State& state)
{
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(gConn.handle(), kPlainDue, -1, &st, nullptr), gConn.handle());
    const Shown out = plainPick(st, kContractor.toUtf8(), kProject.toUtf8());
    sqlite3_finalize(st);
    const auto rows = [](const char* table) {
        return gConn
            .scalar(QStringLiteral("select count(*) from [%1] where ContractorID = ? and ProjectID = ?")
                        .arg(QLatin1String(table)),
                    {kContractor, kProject})
            .toInt();
    };
    const int vouchers = gConn.scalar(QStringLiteral("select count(*) from Payments where AccountType = 'Contractors' "
                                                     "and AccountID = ? and ProjectID = ?"),
                                      {kContractor, kProject})
                             .toInt();
    // At scale 1 the picked pair shows 6 bills (2 of each kind) and 4 vouchers in these counters.
    state.counters["bills"] = rows("CB") + rows("SB") + rows("AB");
    state.counters["vouchers"] = vouchers;
    if (rows("CB") == 0 || rows("SB") == 0 || rows("AB") == 0 || vouchers == 0 || out.name.isEmpty())
        state.SkipWithError("the contractor has no bills or vouchers on the project");
    return out;
}

void PickThroughTheWindow(benchmark::State& state)
{
    auto& f = ui::form<frmPayments>();
    // Project, category and contractor are set by finding their exact text in each list; only the
    // click on the contractor list is timed.
    f.cmbProjectID.setListIndex(f.cmbProjectID.findExact(kProject));
    f.cmbCat.setListIndex(f.cmbCat.findExact(QStringLiteral("Contractors")));
    f.cmbID.setListIndex(f.cmbID.findExact(kContractor));
    for (auto _ : state)
        f.cmbID_Click();
    // Read after the loop, so the expected figures and row counts are not timed; the comparison is
    // with the captions the last click left.
    const Shown want = expected(state);
    if (f.lblCName.Caption() != want.name || f.lblDue.Caption() != want.due)
        state.SkipWithError("the window showed another name or due than the plain statement");
    // The due counter is parsed back from the caption with base::val.
    state.counters["due"] = base::val(f.lblDue.Caption());
    f.Unload();
}

void OnePreparedStatement(benchmark::State& state)
{
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(gConn.handle(), kPlainDue, -1, &st, nullptr), gConn.handle());
    const QByteArray account = kContractor.toUtf8(), project = kProject.toUtf8();
    Shown shown;
    for (auto _ : state)
        benchmark::DoNotOptimize(shown = plainPick(st, account, project));
    sqlite3_finalize(st);
    // Called for its row checks and counters only; the due reported is the one the last round
    // computed.
    expected(state);
    state.counters["due"] = base::val(shown.due);
}

} // namespace

// The suite builds its data file with makePaymentsData and lists the two benchmarks as one pair.
static bench::Suite suite("payments", makePaymentsData, {{"PickThroughTheWindow", "OnePreparedStatement"}});

CORVANTIS_BENCHMARK(suite, PickThroughTheWindow)->Unit(benchmark::kMicrosecond);
CORVANTIS_BENCHMARK(suite, OnePreparedStatement)->Unit(benchmark::kMicrosecond);
