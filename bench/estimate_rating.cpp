// The rate build-up and the renumbering that end every save of a floor's works, on a
// project of 50 floors with 100 works each (5,000 estimate rows and as many measured
// rows) and about ten analysis lines a work (four materials, three labours, three
// machines), with a second project beside it that neither may touch. Each is
// measured through the works window and against set-based SQL computing the same
// columns in one transaction: grouped sums with UPDATE ... FROM for the build-up,
// DELETE plus INSERT ... SELECT with row_number() for the numbers and report lists.
// The build-up is measured too against a hand-written loop of raw statements
// writing exactly the values the window writes.
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "support/BenchSession.h"
#include "support/PlainRerate.h"
#include "works/frmPWorks.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

// Builds a data file with two projects and times the floor-works rate build-up and renumbering
// through frmPWorks against set-based SQL, and the build-up also against bench::PlainRerate's raw
// statements. The suite's setup runs makeData and then compareWithSetBased once, logging where the
// window's build-up and the set-based one differ before any timing. Every timed way filters on
// kProject, so the second project stays as built. Each pass overwrites, or deletes and reinserts,
// what it writes, so passes repeat on the same data. kFloors is 50 times bench::scale(), giving
// 5,000 rows in each works table at scale one.
const int kFloors = 50 * bench::scale();
constexpr int kWorksPerFloor = 100;
// Each project gets this many materials, labours and machines, and lines pick among them modulo
// kItems.
constexpr int kItems = 300;
constexpr int kTypes = 40;
// The apostrophe means the name only works as a bound value, which is how every query here passes
// it.
const QString kProject = QStringLiteral("TOWER'S BLOCK A");

// Price lists first, then for each floor 100 works written to both [Project Works] and its mirror
// [Project Works1], each with ten analysis lines.
void addProject(const QString& project, int floors)
{
    gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {project});
    for (int i = 1; i <= kItems; ++i) {
        gConn.execute(QStringLiteral("insert into PMaterials (ProjectID, MaterialID, Rate) values (?, ?, ?)"),
                      {project, i, 2.0 + i * 0.37});
        gConn.execute(QStringLiteral("insert into PLabours (ProjectID, LabourID, Wage) values (?, ?, ?)"),
                      {project, i, 300.0 + i});
        gConn.execute(QStringLiteral("insert into PMachines (ProjectID, MID, Rate) values (?, ?, ?)"),
                      {project, i, 50.0 + i * 0.5});
    }
    const char* lines[3][2] = {{"WMaterials0", "MaterialID"}, {"WLabours0", "LabourID"}, {"WMachines0", "MID"}};
    const char* qty[3] = {"UMperUW", "ULperUW", "UeperUW"};
    for (int floor = 1; floor <= floors; ++floor)
        for (int w = 0; w < kWorksPerFloor; ++w) {
            // Works fall in 1000 to 1399; since 37 and 400 share no factor, the 100 values of w on
            // a floor give 100 different works, e.g. floor 1 gives 1001 for w = 0 and 1038 for w =
            // 1.
            const int work = 1000 + (w * 37 + floor) % 400;
            for (const char* table : {"[Project Works]", "[Project Works1]"})
                gConn.execute(QStringLiteral("insert into %1 (ProjectID, SectionID, WorkID, WorkDescription, Quantity, "
                                             "OERate, MacPer, ContPer, WatPer, OHPer) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                  .arg(QLatin1String(table)),
                              {project, floor, work, QStringLiteral("WORK %1 ON FLOOR %2").arg(work).arg(floor), 10.0,
                               1.0, 2.0, 5.0, 1.0, 10.0});
            for (int l = 0; l < 10; ++l) {
                const int kind = l < 4 ? 0 : l < 7 ? 1 : 2;
                gConn.execute(QStringLiteral("insert into %1 (ProjectID, SectionID, WorkID, %2, %3) values (?, ?, ?, ?, ?)")
                                  .arg(QLatin1String(lines[kind][0]), QLatin1String(lines[kind][1]),
                                       QLatin1String(qty[kind])),
                              {project, floor, work, 1 + (work * 7 + l * 13) % kItems, 0.125 + l * 0.011});
            }
        }
}

