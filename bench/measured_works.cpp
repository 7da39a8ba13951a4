// The measured works window on a project of 50 floors, each with 100 measured works
// and an order of 100 items awarded to one contractor: adding 20 works of the order to
// a floor (the rows priced at the floor's margins, the floor's store with its serial
// numbers and the project's lists, the grid filled again). Against the plainest SQL
// doing the same in one transaction: the priced rows and their descriptions by
// INSERT ... SELECT and UPDATE, the floor's types, the numbering by row_number(), both
// project lists deleted and rebuilt by INSERT ... SELECT, and one joined SELECT read
// into the grid's texts.
//
// One floor also holds 1,000 RCC works (12000-12999, each of its own member type with a
// steel percentage) and the steel requirement work 35000, and one work of the add
// floor has 2,000 dated lines. Deleting 50 RCC works through the grid menu (the works,
// work 35000 weighed anew, the floor stored) is set against one DELETE, one INSERT ...
// SELECT of work 35000's lines with the UPDATE of its quantity, and the add's plain
// numbering, lists and grid read; pasting the 2,000 lines onto another work against
// one DELETE, one INSERT ... SELECT and one UPDATE, and the grid read.
#include "contracts/frmPWorks1.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace {

const int kFloors = 50 * bench::scale();
constexpr int kMeasured = 100; // works 1..100 on every floor
constexpr int kItems = 100;    // the order's items: works 21..120
constexpr int kAdded = 20;     // works 101..120, items not yet measured
constexpr int kFloor = 25;
const QString kProject = QStringLiteral("P");
const QString kOrder = QStringLiteral("T1");
constexpr int kSteelFloor = 26;
constexpr int kRcc = 1000;          // works 12000..12999 on the steel floor
constexpr int kRccType = 11;        // their own work type, so they stand together in the grid
constexpr int kDeleted = 50;        // works 12100..12149
constexpr int kFirstDeleted = 12100;
constexpr int kLines = 2000;        // the lines of work kSource on the add floor
constexpr int kSource = 21, kTarget = 22;

