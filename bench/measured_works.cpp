// The measured works window on a project of 50 floors, each with 100 measured works
// and an order of 100 items awarded to one contractor: adding 20 works of the order to
// a floor (the rows priced at the floor's margins, the floor's store with its serial
// numbers and the project's lists, the grid filled again). Against the plainest SQL
// doing the same in one transaction: the priced rows and their descriptions by
// INSERT ... SELECT and UPDATE, the floor's types, the numbering by row_number(), both
// project lists deleted and rebuilt by INSERT ... SELECT, and one joined SELECT read
// into the grid's texts.
#include "contracts/frmPWorks1.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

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
    t.commit();
}

// Takes the added works off the floor again, so every run adds the same.
void removeAdded()
{
    gConn.execute(QStringLiteral("delete from [Project Works1] where ProjectID = ? and SectionID = ? and WorkID > ?"),
                  {kProject, kFloor, kMeasured});
}

frmPWorks1& window()
{
    gOpenProjectID = kProject;
    gOpenSectionID = QString::number(kFloor);
    auto& f = ui::form<frmPWorks1>();
    f.cmbTenderID.setText(kOrder);
    return f;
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
    int listed = 0;
    for (int r = 1; r < f.grd.Rows(); ++r)
        listed += f.grd.TextMatrix(r, 0).isEmpty() ? 0 : 1;
    if (listed != kItems || !bench::quiet->last.isEmpty())
        state.SkipWithError("another grid or a message");
    state.counters["rows"] = listed;
}

// The plain side: the same rows, serial numbers, lists and grid texts in one
// transaction of set statements.
void MeasuredWorksAddPlain(benchmark::State& state)
{
    const auto run = [](const char* sql, std::initializer_list<db::Value> params) {
        gConn.execute(QLatin1String(sql), params);
    };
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
        // the listed rows' descriptions
        run("update [Project Works1] set WorkDescription = DDesc where ProjectID = ? and SectionID = ? and WorkID in "
            "(select WorkID from PTItems where ProjectID = ? and TenderID = ? and SectionID = ?)",
            {kProject, kFloor, kProject, kOrder, kFloor});
        run("delete from [PWork Types1] where ProjectID = ? and SectionID = ?", {kProject, kFloor});
        run("insert into [PWork Types1] (ProjectID, SectionID, TypeID) select distinct ?1, ?2, W.TypeID from "
            "[Project Works1] A join Works W on W.WorkID = A.WorkID join PTItems I on I.ProjectID = ?1 and I.TenderID = ?3 "
            "and I.SectionID = ?2 and I.WorkID = A.WorkID where A.ProjectID = ?1 and A.SectionID = ?2",
            {kProject, kFloor, kOrder});
        run("update [Project Works1] set SlNo = N.n from (select A.rowid as id, row_number() over (order by W.TypeID, "
            "A.WorkID) as n from [Project Works1] A join Works W on W.WorkID = A.WorkID where A.ProjectID = ? and "
            "A.SectionID = ?) N where [Project Works1].rowid = N.id",
            {kProject, kFloor});
        run("delete from [TP Works1] where ProjectID = ?", {kProject});
        run("delete from [TPWork Types1] where ProjectID = ?", {kProject});
        run("insert into [TP Works1] (ProjectID, WorkID, WorkDescription, SlNo) select ?1, L.WorkID, L.WorkDescription, "
            "row_number() over (order by W.TypeID, L.WorkID) from (select WorkID, WorkDescription, max(rowid) from "
            "[Project Works1] where ProjectID = ?1 group by WorkID) L join Works W on W.WorkID = L.WorkID",
            {kProject});
        run("insert into [TPWork Types1] (ProjectID, TypeID) select distinct ?1, W.TypeID from [Project Works1] A "
            "join Works W on W.WorkID = A.WorkID where A.ProjectID = ?1",
            {kProject});
        t.commit();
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
                {kProject, kFloor, kOrder}, db::Recordset::ForwardOnly);
        grid.clear();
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
        benchmark::DoNotOptimize(grid.data());
    }
    if (int(grid.size()) != kItems)
        state.SkipWithError("another number of rows");
    state.counters["rows"] = double(grid.size());
}

} // namespace

static bench::Suite suite("measured_works", makeProject,
                          {{"MeasuredWorksAddThroughTheWindow", "MeasuredWorksAddPlain"}});

CORVANTIS_BENCHMARK(suite, MeasuredWorksAddThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, MeasuredWorksAddPlain)->Unit(benchmark::kMillisecond);