// Creates the file, opens gConn on it and inserts everything in one db::Transaction committed at
// the end.
void makeData(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    for (int c = 1; c <= 5; ++c)
        gConn.execute(QStringLiteral("insert into WCats (CatID, CatName) values (?, ?)"), {c, QStringLiteral("CAT %1").arg(c)});
    // This int t hides the transaction only inside the loop; the commit below is the
    // transaction's.
    for (int t = 1; t <= kTypes; ++t)
        gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName, CatID) values (?, ?, ?)"),
                      {t, QStringLiteral("TYPE %1").arg(t), 1 + (t * 3) % 5});
    // Type 1 + (w * 11) % 40: work 1000 gets type 1, work 1001 type 12.
    for (int w = 1000; w < 1400; ++w)
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, TypeID, Unit) values (?, ?, ?, ?)"),
                      {w, QStringLiteral("WORK %1").arg(w), 1 + (w * 11) % kTypes, "CUM"});
    addProject(kProject, kFloors);
    // A second project of 10 floors for the timed ways to leave untouched.
    addProject(QStringLiteral("OTHER"), 10);
    t.commit();
}

// Sets cmbProjectID on every call so rateUpdate1 and ordRows act on kProject.
frmPWorks& window()
{
    auto& f = ui::form<frmPWorks>();
    f.cmbProjectID.setText(kProject);
    return f;
}

// The rows counter reports the number of estimate rows rated, not a rate.
void RateUpdate1ThroughTheWindow(benchmark::State& state)
{
    auto& f = window();
    for (auto _ : state)
        f.rateUpdate1();
    state.counters["rows"] = kFloors * kWorksPerFloor;
}

// One component's grouped sum of line products per floor and work.
QString sums(const char* name, const char* lines, const char* list, const char* item, const char* qty, const char* rate)
{
    // One CTE: lines L joined to the project's list R on project and item, summing quantity times
    // rate per section s and work w; ?1 is the project in every CTE, so one bound value serves
    // them all.
    return QStringLiteral("%1 as (select L.SectionID s, L.WorkID w, sum(L.%5 * R.%6) v from %2 L join %3 R on "
                          "R.ProjectID = L.ProjectID and R.%4 = L.%4 where L.ProjectID = ?1 group by 1, 2)")
        .arg(QLatin1String(name), QLatin1String(lines), QLatin1String(list), QLatin1String(item), QLatin1String(qty),
             QLatin1String(rate));
}

// Each charge builds on the rounded ones before it: cost c = mr + lr + er + oe, mac on c, cont on
// c + mac, wat on c + mac + cont, oh on all four, TEFRate and MLRate their rounded sum. Works
// without lines get 0 through the left joins. With the seeded percentages and c = 100: mac 2, cont
// 5.1, wat 1.07, oh 10.82, total 118.99.
QString setBasedRateSql()
{
    return
        QStringLiteral("with ") + sums("m", "WMaterials0", "PMaterials", "MaterialID", "UMperUW", "Rate") + ", " +
        sums("l", "WLabours0", "PLabours", "LabourID", "ULperUW", "Wage") + ", " +
        sums("e", "WMachines0", "PMachines", "MID", "UeperUW", "Rate") +
        QStringLiteral(
            ", b as (select P.rowid id, round(coalesce(m.v, 0), 2) mr, round(coalesce(l.v, 0), 2) lr, "
            "round(coalesce(e.v, 0), 2) er, coalesce(P.OERate, 0) oe, coalesce(P.MacPer, 0) mp, "
            "coalesce(P.ContPer, 0) cp, coalesce(P.WatPer, 0) wp, coalesce(P.OHPer, 0) op from [Project Works] P "
            "left join m on m.s = P.SectionID and m.w = P.WorkID left join l on l.s = P.SectionID and l.w = P.WorkID "
            "left join e on e.s = P.SectionID and e.w = P.WorkID where P.ProjectID = ?1), "
            "c1 as (select *, round(mr + lr + er + oe, 2) c from b), "
            "c2 as (select *, round(c * mp / 100, 2) mac from c1), "
            "c3 as (select *, round((c + mac) * cp / 100, 2) cont from c2), "
            "c4 as (select *, round((c + mac + cont) * wp / 100, 2) wat from c3), "
            "c5 as (select *, round((c + mac + cont + wat) * op / 100, 2) oh from c4) "
            "update [Project Works] set MRate = c5.mr, LRate = c5.lr, ERate = c5.er, OERate = c5.oe, Mac = c5.mac, "
            "Cont = c5.cont, Wat = c5.wat, OH = c5.oh, TEFRate = round(c5.c + c5.mac + c5.cont + c5.wat + c5.oh, 2), "
            "MLRate = round(c5.c + c5.mac + c5.cont + c5.wat + c5.oh, 2) from c5 where [Project Works].rowid = c5.id");
}

