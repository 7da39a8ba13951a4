// The copies of a 50-floor project of 5,000 works, each with 5 measurement lines and
// 10 analysis lines: the whole project copied under a new ID through its dialog,
// against one INSERT ... SELECT per table written by hand; and floor 1 (500 of those
// works) copied onto floor 2 with "All Items" and its rates adjusted, through their
// dialogs, against set-based statements written by hand. Each round writes the same rows.
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "projects/frmCopyProjects.h"
#include "support/BenchSession.h"
#include "works/frmAdjustRates.h"
#include "works/frmCopyTo.h"
#include "works/frmPWorks.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <stdexcept>

namespace {

// Floors scale with bench::scale(); at scale 1 the last floor is 50.
const int kFloors = 50 * bench::scale();
constexpr int kFirstFloorWorks = 500;
constexpr int kOtherFloorWorks = 90; // 500 + 48 x 90 + 180 = 5,000
constexpr int kLines = 5;
constexpr int kAnalysis = 10;
const QString kProject = QStringLiteral("TOWER");
const QString kCopy = QStringLiteral("TOWER COPY");
// A JSON array of the 500 work IDs 40000 to 40499. It is bound wherever the SQL reads json_each,
// so one parameter stands for the whole set.
const QString kWorkSet = [] {
    QStringList ids;
    for (int w = 0; w < kFirstFloorWorks; ++w)
        ids << QString::number(40000 + w);
    return QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']');
}();

// Floor 1 holds 500 works, the last floor 180 and every other floor 90; each floor's works take
// IDs from 40000 up, so floor 2's IDs 40000 to 40089 all lie inside kWorkSet.
int worksOn(int floor)
{
    return floor == 1 ? kFirstFloorWorks : floor == kFloors ? 2 * kOtherFloorWorks : kOtherFloorWorks;
}

void makeProject(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into Projects (ProjectID, ProjectName) values (?, ?)"), {kProject, kProject});
    // 40 materials and 40 labours with IDs 1 to 40, the range every analysis line points into.
    for (int m = 1; m <= 40; ++m) {
        gConn.execute(QStringLiteral("insert into Materials (MaterialID, [Desc], Rate) values (?, ?, ?)"),
                      {m, QStringLiteral("M%1").arg(m), 10.0 + m});
        gConn.execute(QStringLiteral("insert into Labours (LabourID, [Desc], Wage) values (?, ?, ?)"),
                      {m, QStringLiteral("L%1").arg(m), 5.0 + m});
    }
    // The Works master holds only the 500 IDs of kWorkSet; the other floors reuse its first IDs.
    gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, TypeID) select value, 'W' || value, 1 from "
                                 "json_each(?)"),
                  {kWorkSet});
    for (int s = 1; s <= kFloors; ++s) {
        gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, ?)"),
                      {kProject, s});
        gConn.execute(QStringLiteral("insert into [Project Masonries] (ProjectID, SectionID, StructureID, [Desc]) "
                                     "values (?, ?, 1, 'wall')"),
                      {kProject, s});
        for (int w = 0; w < worksOn(s); ++w) {
            const int work = 40000 + w;
            // Quantity, rates and serial number follow the work's place w on its floor, so a work
            // carries the same figures on every floor it appears on.
            gConn.execute(QStringLiteral("insert into [Project Works] (ProjectID, SectionID, WorkID, SlNo, Quantity, "
                                         "MarketRate, ConfRate, LRate, WorkDescription) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {kProject, s, work, w + 1, 1.5 * w, 90.0 + w, 100.0 + w, 20.0, QStringLiteral("Work %1").arg(w)});
            for (int l = 1; l <= kLines; ++l)
                gConn.execute(QStringLiteral("insert into [PWork Segments] (ProjectID, SectionID, WorkID, SegmentID, "
                                             "SegmentDesc, L, B, H, Nos, Quantity) values (?, ?, ?, ?, 'line', '2.00', "
                                             "'1.00', '0.50', '1', '1.00')"),
                              {kProject, s, work, l});
            // Even a gives a labour line and odd a a material line, 5 of each per work, with item
            // (w + a) % 40 + 1; no machine lines are made.
            for (int a = 0; a < kAnalysis; ++a)
                gConn.execute(a % 2 ? QStringLiteral("insert into [WMaterials0] (ProjectID, SectionID, WorkID, "
                                                     "MaterialID, UMperUW) values (?, ?, ?, ?, 1.25)")
                                    : QStringLiteral("insert into [WLabours0] (ProjectID, SectionID, WorkID, LabourID, "
                                                     "ULperUW) values (?, ?, ?, ?, 0.5)"),
                              {kProject, s, work, (w + a) % 40 + 1});
        }
    }
    t.commit();
}

