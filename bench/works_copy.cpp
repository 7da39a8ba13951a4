// The floor copy of the works window: floor 1 of a 50-floor project holds 500 works
// with 20,000 measurement lines, their work types and 5,000 analysis rows, copied onto
// the 49 floors that follow it by workCopy, one floor after another in one
// transaction; against one INSERT ... SELECT per table and floor with the columns
// written out, in one transaction. Each round replaces the same rows: the following
// floors hold them before the first.
#include "core/db/Connection.h"
#include "core/db/RowCopy.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "support/BenchSession.h"
#include "works/frmPWorks.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <stdexcept>

namespace {

// SectionID values run from 1 to kFloors: floor 1 is the source and floors 2 to 50 are the
// targets, so after a round every copied table holds 50 times its floor-1 rows, which check()
// relies on.
constexpr int kFloors = 50; // 1 to 50
constexpr int kWorks = 500;
// Scaled by bench::scale(). At scale 1 the 20,000 lines over 500 works give each work 40 segments,
// because i / kWorks + 1 runs from 1 to 40.
const int kLines = 20000 * bench::scale();
// Spread over the three analysis tables by i % 3, so check() compares only their sum.
const int kAnalysis = 5000 * bench::scale();
const QString kProject = QStringLiteral("WORKS TOWER");
// The same order fixes the deletes and copies lists in SetBasedInsertSelect, where index i pairs a
// table's delete with its insert.
const char* const kTables[] = {"Project Works", "PWork Segments", "PWork Types", "WMaterials0", "WLabours0", "WMachines0"};

// Builds the whole data file in one transaction, committed only at the end: floor 1 first, then
// its copies onto floors 2 to 50.
void makeProject(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into Projects (ProjectID, ProjectName) values (?, ?)"), {kProject, kProject});
    for (int s = 1; s <= kFloors; ++s)
        gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, ?)"),
                      {kProject, s});
    // Work numbers 40000 to 40499. Segments and analysis rows point at 40000 + i % kWorks, so each
    // of them names a work that exists.
    for (int w = 0; w < kWorks; ++w)
        gConn.execute(QStringLiteral("insert into [Project Works] (ProjectID, SectionID, WorkID, SlNo, Quantity, "
                                     "ConfRate, LRate, WorkDescription) values (?, 1, ?, ?, ?, ?, ?, ?)"),
                      {kProject, 40000 + w, w + 1, 1.5 * w, 100.0 + w, 20.0, QStringLiteral("Work %1").arg(w)});
    // For i = 1234 the row goes to work 40234 with SegmentID 3.
    for (int i = 0; i < kLines; ++i)
        gConn.execute(QStringLiteral("insert into [PWork Segments] (ProjectID, SectionID, WorkID, SegmentID, "
                                     "SegmentDesc, L, B, H, Nos, Quantity) values (?, 1, ?, ?, ?, '2.00', '1.00', "
                                     "'0.50', '1', '1.00')"),
                      {kProject, 40000 + i % kWorks, i / kWorks + 1, QStringLiteral("Line %1").arg(i)});
    // The 20 types are copied like the other tables, but check() does not count them.
    for (int type = 1; type <= 20; ++type)
        gConn.execute(QStringLiteral("insert into [PWork Types] (ProjectID, SectionID, TypeID) values (?, 1, ?)"),
                      {kProject, type});
    const char* analysis[] = {"insert into [WMaterials0] (ProjectID, SectionID, WorkID, MaterialID, UMperUW) values "
                              "(?, 1, ?, ?, 1.25)",
                              "insert into [WLabours0] (ProjectID, SectionID, WorkID, LabourID, ULperUW) values (?, "
                              "1, ?, ?, 0.5)",
                              "insert into [WMachines0] (ProjectID, SectionID, WorkID, MID, UeperUW) values (?, 1, ?, "
                              "?, 0.1)"};
    // For i = 7 the row goes to WLabours0 (7 % 3 = 1), with work 40007 and item 8 (7 % 50 + 1).
    for (int i = 0; i < kAnalysis; ++i)
        gConn.execute(QLatin1String(analysis[i % 3]), {kProject, 40000 + i % kWorks, i % 50 + 1});
    // the floors that follow hold their copies already, so that every round, the first
    // too, replaces them
    for (const char* table : kTables)
        for (int s = 2; s <= kFloors; ++s)
            db::copyRows(gConn, QLatin1String(table), {{QStringLiteral("SectionID"), s}},
                         QStringLiteral("ProjectID = ? and SectionID = 1"), {kProject});
    t.commit();
}