void makeProject(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into WCats (CatID, CatName) values (1, 'CIVIL'), (2, 'FINISHES')"));
    for (int type = 1; type <= 10; ++type)
        gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName, CatID) values (?, ?, ?)"),
                      {type, QStringLiteral("TYPE %1").arg(type), 1 + type % 2});
    for (int w = 1; w <= 200; ++w)
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, TypeID, Unit, Measurement, WorkDescription, "
                                     "BDesc, MarketRate, CustomerRate, PWDRate, ConfRate, MRate, LRate, Discontinued) "
                                     "values (?, ?, ?, 'CUM', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                      {w, QStringLiteral("WORK %1").arg(w, 3, 10, QLatin1Char('0')), 1 + w % 10,
                       w % 17 == 0 ? QStringLiteral("L.S.") : QStringLiteral("LBH"),
                       QStringLiteral("Detailed description of work %1").arg(w), QStringLiteral("Brief %1").arg(w),
                       100.0 + w, 0.0, 90.0 + w, 110.0 + w, 40.3, 20.1});
    gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {kProject});
    gConn.execute(QStringLiteral("insert into PTenders (ProjectID, TenderID, ContractorID) values (?, ?, 'C1')"),
                  {kProject, kOrder});
    for (int s = 1; s <= kFloors; ++s) {
        gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, ?)"), {kProject, s});
        gConn.execute(QStringLiteral("insert into Sections (SectionID, Margin, LMargin) values (?, 10, 5)"), {s});
        for (int w = 1; w <= kMeasured; ++w) {
            gConn.execute(QStringLiteral("insert into [Project Works1] (ProjectID, SectionID, WorkID, SlNo, DDesc, BDesc, "
                                         "WorkDescription, Quantity, MarketRate, ConfRate, LRate, MLRate, MRate, ERate, "
                                         "ContractorID) values (?, ?, ?, ?, ?, ?, ?, ?, 100, ?, 20, 60, 40, 0, 'C1')"),
                          {kProject, s, w, w, QStringLiteral("Detailed %1").arg(w), QStringLiteral("Brief %1").arg(w),
                           QStringLiteral("Detailed %1").arg(w), 1.5 * w, 100.0 + w});
            gConn.execute(QStringLiteral("insert into [Project Works] (ProjectID, SectionID, WorkID, Quantity) values "
                                         "(?, ?, ?, ?)"),
                          {kProject, s, w, 2.0 * w});
        }
        for (int w = kMeasured + kAdded - kItems + 1; w <= kMeasured + kAdded; ++w) {
            gConn.execute(QStringLiteral("insert into PTItems (ProjectID, TenderID, SectionID, WorkID) values (?, ?, ?, ?)"),
                          {kProject, kOrder, s, w});
            gConn.execute(QStringLiteral("insert into PTRates (ProjectID, TenderID, ContractorID, SectionID, WorkID, "
                                         "itemRate, quoterate) values (?, ?, 'C1', ?, ?, ?, ?)"),
                          {kProject, kOrder, s, w, 95.0 + w, 99.0 + w});
        }
    }
    // the steel floor's RCC works, their member types' percentages and work 35000; the
    // RCC masters lengthen the list of works to add on every floor
    gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName, CatID) values (?, 'RCC', 1)"), {kRccType});
    for (int w = 12000; w < 12000 + kRcc; ++w) {
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, TypeID, Unit, Measurement, WorkDescription, "
                                     "BDesc, MarketRate, CustomerRate, PWDRate, ConfRate, MRate, LRate, Discontinued) "
                                     "values (?, ?, ?, 'CUM', 'LBH', ?, ?, 300, 0, 280, 310, 200, 50, 0)"),
                      {w, QStringLiteral("RCC %1").arg(w), kRccType, QStringLiteral("Detailed RCC %1").arg(w),
                       QStringLiteral("Brief RCC %1").arg(w)});
        gConn.execute(QStringLiteral("insert into [Project SR] (ProjectID, SectionID, StructureID, [Desc], SR) values "
                                     "(?, ?, ?, ?, ?)"),
                      {kProject, kSteelFloor, w - 12000, QStringLiteral("MEMBER%1").arg(w - 12000), 0.5 + (w % 4) * 0.5});
    }
    gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, TypeID, Unit, Measurement, Discontinued) values "
                                 "(35000, 'STEEL REQUIREMENTS', 1, 'KG', 'L.S.', 0)"));
    for (int w = 12000; w <= 35000; w = w + 1 == 12000 + kRcc ? 35000 : w + 1) {
        gConn.execute(QStringLiteral("insert into [Project Works1] (ProjectID, SectionID, WorkID, SlNo, DDesc, BDesc, "
                                     "WorkDescription, Quantity, MarketRate, ConfRate, LRate, ContractorID) values "
                                     "(?, ?, ?, 0, ?, ?, ?, ?, 300, 310, 50, 'C1')"),
                      {kProject, kSteelFloor, w, QStringLiteral("Detailed %1").arg(w), QStringLiteral("Brief %1").arg(w),
                       QStringLiteral("Detailed %1").arg(w), 0.25 * (1 + w % 40)});
        gConn.execute(QStringLiteral("insert into PTItems (ProjectID, TenderID, SectionID, WorkID) values (?, ?, ?, ?)"),
                      {kProject, kOrder, kSteelFloor, w});
    }
    // the dated lines of the work copied
    for (int n = 1; n <= kLines; ++n)
        gConn.execute(QStringLiteral("insert into [PWork Segments1] (ProjectID, SectionID, WorkID, SegmentID, "
                                     "SegmentDesc, L, B, H, Nos, Quantity, MDate1, Remarks) values (?, ?, ?, ?, ?, "
                                     "'2.50', '1.00', '0.30', '1.00', '0.75', ?, ?)"),
                      {kProject, kFloor, kSource, n, QStringLiteral("Line %1 of the measurement").arg(n),
                       QDate(2009, 3, 1 + n % 28),
                       n % 10 == 0 ? db::Value(QStringLiteral("checked")) : db::Value()});
    t.commit();
}

// Takes the added works off the floor again, so every run adds the same.
void removeAdded()
{
    gConn.execute(QStringLiteral("delete from [Project Works1] where ProjectID = ? and SectionID = ? and WorkID > ?"),
                  {kProject, kFloor, kMeasured});
}