void RateUpdateSetBased(benchmark::State& state)
{
    // Built once, outside timing; each pass runs it in its own transaction.
    const QString sql = setBasedRateSql();
    for (auto _ : state) {
        db::Transaction t;
        gConn.execute(sql, {kProject});
        t.commit();
    }
    state.counters["rows"] = kFloors * kWorksPerFloor;
}

// The ten build-up columns in row order, compared after the plain loop and the window.
const char* const kBuildUp = "select MRate, LRate, ERate, OERate, Mac, Cont, Wat, OH, TEFRate, MLRate from "
                             "[Project Works] where ProjectID = ? order by rowid";

void RateUpdateHandWrittenLoop(benchmark::State& state)
{
    const QByteArray project = kProject.toUtf8();
    // The materials, labours and machines query pairs, the rows to rate, and the update by rowid,
    // with the project as UTF-8.
    const bench::PlainRerate plain{
        {{"select MaterialID, Rate from PMaterials where ProjectID = ?",
          "select SectionID, WorkID, MaterialID, UMperUW from WMaterials0 where ProjectID = ?"},
         {"select LabourID, Wage from PLabours where ProjectID = ?",
          "select SectionID, WorkID, LabourID, ULperUW from WLabours0 where ProjectID = ?"},
         {"select MID, Rate from PMachines where ProjectID = ?",
          "select SectionID, WorkID, MID, UeperUW from WMachines0 where ProjectID = ?"}},
        "select rowid, SectionID, WorkID, MRate, LRate, ERate, OERate, MacPer, ContPer, WatPer, OHPer from "
        "[Project Works] where ProjectID = ?",
        "update [Project Works] set MRate = ?, LRate = ?, ERate = ?, OERate = ?, Mac = ?, Cont = ?, Wat = ?, OH = ?, "
        "TEFRate = ?, MLRate = ? where rowid = ?",
        project};
    sqlite3* db = gConn.handle();
    for (auto _ : state) {
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        plain.run(db);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    }
    // Read before the window runs, because rateUpdate1 overwrites these same columns.
    const std::vector<double> ours = bench::valuesOf(db, kBuildUp, project);
    window().rateUpdate1();
    if (ours != bench::valuesOf(db, kBuildUp, project))
        state.SkipWithError("the plain side wrote other values than the window");
    state.counters["rows"] = kFloors * kWorksPerFloor;
}

// ordRows(1) runs inside a transaction opened here, as the set-based side's work does, so both pay
// one commit per pass.
void OrdRowsThroughTheWindow(benchmark::State& state)
{
    auto& f = window();
    for (auto _ : state) {
        db::Transaction t;
        f.ordRows(1);
        t.commit();
    }
    state.counters["rows"] = kFloors * kWorksPerFloor;
}

// The numbers and lists of one table pair: the estimate's by category, type and work,
// the mirror's by type and work.
void renumberSetBased(const char* rows, const char* works, const char* types, bool byCategory)
{
    // The estimate orders by category, type and work; the mirror drops the category and its [Work
    // Types] join.
    const QString order = byCategory ? QStringLiteral("C.CatID, B.TypeID, A.WorkID") : QStringLiteral("B.TypeID, A.WorkID");
    const QString join = byCategory ? QStringLiteral("join [Work Types] C on C.TypeID = B.TypeID") : QString();
    // Numbers SlNo from 1 upward in that order, on section 1 only, with ?2 bound to 1.
    gConn.execute(QStringLiteral("update %1 set SlNo = t.n from (select A.rowid id, row_number() over (order by %2) n "
                                 "from %1 A join Works B on B.WorkID = A.WorkID %3 where A.ProjectID = ?1 and "
                                 "A.SectionID = ?2) t where %1.rowid = t.id")
                      .arg(QLatin1String(rows), order, join),
                  {kProject, 1});
    // The project's lists are emptied first, so the inserts below rebuild them from nothing.
    gConn.execute(QStringLiteral("delete from %1 where ProjectID = ?").arg(QLatin1String(works)), {kProject});
    gConn.execute(QStringLiteral("delete from %1 where ProjectID = ?").arg(QLatin1String(types)), {kProject});
    // One entry per work: max(rowid) picks the work's last row over all floors for its
    // description, numbered in the same order.
    gConn.execute(QStringLiteral("insert into %1 (ProjectID, WorkID, SlNo, WorkDescription) select ?1, A.WorkID, "
                                 "row_number() over (order by %3), A.WorkDescription from %2 A join (select WorkID, "
                                 "max(rowid) r from %2 where ProjectID = ?1 group by WorkID) L on A.rowid = L.r join "
                                 "Works B on B.WorkID = A.WorkID %4")
                      .arg(QLatin1String(works), QLatin1String(rows), order, join),
                  {kProject});
    // Each type the project's rows use, once, leaving out works without a type.
    gConn.execute(QStringLiteral("insert into %1 (ProjectID, TypeID) select distinct ?1, B.TypeID from %2 A join "
                                 "Works B on B.WorkID = A.WorkID where A.ProjectID = ?1 and B.TypeID is not null")
                      .arg(QLatin1String(types), QLatin1String(rows)),
                  {kProject});
}