// Counts the project's rows over all floors. The table name is spliced into the SQL text, so it
// must come from the fixed names used here.
long long rowsOf(const char* table)
{
    return gConn
        .scalar(QStringLiteral("select count(*) from [%1] where ProjectID = ?").arg(QLatin1String(table)), {kProject})
        .toLongLong();
}

void check()
{
    // At scale 1 this expects 25,000 works, 1,000,000 segments and 250,000 analysis rows. The
    // exception stops the run.
    if (rowsOf("Project Works") != kFloors * kWorks || rowsOf("PWork Segments") != kFloors * kLines ||
        rowsOf("WMaterials0") + rowsOf("WLabours0") + rowsOf("WMachines0") != kFloors * kAnalysis)
        throw std::runtime_error("wrong rows");
}

void WorkCopyThroughTheWindow(benchmark::State& state)
{
    // The project and source floor are set once, before the loop; workCopy receives only the
    // target floor.
    auto& f = ui::form<frmPWorks>();
    f.cmbProjectID.setText(kProject);
    f.cmbSectionID.setText(QStringLiteral("1"));
    for (auto _ : state) {
        db::Transaction t;
        for (int s = 2; s <= kFloors; ++s)
            f.workCopy(s);
        t.commit();
        // The verification counts are kept out of the measured time.
        state.PauseTiming();
        check();
        state.ResumeTiming();
    }
    // Reported once, after the last round, over the five counted tables; PWork Types is left out.
    state.counters["rows"] = double(rowsOf("Project Works") + rowsOf("PWork Segments") + rowsOf("WMaterials0") +
                                    rowsOf("WLabours0") + rowsOf("WMachines0"));
}

void SetBasedInsertSelect(benchmark::State& state)
{
    QStringList copies, deletes;
    for (const char* table : kTables) {
        // mid(2) drops the first two columns, because the insert names ProjectID and SectionID
        // itself.
        const QStringList rest = db::columnsOf(QLatin1String(table)).mid(2);
        QStringList quoted;
        for (const QString& c : rest)
            quoted << QLatin1Char('[') + c + QLatin1Char(']');
        // ?1 and ?2 are numbered SQLite parameters, so the single binding {kProject, s} serves
        // both statements. In the select list, ?2 becomes the new SectionID.
        copies << QStringLiteral("insert into [%1] (ProjectID, SectionID, %2) select ProjectID, ?2, %2 from [%1] where "
                                 "ProjectID = ?1 and SectionID = 1")
                      .arg(QLatin1String(table), quoted.join(QStringLiteral(", ")));
        deletes << QStringLiteral("delete from [%1] where ProjectID = ?1 and SectionID = ?2").arg(QLatin1String(table));
    }
    for (auto _ : state) {
        db::Transaction t;
        for (int s = 2; s <= kFloors; ++s)
            for (qsizetype i = 0; i < copies.size(); ++i) {
                // The delete runs first so that each floor ends a round with exactly one copy of
                // floor 1; without it the copied rows would pile up with every round.
                gConn.execute(deletes[i], {kProject, s});
                gConn.execute(copies[i], {kProject, s});
            }
        t.commit();
        state.PauseTiming();
        check();
        state.ResumeTiming();
    }
}

} // namespace

// The suite gets the setup that builds the data file and the pair of benchmarks it compares.
static bench::Suite suite("works_copy", makeProject, {{"WorkCopyThroughTheWindow", "SetBasedInsertSelect"}});

CORVANTIS_BENCHMARK(suite, WorkCopyThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SetBasedInsertSelect)->Unit(benchmark::kMillisecond);