// The window on a floor under the order; the window object lives on between benchmarks.
frmPWorks1& window(int floor = kFloor)
{
    gOpenProjectID = kProject;
    gOpenSectionID = QString::number(floor);
    auto& f = ui::form<frmPWorks1>();
    if (f.cmbSectionID.Text() != QString::number(floor)) {
        f.cmbSectionID.setText(QString::number(floor));
        f.cmbSectionID_Click();
    }
    f.cmbTenderID.setText(kOrder);
    return f;
}

int rowOf(const frmPWorks1& f, int work)
{
    for (int r = 1; r < f.grd.Rows(); ++r)
        if (f.grd.TextMatrix(r, 0) == QString::number(work))
            return r;
    return -1;
}

int listedRows(const frmPWorks1& f)
{
    int listed = 0;
    for (int r = 1; r < f.grd.Rows(); ++r)
        listed += f.grd.TextMatrix(r, 0).isEmpty() ? 0 : 1;
    return listed;
}

// The grid's texts of a floor's works under the order, read as plainly as they go.
std::vector<QStringList> plainGrid(int floor)
{
    db::Recordset rs;
    rs.open(QStringLiteral(
                "select a.WorkID, b.WorkName, a.Quantity, b.Unit, a.MarketRate, a.CustomerRate, a.PWDRate, "
                "a.ConfRate, a.LRate, a.MLRate, a.MRate, a.ERate, coalesce(q.Quantity, 0) from [Project Works1] a "
                "join Works b on a.WorkID = b.WorkID join [Work Types] c on b.TypeID = c.TypeID join PTItems e on "
                "e.ProjectID = a.ProjectID and e.SectionID = a.SectionID and e.WorkID = a.WorkID left join "
                "[Project Works] q on q.ProjectID = a.ProjectID and q.SectionID = a.SectionID and q.WorkID = "
                "a.WorkID join PTenders T on T.ProjectID = a.ProjectID and T.TenderID = e.TenderID where "
                "a.ProjectID = ? and a.SectionID = ? and e.TenderID = ? and a.ContractorID = T.ContractorID "
                "order by c.CatID, b.TypeID, b.WorkID"),
            {kProject, floor, kOrder}, db::Recordset::ForwardOnly);
    std::vector<QStringList> grid;
    for (; !rs.eof(); rs.moveNext()) {
        const double q = rs.field(2).toDouble();
        QStringList cells{base::numText(rs.field(0).toDouble()), rs.field(1).toString(), base::numText(q),
                          rs.field(3).toString()};
        for (int i = 4; i <= 8; ++i)
            cells << base::format00(rs.field(i).toDouble());
        for (int i = 4; i <= 8; ++i)
            cells << base::format00(q * rs.field(i).toDouble());
        for (int i = 9; i <= 11; ++i)
            cells << base::format00(rs.field(i).toDouble()) << base::format00(q * rs.field(i).toDouble());
        cells << base::format00(rs.field(12).toDouble());
        grid.push_back(std::move(cells));
    }
    return grid;
}

void run(const char* sql, std::initializer_list<db::Value> params)
{
    gConn.execute(QLatin1String(sql), params);
}

