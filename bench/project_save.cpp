// Saving a new project with 50 floors ticked and 300 concrete member types: the
// projects window's whole save (the project row, 50 floor rows and 15,000 steel rows
// in one transaction, the message, the refill of the project list) against one
// INSERT ... SELECT that makes the same steel rows. Each round saves a new project;
// it is deleted again outside the timing.
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "projects/frmProjects.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

const int kFloors = 50 * bench::scale();
constexpr int kTypes = 300;
const QString kProject = QStringLiteral("BENCH'S TOWER");

void makeMasters(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    for (int s = 1; s <= kFloors; ++s)
        gConn.execute(QStringLiteral("insert into Sections (SectionID, SectionName) values (?, ?)"),
                      {s, QStringLiteral("FLOOR %1").arg(s)});
    for (int c = 1; c <= kTypes; ++c)
        gConn.execute(QStringLiteral("insert into Concretes (StructureID, [Desc], SR) values (?, ?, ?)"),
                      {c, QStringLiteral("MEMBER TYPE %1").arg(c), 0.5 + c * 0.01});
    t.commit();
}

void forget()
{
    gConn.execute(QStringLiteral("delete from Projects where ProjectID = ?"), {kProject});
    gConn.execute(QStringLiteral("delete from [Project SR] where ProjectID = ?"), {kProject});
}

void check(long long expected)
{
    const long long rows =
        gConn.scalar(QStringLiteral("select count(*) from [Project SR] where ProjectID = ?"), {kProject}).toLongLong();
    if (rows != expected)
        throw std::runtime_error("wrong number of steel rows");
}

void SaveNewProjectThroughTheWindow(benchmark::State& state)
{
    auto& f = ui::form<frmProjects>();
    for (auto _ : state) {
        f.cmbProjectID.setText(kProject);
        f.cmbProjectID_Click();
        f.txtPName.setText(QStringLiteral("A TOWER OF FIFTY FLOORS"));
        for (int i = 0; i < f.cmbSectionID.ListCount(); ++i)
            f.cmbSectionID.setSelected(i, true);
        f.cmdOK.press();

        state.PauseTiming();
        if (bench::quiet->last != QLatin1String("Data Saved.."))
            state.SkipWithError(qPrintable(bench::quiet->last));
        check(kFloors * kTypes);
        forget();
        state.ResumeTiming();
    }
    state.counters["steel rows"] = kFloors * kTypes;
}

void OneInsertSelect(benchmark::State& state)
{
    const QString sql = QStringLiteral(
        "insert into [Project SR] ([ProjectID], [SectionID], [StructureID], [Desc], [SR]) "
        "select ?, S.[SectionID], C.[StructureID], C.[Desc], C.[SR] from [Sections] S cross join [Concretes] C "
        "order by S.rowid, C.rowid");
    for (auto _ : state) {
        db::Transaction t;
        gConn.execute(sql, {kProject});
        t.commit();

        state.PauseTiming();
        check(kFloors * kTypes);
        forget();
        state.ResumeTiming();
    }
    state.counters["steel rows"] = kFloors * kTypes;
}

} // namespace

static bench::Suite suite("project_save",
                          [](const QString& path) {
                              gRightDelete = true;
                              makeMasters(path);
                          },
                          {{"SaveNewProjectThroughTheWindow", "OneInsertSelect"}});

CORVANTIS_BENCHMARK(suite, SaveNewProjectThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, OneInsertSelect)->Unit(benchmark::kMillisecond);