// Counts one project's rows in a table; the copy checks compare these counts, not the row
// contents.
long long rowsOf(const QString& table, const QString& project)
{
    return gConn.scalar(QStringLiteral("select count(*) from [%1] where ProjectID = ?").arg(table), {project}).toLongLong();
}

void dropCopy()
{
    // Deletes the copy's Projects row between rounds, with timing paused.
    gConn.execute(QStringLiteral("delete from Projects where ProjectID = ?"), {kCopy});
}

void checkCopy()
{
    // For each table the dialog copies, the copy must hold as many rows as the source; any
    // difference stops the run with an exception.
    for (const QString& table : frmCopyProjects::copiedTables())
        if (rowsOf(table, kCopy) != rowsOf(table, kProject))
            throw std::runtime_error("wrong copy");
}

void ProjectCopyThroughTheDialog(benchmark::State& state)
{
    auto& f = ui::form<frmCopyProjects>();
    // Only the save click is timed; the message check, the row counts and the removal of the copy
    // run with timing paused.
    for (auto _ : state) {
        f.cmbProjectID.setText(kProject);
        f.cmbNProjectID.setText(kCopy);
        f.cmdSave_Click();
        state.PauseTiming();
        // bench::quiet->last holds the last message text recorded; anything but the copy message
        // stops the run and reports that text.
        if (bench::quiet->last != QLatin1String("Project Copied.."))
            throw std::runtime_error(bench::quiet->last.toStdString());
        checkCopy();
        dropCopy();
        state.ResumeTiming();
    }
    // At scale 1 this counter reads 5,000.
    state.counters["works"] = double(rowsOf(QStringLiteral("Project Works"), kProject));
}

void ProjectCopyByHand(benchmark::State& state)
{
    QStringList copies;
    for (const QString& table : frmCopyProjects::copiedTables()) {
        // The first column from db::columnsOf is left out and ProjectID given in its place, bound
        // to kCopy; with columns ProjectID, A, B the statement reads insert into [T] (ProjectID,
        // [A], [B]) select ?, [A], [B] from [T] where ProjectID = ?.
        const QString rest = QLatin1Char('[') + db::columnsOf(table).mid(1).join(QStringLiteral("], [")) + QLatin1Char(']');
        copies << QStringLiteral("insert into [%1] (ProjectID, %2) select ?, %2 from [%1] where ProjectID = ?")
                      .arg(table, rest);
    }
    // Statements are built once before the loop. Each round runs every table's copy in one
    // transaction, over the same table list the dialog uses, so checkCopy can compare them.
    for (auto _ : state) {
        db::Transaction t;
        for (const QString& sql : copies)
            gConn.execute(sql, {kCopy, kProject});
        t.commit();
        state.PauseTiming();
        checkCopy();
        dropCopy();
        state.ResumeTiming();
    }
}

// Opens the works window on floor 1 and fills its grid, which must reach kFirstFloorWorks + 1 rows
// or the run stops.
frmPWorks& worksWindow()
{
    auto& w = ui::form<frmPWorks>();
    w.cmbProjectID.setText(kProject);
    w.cmbSectionID.setText(QStringLiteral("1"));
    w.grdFill();
    if (w.grd.Rows() < kFirstFloorWorks + 1)
        throw std::runtime_error("grid not filled");
    // The window is stored in gCaller before any copy or adjust dialog is used.
    gCaller = &w;
    return w;
}

