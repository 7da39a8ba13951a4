// The contract bill reprints over 50 projects with 20,000 bills of 20 lines each, 2,000
// of them under one work order: that order's bill list through the window against one
// prepared query read into a combo box; and the delete of one of its bills with its
// lines (the question answered, the list filled again) against prepared deletes of the
// header and of the lines by key and the same list query.
#include "accounts/frmRCB.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "support/BenchSession.h"
#include "support/RawSqlite.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QStringListModel>

#include <sqlite3.h>

#include <utility>
#include <vector>

namespace {

using bench::bindText;
using bench::check;

constexpr int kProjects = 50;
constexpr int kLines = 20;
const int kBills = 20000 * bench::scale();
const int kOrderBills = 2000 * bench::scale();
const QString kProject = QStringLiteral("TOWER'S BLOCK C");
const QString kOrder = QStringLiteral("WO-1");
// The bill deleted, by its place in the order's list.
const int kChosen = 1000 * bench::scale();

QString projectName(int p)
{
    return p == 0 ? kProject : QStringLiteral("PROJECT %1").arg(p, 2, 10, QLatin1Char('0'));
}

void makeBills(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    for (int p = 0; p < kProjects; ++p) {
        gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {projectName(p)});
        for (int k = 1; k <= 4; ++k)
            gConn.execute(QStringLiteral("insert into PTenders (ProjectID, TenderID, ContractorID) values (?, ?, 'C1')"),
                          {projectName(p), QStringLiteral("WO-%1").arg(k)});
    }
    // the order's bills first, then the rest spread over every project's other orders
    std::vector<int> nextId(kProjects, 1);
    auto addBill = [&](int p, const QString& order, const QString& number) {
        const int id = nextId[size_t(p)]++;
        gConn.execute(QStringLiteral("insert into CB (CBID, billno, ProjectID, SectionID, ContractorID, TenderID, "
                                     "CBDate, Tot, Net) values (?, ?, ?, 1, 'C1', ?, '2009-03-01 00:00:00', 100, 90)"),
                      {id, number, projectName(p), order});
        for (int sl = 1; sl <= kLines; ++sl)
            gConn.execute(QStringLiteral("insert into [CB Details] (ProjectID, TenderID, CBID, SlNo, WorkID, Quantity, "
                                         "Rate) values (?, ?, ?, ?, ?, ?, ?)"),
                          {projectName(p), order, id, sl, 100000 + sl, 1.25 + sl % 3, 10.5});
    };
    for (int b = 0; b < kOrderBills; ++b)
        addBill(0, kOrder, QString::number(b % 100 == 99 ? b : b + 1)); // now and then a number given twice
    for (int b = kOrderBills; b < kBills; ++b) {
        const int p = b % kProjects;
        addBill(p, QStringLiteral("WO-%1").arg(p == 0 ? 2 + b % 3 : 1 + b % 4), QString::number(b));
    }
    t.commit();
}

frmRCB& orderChosen()
{
    auto& f = ui::form<frmRCB>();
    f.cmbProjectID.setText(kProject);
    f.tndFill();
    f.cmbTenderID.setText(kOrder); // lists the bills
    return f;
}

// A bill and its lines as they were stored, kept aside to put back between rounds.
struct StoredBill {
    explicit StoredBill(long id)
    {
        exec(QStringLiteral("drop table if exists temp.kept_bill; drop table if exists temp.kept_lines"));
        for (const auto& [kept, table] : {std::pair{"kept_bill", "CB"}, std::pair{"kept_lines", "[CB Details]"}})
            gConn.execute(QStringLiteral("create temp table %1 as select * from %2 where ProjectID = ? and CBID = ?")
                              .arg(QLatin1String(kept), QLatin1String(table)),
                          {kProject, db::Value(id)});
    }
    // the kept rows were made from the tables themselves, so their columns stand alike
    void restore() const
    {
        exec(QStringLiteral("begin; insert into CB select * from temp.kept_bill; "
                            "insert into [CB Details] select * from temp.kept_lines; commit"));
    }
    static void exec(const QString& sql)
    {
        sqlite3* db = gConn.handle();
        check(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), db);
    }
};