// The plain store of a floor: the listed rows' descriptions, the floor's types, its
// serial numbers and both project lists rebuilt, a row already so not written again
// and the types taken from the works just listed.
void plainStore(int floor)
{
    run("update [Project Works1] set WorkDescription = DDesc where ProjectID = ? and SectionID = ? and WorkID in "
        "(select WorkID from PTItems where ProjectID = ? and TenderID = ? and SectionID = ?) and WorkDescription is "
        "not DDesc collate binary",
        {kProject, floor, kProject, kOrder, floor});
    run("delete from [PWork Types1] where ProjectID = ? and SectionID = ?", {kProject, floor});
    run("insert into [PWork Types1] (ProjectID, SectionID, TypeID) select distinct ?1, ?2, W.TypeID from "
        "[Project Works1] A join Works W on W.WorkID = A.WorkID join PTItems I on I.ProjectID = ?1 and I.TenderID = ?3 "
        "and I.SectionID = ?2 and I.WorkID = A.WorkID where A.ProjectID = ?1 and A.SectionID = ?2",
        {kProject, floor, kOrder});
    run("update [Project Works1] set SlNo = N.n from (select A.rowid as id, row_number() over (order by W.TypeID, "
        "A.WorkID) as n from [Project Works1] A join Works W on W.WorkID = A.WorkID where A.ProjectID = ? and "
        "A.SectionID = ?) N where [Project Works1].rowid = N.id and SlNo is not N.n",
        {kProject, floor});
    run("delete from [TP Works1] where ProjectID = ?", {kProject});
    run("delete from [TPWork Types1] where ProjectID = ?", {kProject});
    run("insert into [TP Works1] (ProjectID, WorkID, WorkDescription, SlNo) select ?1, L.WorkID, L.WorkDescription, "
        "row_number() over (order by W.TypeID, L.WorkID) from (select WorkID, WorkDescription, max(rowid) from "
        "[Project Works1] where ProjectID = ?1 group by WorkID) L join Works W on W.WorkID = L.WorkID",
        {kProject});
    run("insert into [TPWork Types1] (ProjectID, TypeID) select distinct ?1, W.TypeID from [TP Works1] L "
        "join Works W on W.WorkID = L.WorkID where L.ProjectID = ?1",
        {kProject});
}

void markAdded(frmPWorks1& f)
{
    for (int i = 0; i < f.cmbWorks.ListCount(); ++i) {
        const long w = f.cmbWorks.ItemData(i);
        f.cmbWorks.setSelected(i, w > kMeasured && w <= kMeasured + kAdded);
    }
}

void MeasuredWorksAddThroughTheWindow(benchmark::State& state)
{
    frmPWorks1& f = window();
    bench::quiet->last.clear();
    for (auto _ : state) {
        state.PauseTiming();
        removeAdded();
        f.workFill();
        f.grdFill();
        markAdded(f);
        state.ResumeTiming();
        f.cmdDown_Click();
    }
    const int listed = listedRows(f);
    if (listed != kItems || !bench::quiet->last.isEmpty())
        state.SkipWithError("another grid or a message");
    state.counters["rows"] = listed;
}

// The plain side: the same rows, serial numbers, lists and grid texts in one
// transaction of set statements.
void MeasuredWorksAddPlain(benchmark::State& state)
{
    std::vector<QStringList> grid;
    for (auto _ : state) {
        state.PauseTiming();
        removeAdded();
        state.ResumeTiming();
        const db::Value margin = gConn.scalar(QStringLiteral("select Margin from Sections where SectionID = ?"), {kFloor});
        const db::Value lMargin = gConn.scalar(QStringLiteral("select LMargin from Sections where SectionID = ?"), {kFloor});
        const double mf = (100 + margin.toDouble()) / 100, lf = (100 + lMargin.toDouble()) / 100;
        db::Transaction t;
        // the priced rows, measured for the order's contractor at the final rates
        run("insert into [Project Works1] (ProjectID, SectionID, WorkID, DDesc, BDesc, WorkDescription, MarketRate, "
            "CustomerRate, PWDRate, ConfRate, LRate, Quantity, ContractorID) "
            "select ?1, ?2, W.WorkID, W.WorkDescription, W.BDesc, W.WorkDescription, "
            "case when W.MarketRate = 0 then 0 else round(W.MarketRate - W.MRate - W.LRate + W.MRate * ?3 + W.LRate * ?4) end, "
            "case when W.CustomerRate = 0 then 0 else round(W.CustomerRate - W.MRate - W.LRate + W.MRate * ?3 + W.LRate * ?4) end, "
            "case when W.PWDRate = 0 then 0 else round(W.PWDRate - W.MRate - W.LRate + W.MRate * ?3 + W.LRate * ?4) end, "
            "coalesce(R.itemRate, case when W.ConfRate = 0 then 0 else round(W.ConfRate - W.MRate - W.LRate + W.MRate * ?3 + W.LRate * ?4) end), "
            "round(W.LRate * ?4, 2), case when W.Measurement = 'L.S.' then 1 end, T.ContractorID "
            "from Works W join PTItems I on I.ProjectID = ?1 and I.TenderID = ?5 and I.SectionID = ?2 and I.WorkID = W.WorkID "
            "join PTenders T on T.ProjectID = ?1 and T.TenderID = ?5 "
            "left join PTRates R on R.ProjectID = ?1 and R.TenderID = ?5 and R.ContractorID = T.ContractorID and "
            "R.SectionID = ?2 and R.WorkID = W.WorkID where W.WorkID between ?6 and ?7",
            {kProject, kFloor, mf, lf, kOrder, kMeasured + 1, kMeasured + kAdded});
        plainStore(kFloor);
        t.commit();
        grid = plainGrid(kFloor);
        benchmark::DoNotOptimize(grid.data());
    }
    if (int(grid.size()) != kItems)
        state.SkipWithError("another number of rows");
    state.counters["rows"] = double(grid.size());
}