void FloorCopyThroughTheDialog(benchmark::State& state)
{
    worksWindow();
    for (auto _ : state) {
        // The dialog is fetched and set to All Items and floor 2 with timing paused, so only
        // copyRows is timed.
        state.PauseTiming();
        auto& d = ui::form<frmCopyTo>();
        d.optAll.setValue(true);
        d.cmbSectionID.setText(QStringLiteral("2"));
        state.ResumeTiming();
        d.copyRows();
        state.PauseTiming();
        // Floor 2's 90 works are replaced by floor 1's 500. At scale 1 that gives 5,000 + 500 − 90
        // = 5,410 rows, and every round must leave that count.
        long long expected = kFirstFloorWorks - worksOn(2);
        for (int s = 1; s <= kFloors; ++s)
            expected += worksOn(s);
        if (bench::quiet->last != QLatin1String("Copied.") || rowsOf(QStringLiteral("Project Works"), kProject) != expected)
            throw std::runtime_error("wrong floor copy");
        state.ResumeTiming();
    }
}

void FloorCopyByHand(benchmark::State& state)
{
    // Parameters throughout: ?1 the project, ?2 the target floor 2, ?3 kWorkSet.
    const QString works = QStringLiteral("ProjectID = ?1 and SectionID = ?2 and WorkID in (select value from json_each(?3))");
    QStringList deletes, copies;
    for (const char* table : {"Project Works", "PWork Segments", "WMaterials0", "WLabours0", "WMachines0"}) {
        const QString name = QLatin1String(table);
        // The first two columns from db::columnsOf are left out and ProjectID and SectionID given
        // in their place, with SectionID taken from ?2.
        const QString rest = QLatin1Char('[') + db::columnsOf(name).mid(2).join(QStringLiteral("], [")) + QLatin1Char(']');
        // Each delete clears the target floor's rows for the work set, so a repeated round copies
        // onto an empty place and the counts stay fixed.
        deletes << QStringLiteral("delete from [%1] where %2").arg(name, works);
        copies << QStringLiteral("insert into [%1] (ProjectID, SectionID, %2) select ProjectID, ?2, %2 from [%1] where "
                                 "ProjectID = ?1 and SectionID = 1 and WorkID in (select value from json_each(?3))")
                      .arg(name, rest);
    }
    // Project Works1 is not among the deletes, so it gets a row only for works the target floor
    // lacks there; the not exists test keeps repeated rounds from adding a second row per work.
    const QString mirror = QStringLiteral(
        "insert into [Project Works1] (ProjectID, SectionID, WorkID, BDesc, WorkDescription, MarketRate, CustomerRate, "
        "PWDRate, ConfRate, LRate, MLRate, MRate, ERate, OERate, OESpec, MacPer, Mac, ContPer, Cont, WatPer, Wat, "
        "OHPer, OH, TEFRate, SlNo) select ProjectID, ?2, WorkID, BDesc, WorkDescription, MarketRate, CustomerRate, "
        "PWDRate, ConfRate, LRate, MLRate, MRate, ERate, OERate, OESpec, MacPer, Mac, ContPer, Cont, WatPer, Wat, "
        "OHPer, OH, TEFRate, SlNo from [Project Works] W where ProjectID = ?1 and SectionID = 1 and WorkID in (select "
        "value from json_each(?3)) and not exists (select 1 from [Project Works1] M where M.ProjectID = ?1 and "
        "M.SectionID = ?2 and M.WorkID = W.WorkID)");
    // Each project list gains every item that the floor's copied lines use and that is not yet on
    // it; items already listed keep their project rate.
    const QString lists[] = {
        QStringLiteral("insert into PMaterials (ProjectID, MaterialID, Rate) select ?1, MaterialID, Rate from Materials B "
                       "where MaterialID in (select MaterialID from WMaterials0 where ProjectID = ?1 and SectionID = ?2 "
                       "and WorkID in (select value from json_each(?3))) and not exists (select 1 from PMaterials L "
                       "where L.ProjectID = ?1 and L.MaterialID = B.MaterialID)"),
        QStringLiteral("insert into PLabours (ProjectID, LabourID, Wage) select ?1, LabourID, Wage from Labours B where "
                       "LabourID in (select LabourID from WLabours0 where ProjectID = ?1 and SectionID = ?2 and WorkID "
                       "in (select value from json_each(?3))) and not exists (select 1 from PLabours L where "
                       "L.ProjectID = ?1 and L.LabourID = B.LabourID)"),
        QStringLiteral("insert into PMachines (ProjectID, MID, Rate) select ?1, MID, Rate from Machines B where MID in "
                       "(select MID from WMachines0 where ProjectID = ?1 and SectionID = ?2 and WorkID in (select value "
                       "from json_each(?3))) and not exists (select 1 from PMachines L where L.ProjectID = ?1 and "
                       "L.MID = B.MID)"),
    };
    // Per round and in one transaction: the deletes first, then Project Works, its mirror and the
    // line tables, and last the project lists, which read the lines just written to floor 2.
    for (auto _ : state) {
        db::Transaction t;
        for (const QString& sql : deletes)
            gConn.execute(sql, {kProject, 2, kWorkSet});
        gConn.execute(copies[0], {kProject, 2, kWorkSet});
        gConn.execute(mirror, {kProject, 2, kWorkSet});
        for (qsizetype i = 1; i < copies.size(); ++i)
            gConn.execute(copies[i], {kProject, 2, kWorkSet});
        for (const QString& sql : lists)
            gConn.execute(sql, {kProject, 2, kWorkSet});
        t.commit();
    }
}