// The plain side's list: one prepared query read into the texts and numbers and shown
// in a combo box in one go, through a plain string model.
struct PlainList {
    sqlite3_stmt* st = nullptr;
    QComboBox box;
    QStringListModel model;
    QStringList numbers;
    std::vector<long> ids;
    const QByteArray project = kProject.toUtf8(), order = kOrder.toUtf8();

    PlainList()
    {
        box.setModel(&model);
        sqlite3* db = gConn.handle();
        check(sqlite3_prepare_v2(db,
                                 "select CBID, billno from CB where ProjectID = ? and TenderID = ? "
                                 "order by billno, CBID",
                                 -1, &st, nullptr),
              db);
    }
    ~PlainList() { sqlite3_finalize(st); }
    void fill()
    {
        numbers.clear();
        ids.clear();
        bindText(st, 1, project);
        bindText(st, 2, order);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ids.push_back(long(sqlite3_column_int64(st, 0)));
            numbers << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                         sqlite3_column_bytes(st, 1));
        }
        sqlite3_reset(st);
        model.setStringList(numbers);
    }
};

void BillListThroughTheWindow(benchmark::State& state)
{
    frmRCB& f = orderChosen();
    for (auto _ : state)
        f.numberFill();
    if (f.lblBNo.ListCount() != kOrderBills)
        state.SkipWithError("another number of bills listed");
    state.counters["bills"] = kOrderBills;
}

void BillListOnePreparedQuery(benchmark::State& state)
{
    PlainList list;
    for (auto _ : state)
        list.fill();
    if (list.box.count() != kOrderBills)
        state.SkipWithError("another number of bills listed");
    state.counters["bills"] = kOrderBills;
}

void DeleteThroughTheWindow(benchmark::State& state)
{
    frmRCB& f = orderChosen();
    f.lblBNo.setListIndex(kChosen);
    const long id = f.chosenDocument();
    const StoredBill stored(id);
    for (auto _ : state) {
        state.PauseTiming();
        f.lblBNo.setListIndex(kChosen);
        bench::quiet->last.clear();
        state.ResumeTiming();
        f.cmdDel_Click();
        state.PauseTiming();
        if (bench::quiet->last != QLatin1String("Deleted..") || f.lblBNo.ListCount() != kOrderBills - 1)
            state.SkipWithError("the bill was not deleted");
        stored.restore();
        f.numberFill();
        state.ResumeTiming();
    }
    state.counters["lines"] = kLines;
}

void DeletePreparedByKey(benchmark::State& state)
{
    const long id = orderChosen().lblBNo.ItemData(kChosen);
    ui::existing<frmRCB>()->Unload();
    const StoredBill stored(id);
    sqlite3* db = gConn.handle();
    // the lines by key, then the header, in one transaction as one statement with its
    // trigger is
    sqlite3_stmt *lines = nullptr, *header = nullptr;
    check(sqlite3_prepare_v2(db, "delete from [CB Details] where ProjectID = ? and CBID = ?", -1, &lines, nullptr), db);
    check(sqlite3_prepare_v2(db, "delete from CB where ProjectID = ? and CBID = ?", -1, &header, nullptr), db);
    PlainList list;
    const QByteArray project = kProject.toUtf8();
    for (auto _ : state) {
        check(sqlite3_exec(db, "savepoint d", nullptr, nullptr, nullptr), db);
        for (sqlite3_stmt* st : {lines, header}) {
            bindText(st, 1, project);
            sqlite3_bind_int64(st, 2, id);
            check(sqlite3_step(st), db);
            sqlite3_reset(st);
        }
        const int deleted = sqlite3_changes(db);
        check(sqlite3_exec(db, "release d", nullptr, nullptr, nullptr), db);
        list.fill();
        state.PauseTiming();
        if (deleted != 1 || list.box.count() != kOrderBills - 1)
            state.SkipWithError("the bill was not deleted");
        stored.restore();
        state.ResumeTiming();
    }
    sqlite3_finalize(lines);
    sqlite3_finalize(header);
    state.counters["lines"] = kLines;
}

} // namespace

static bench::Suite suite("reprints", makeBills,
                          {{"BillListThroughTheWindow", "BillListOnePreparedQuery"},
                           {"DeleteThroughTheWindow", "DeletePreparedByKey"}});

CORVANTIS_BENCHMARK(suite, BillListThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, BillListOnePreparedQuery)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, DeleteThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, DeletePreparedByKey)->Unit(benchmark::kMillisecond);