// ---- deleting RCC works ------------------------------------------------------------------

// The deleted RCC works back on the steel floor, as they were made.
void restoreRcc()
{
    for (int w = kFirstDeleted; w < kFirstDeleted + kDeleted; ++w)
        gConn.execute(QStringLiteral("insert into [Project Works1] (ProjectID, SectionID, WorkID, SlNo, DDesc, BDesc, "
                                     "WorkDescription, Quantity, MarketRate, ConfRate, LRate, ContractorID) select ?, "
                                     "?, ?, 0, 'Detailed', 'Brief', 'Detailed', ?, 300, 310, 50, 'C1' where not exists "
                                     "(select 1 from [Project Works1] where ProjectID = ? and SectionID = ? and "
                                     "WorkID = ?)"),
                      {kProject, kSteelFloor, w, 0.25 * (1 + w % 40), kProject, kSteelFloor, w});
}

long long steelLineCount()
{
    return gConn
        .scalar(QStringLiteral("select count(*) from [PWork Segments1] where ProjectID = ? and SectionID = ? and "
                               "WorkID = 35000"),
                {kProject, kSteelFloor})
        .toLongLong();
}

void MeasuredWorksDeleteThroughTheMenu(benchmark::State& state)
{
    frmPWorks1& f = window(kSteelFloor);
    bench::quiet->last.clear();
    for (auto _ : state) {
        state.PauseTiming();
        restoreRcc();
        f.grdFill();
        const int first = rowOf(f, kFirstDeleted);
        f.grd.setRow(first + kDeleted - 1);
        f.grd.setRowSel(first); // chosen from the bottom up
        state.ResumeTiming();
        f.delRows();
    }
    const int listed = listedRows(f);
    if (bench::quiet->last != QLatin1String("Deleted.") || steelLineCount() != kRcc - kDeleted)
        state.SkipWithError("another outcome");
    state.counters["rows"] = listed;
}

// The plain side: the works deleted, work 35000's lines and quantity from one INSERT
// ... SELECT and one UPDATE, the floor stored and its grid read, in one transaction.
void MeasuredWorksDeletePlain(benchmark::State& state)
{
    std::vector<QStringList> grid;
    for (auto _ : state) {
        state.PauseTiming();
        restoreRcc();
        state.ResumeTiming();
        db::Transaction t;
        run("delete from [Project Works1] where ProjectID = ? and SectionID = ? and WorkID between ? and ?",
            {kProject, kSteelFloor, kFirstDeleted, kFirstDeleted + kDeleted - 1});
        run("delete from [PWork Segments1] where ProjectID = ? and SectionID = ? and WorkID = 35000",
            {kProject, kSteelFloor});
        run("insert into [PWork Segments1] (ProjectID, SectionID, WorkID, SegmentID, SegmentDesc, L, B, H, Nos, "
            "Quantity) select ?1, ?2, 35000, row_number() over (order by W.WorkID), 'Steel Requirements for ' || "
            "upper(substr(S.[Desc], 1, 1)) || lower(substr(S.[Desc], 2)) || ' @' || printf('%.15g', S.SR) || "
            "' % of vol. for ' || printf('%.15g', coalesce(W.Quantity, 0)) || ' m3 of RCC.', '-', '-', '-', "
            "printf('%.2f', round(coalesce(W.Quantity, 0) * S.SR * 78.5, 2)), printf('%.2f', "
            "round(coalesce(W.Quantity, 0) * S.SR * 78.5, 2)) from [Project Works1] W join [Project SR] S on "
            "S.ProjectID = W.ProjectID and S.SectionID = W.SectionID and S.StructureID in (W.WorkID - 12000, "
            "W.WorkID - 13000, W.WorkID - 14000, W.WorkID - 55000) where W.ProjectID = ?1 and W.SectionID = ?2 and "
            "(W.WorkID between 12000 and 14998 or W.WorkID between 55000 and 55998) order by W.WorkID",
            {kProject, kSteelFloor});
        run("update [Project Works1] set Quantity = (select coalesce(sum(cast(Quantity as real)), 0) from "
            "[PWork Segments1] where ProjectID = ?1 and SectionID = ?2 and WorkID = 35000) where ProjectID = ?1 and "
            "SectionID = ?2 and WorkID = 35000",
            {kProject, kSteelFloor});
        plainStore(kSteelFloor);
        t.commit();
        grid = plainGrid(kSteelFloor);
        benchmark::DoNotOptimize(grid.data());
    }
    if (steelLineCount() != kRcc - kDeleted)
        state.SkipWithError("another number of lines");
    state.counters["rows"] = double(grid.size());
}