void AdjustThroughTheDialog(benchmark::State& state)
{
    worksWindow();
    bool up = true;   // up and down in turn, so the rates stay within what the window shows
    for (auto _ : state) {
        state.PauseTiming();
        auto& d = ui::form<frmAdjustRates>();
        d.optAll.setValue(true);
        // The percent is set as text, +1 and −1 in turn.
        d.cmbPer.setText(up ? QStringLiteral("1") : QStringLiteral("-1"));
        up = !up;
        d.cmbPrice.setText(QStringLiteral("Market Rate"));
        state.ResumeTiming();
        // Only adjustRates is timed; the dialog setup before it and the message check after it run
        // paused.
        d.adjustRates();
        state.PauseTiming();
        if (bench::quiet->last != QLatin1String("Rate Adjusted."))
            throw std::runtime_error("no adjustment");
        state.ResumeTiming();
    }
}

void AdjustByHand(benchmark::State& state)
{
    bool up = true;
    for (auto _ : state) {
        db::Transaction t;
        // A pair of rounds multiplies each floor-1 ConfRate by 1.01 × 0.99 = 0.9999, so the rates
        // drift by only 0.01% per pair.
        gConn.execute(QStringLiteral("update [Project Works] set ConfRate = ConfRate * ? where ProjectID = ? and "
                                     "SectionID = 1 and WorkID in (select value from json_each(?))"),
                      {up ? 1.01 : 0.99, kProject, kWorkSet});
        up = !up;
        t.commit();
    }
}

} // namespace

// Three pairs, each setting a dialog side against its hand-written side on the data makeProject
// builds.
static bench::Suite suite("project_copy", makeProject,
                          {{"ProjectCopyThroughTheDialog", "ProjectCopyByHand"},
                           {"FloorCopyThroughTheDialog", "FloorCopyByHand"},
                           {"AdjustThroughTheDialog", "AdjustByHand"}});

CORVANTIS_BENCHMARK(suite, ProjectCopyThroughTheDialog)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, ProjectCopyByHand)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, FloorCopyThroughTheDialog)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, FloorCopyByHand)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, AdjustThroughTheDialog)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, AdjustByHand)->Unit(benchmark::kMillisecond);