// Renumbers the estimate pair by category and the mirror pair without, in one transaction per
// pass.
void OrdRowsSetBased(benchmark::State& state)
{
    for (auto _ : state) {
        db::Transaction t;
        renumberSetBased("[Project Works]", "[TP Works]", "[TPWork Types]", true);
        renumberSetBased("[Project Works1]", "[TP Works1]", "[TPWork Types1]", false);
        t.commit();
    }
    state.counters["rows"] = kFloors * kWorksPerFloor;
}

// The build-up columns of the project, to see that both ways write the same.
QString buildUps()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select MRate, LRate, ERate, OERate, Mac, Cont, Wat, OH, TEFRate, MLRate from "
                           "[Project Works] where ProjectID = ? order by rowid"),
            {kProject}, db::Recordset::ForwardOnly);
    QString out;
    // Each value is followed by '|', ten per row, so the caller splits and walks in steps of ten.
    for (; !rs.eof(); rs.moveNext())
        for (int i = 0; i < 10; ++i)
            out += rs.field(i).toString() + QLatin1Char('|');
    return out;
}

// Runs the build-up both ways once and says where they differ, before the timing.
void compareWithSetBased()
{
    // Set-based first, the window second, reading after each; the window's values are the ones
    // left in the file when timing starts.
    gConn.execute(setBasedRateSql(), {kProject});
    const QString setBased = buildUps();
    window().rateUpdate1();
    // SQLite's round() takes a value stored just below a half (34.925 is
    // 34.92499...) up, where the program's Round keeps it down: only such rows differ,
    // by a cent in a charge, and the charges and totals worked out from it by a few.
    // The line costs differ the same way (round(2.675, 2) is 2.68 in SQLite, 2.67 here).
    const QString ours = buildUps();
    // split leaves an empty string after the last '|'; the r + 10 bounds skip it and stop at the
    // shorter list.
    const QStringList a = ours.split(QLatin1Char('|')), b = setBased.split(QLatin1Char('|'));
    int rows = 0, otherThanACent = 0, costs = 0;
    for (qsizetype r = 0; r + 10 <= a.size() && r + 10 <= b.size(); r += 10) {
        bool differs = false;
        for (qsizetype i = r; i < r + 10; ++i)
            if (a[i] != b[i]) {
                differs = true;
                // The slack past 0.01 absorbs 0.01 not being exact in binary, so only differences
                // beyond the cent from rounding are counted.
                if (std::abs(a[i].toDouble() - b[i].toDouble()) > 0.0100001)
                    ++otherThanACent;
                // The first four columns are the line costs; only the first differing one is
                // printed, while costs counts them all.
                if (i - r < 4 && costs++ == 0)
                    qInfo("first line cost that differs: %s through the window, %s set-based", qPrintable(a[i]),
                          qPrintable(b[i]));
            }
        // Counts rows with any differing column; the bool adds as 0 or 1.
        rows += differs;
    }
    qInfo("rows whose build-up differs from the set-based one: %d; values off by more than a cent: %d; line costs "
          "that differ: %d",
          rows, otherThanACent, costs);
}

} // namespace

// Setup builds the file at the given path and logs the comparison before any benchmark;
// RateUpdateSetBased is registered below but in no pair.
static bench::Suite suite("estimate_rating",
                          [](const QString& path) {
                              makeData(path);
                              compareWithSetBased();
                          },
                          {{"RateUpdate1ThroughTheWindow", "RateUpdateHandWrittenLoop"},
                           {"OrdRowsThroughTheWindow", "OrdRowsSetBased"}});

// Reported in milliseconds, with the library's default minimum time.
CORVANTIS_BENCHMARK(suite, RateUpdate1ThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RateUpdateSetBased)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RateUpdateHandWrittenLoop)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, OrdRowsThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, OrdRowsSetBased)->Unit(benchmark::kMillisecond);