// ---- pasting a work's lines --------------------------------------------------------------

long long targetLineCount()
{
    return gConn
        .scalar(QStringLiteral("select count(*) from [PWork Segments1] where ProjectID = ? and SectionID = ? and "
                               "WorkID = ?"),
                {kProject, kFloor, kTarget})
        .toLongLong();
}

void MeasuredWorksPasteThroughTheMenu(benchmark::State& state)
{
    frmPWorks1& f = window(kFloor);
    f.grdFill();
    f.copyWorkID = kSource;
    bench::quiet->last.clear();
    for (auto _ : state) {
        state.PauseTiming();
        f.grd.setRow(rowOf(f, kTarget));
        state.ResumeTiming();
        f.mnuPaste_Click();
    }
    if (bench::quiet->last != QLatin1String("Copied..") || targetLineCount() != kLines)
        state.SkipWithError("another outcome");
    state.counters["lines"] = double(targetLineCount());
}

// The plain side: the target's lines replaced by one INSERT ... SELECT, its quantity by
// one UPDATE, in one transaction, and the grid read.
void MeasuredWorksPastePlain(benchmark::State& state)
{
    std::vector<QStringList> grid;
    for (auto _ : state) {
        db::Transaction t;
        run("delete from [PWork Segments1] where ProjectID = ? and SectionID = ? and WorkID = ?",
            {kProject, kFloor, kTarget});
        run("insert into [PWork Segments1] (ProjectID, SectionID, WorkID, SegmentID, SegmentDesc, L, B, H, Nos, "
            "Quantity, MDate1, Remarks) select ProjectID, SectionID, ?3, SegmentID, SegmentDesc, L, B, H, Nos, "
            "Quantity, MDate1, Remarks from [PWork Segments1] where ProjectID = ?1 and SectionID = ?2 and WorkID = ?4 "
            "order by rowid",
            {kProject, kFloor, kTarget, kSource});
        run("update [Project Works1] set Quantity = (select S.Quantity from [Project Works1] S where S.ProjectID = ?1 "
            "and S.SectionID = ?2 and S.WorkID = ?4) where ProjectID = ?1 and SectionID = ?2 and WorkID = ?3",
            {kProject, kFloor, kTarget, kSource});
        t.commit();
        grid = plainGrid(kFloor);
        benchmark::DoNotOptimize(grid.data());
    }
    if (targetLineCount() != kLines)
        state.SkipWithError("another number of lines");
    state.counters["lines"] = double(targetLineCount());
}

} // namespace

static bench::Suite suite("measured_works", makeProject,
                          {{"MeasuredWorksAddThroughTheWindow", "MeasuredWorksAddPlain"},
                           {"MeasuredWorksDeleteThroughTheMenu", "MeasuredWorksDeletePlain"},
                           {"MeasuredWorksPasteThroughTheMenu", "MeasuredWorksPastePlain"}});

CORVANTIS_BENCHMARK(suite, MeasuredWorksAddThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, MeasuredWorksAddPlain)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, MeasuredWorksDeleteThroughTheMenu)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, MeasuredWorksDeletePlain)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, MeasuredWorksPasteThroughTheMenu)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, MeasuredWorksPastePlain)->Unit(benchmark::kMillisecond);
