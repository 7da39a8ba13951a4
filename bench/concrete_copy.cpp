// Copy To of a floor's concrete members: floor 1 of a 50-floor project holds 200
// members (half of them leaving ceilings) and 2,000 bar schedule lines; the copy
// writes the members and ceilings of floors 1 to 49 and the bar lines of floors 2 to
// 49. The concrete members window's whole copy (the question answered Yes, one
// transaction, the message) against set-based SQL writing the same rows: the floor's
// members and ceilings inserted once with prepared statements, then every following
// floor filled by INSERT ... SELECT, in one transaction. Each round writes the same
// rows again.
#include "components/MemberTypes.h"
#include "components/frmPConcretes.h"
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

// Floors are sections 0 to kFloors - 1; the copy targets 1 to kFloors - 1, which is 49 floors at
// scale 1.
const int kFloors = 50 * bench::scale();
constexpr int kMembers = 200;
constexpr int kBarLines = 2000;
const QString kProject = QStringLiteral("CONCRETE TOWER");

// One concrete member as floor 1 holds it; volume is l × b × h × nos.
struct Member {
    int type;
    QString desc;
    double l, b, h, nos, volume;
};

// For i = 13: type 451, l = 2 + 4 × 0.5 = 4, nos 2, volume 4 × 0.23 × 0.45 × 2 = 0.828.
std::vector<Member> members()
{
    // footings, lintels, slabs, beams and fins: every other one leaves a ceiling
    const int types[] = {175, 301, 401, 451, 630, 201, 501, 700, 350, 460};
    std::vector<Member> out;
    for (int i = 0; i < kMembers; ++i) {
        const double l = 2 + (i % 9) * 0.5, b = 0.23, h = 0.45, nos = 1 + i % 3;
        out.push_back({types[i % 10], QStringLiteral("M%1").arg(i + 1), l, b, h, nos, l * b * h * nos});
    }
    return out;
}

// Seeds all sections, the kMembers members on floor 1 only, and kBarLines bar lines spread over
// three tables; no ceilings are seeded, yet check needs them on floor 1 after each round.
void makeProject(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into Projects (ProjectID, ProjectName) values (?, ?)"), {kProject, kProject});
    for (int s = 0; s < kFloors; ++s)
        gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, ?)"),
                      {kProject, s});
    const auto all = members();
    for (const Member& m : all)
        gConn.execute(QStringLiteral("insert into [Project Concretes] (ProjectID, SectionID, StructureID, [Desc], L, "
                                     "B, H, Nos, Volume) values (?, 1, ?, ?, ?, ?, ?, ?, ?)"),
                      {kProject, m.type, m.desc, m.l, m.b, m.h, m.nos, m.volume});
    const char* tables[] = {"PSA", "PSB", "PSC"};
    // Line i goes to PSA, PSB or PSC by i % 3, belongs to member i % 200 and gets ID i / 200 + 1,
    // from 1 to 10; i = 1205 lands in PSC as member M6 with ID 7.
    for (int i = 0; i < kBarLines; ++i) {
        const Member& m = all[i % kMembers];
        gConn.execute(QStringLiteral("insert into [%1] (ProjectID, SectionID, StructureID, [Desc], ID, MaterialID, "
                                     "Description, Nos) values (?, 1, ?, ?, ?, 1, 'Main - bar', 4)")
                          .arg(QLatin1String(tables[i % 3])),
                      {kProject, m.type, m.desc, i / kMembers + 1});
    }
    t.commit();
}

// where is pasted into the SQL text, so callers pass fixed conditions; '1' counts every row of the
// project.
long long rowsOf(const char* table, const char* where)
{
    return gConn
        .scalar(QStringLiteral("select count(*) from [%1] where ProjectID = ? and %2")
                    .arg(QLatin1String(table), QLatin1String(where)),
                {kProject})
        .toLongLong();
}

// Floors 1 to kFloors - 1 must each hold all kMembers members and as many ceilings as floor 1, and
// floor 1 needs at least one ceiling. The three bar tables together must hold (kFloors - 1) ×
// kBarLines rows, floor 1's originals included.
void check()
{
    const long long ceilings = rowsOf("Project Ceilings", "SectionID = 1");
    if (rowsOf("Project Concretes", "SectionID >= 1") != (kFloors - 1) * kMembers ||
        rowsOf("Project Ceilings", "SectionID >= 1") != (kFloors - 1) * ceilings || ceilings == 0 ||
        rowsOf("PSA", "1") + rowsOf("PSB", "1") + rowsOf("PSC", "1") != (kFloors - 1) * kBarLines)
        throw std::runtime_error("wrong rows");
}

// Opens the window on floor 1 with its grid loaded once; rounds time mnuCT_Click alone.
void CopyToThroughTheWindow(benchmark::State& state)
{
    auto& f = ui::form<frmPConcretes>();
    f.cmbProjectID.setText(kProject);
    f.secFill();
    f.cmbSectionID.setText(QStringLiteral("1"));
    f.grdFill();
    for (auto _ : state) {
        f.mnuCT_Click();
        state.PauseTiming();
        if (bench::quiet->last != QLatin1String("Saved.."))
            state.SkipWithError(qPrintable(bench::quiet->last));
        check();
        state.ResumeTiming();
    }
    // Reports the concrete and ceiling rows of the whole project after the last round.
    state.counters["rows"] = double(rowsOf("Project Concretes", "1") + rowsOf("Project Ceilings", "1"));
}

// The columns of a table after its first two (ProjectID, SectionID), in table order.
QString restColumns(const char* table)
{
    db::Recordset rs;
    rs.open(QStringLiteral("select name from pragma_table_info('%1') order by cid").arg(QLatin1String(table)),
            db::Recordset::ForwardOnly);
    QStringList cols;
    for (; !rs.eof(); rs.moveNext())
        cols << QLatin1Char('[') + rs.field(0).toString() + QLatin1Char(']');
    // Dropping the first two relies on ProjectID and SectionID being the table's first two
    // columns.
    return cols.mid(2).join(QStringLiteral(", "));
}

void SetBasedInsertSelect(benchmark::State& state)
{
    // the grid as the window holds it, in grid order
    const auto all = members();
    QStringList copies;
    // Each copy pairs every floor-1 row with every section above 1, giving one copy per floor from
    // 2 upward. The insert has no column list, so the select yields ProjectID, the target
    // SectionID, then the rest in table order; the c. prefix ties each name to the floor-1 row
    // rather than to [Project Sections].
    for (const char* table : {"Project Concretes", "Project Ceilings"})
        copies << QStringLiteral("insert into [%1] select c.ProjectID, f.SectionID, %2 from [%1] c, [Project Sections] f "
                                 "where c.ProjectID = ?1 and c.SectionID = 1 and f.ProjectID = ?1 and f.SectionID > 1")
                      .arg(QLatin1String(table), restColumns(table).replace(QStringLiteral("["), QStringLiteral("c.[")));
    QStringList bars;
    for (const char* table : {"PSA", "PSB", "PSC"})
        bars << QLatin1String(table);
    for (auto _ : state) {
        db::Transaction t;
        gConn.execute(QStringLiteral("delete from [Project Concretes] where ProjectID = ? and SectionID >= 1"), {kProject});
        gConn.execute(QStringLiteral("delete from [Project Ceilings] where ProjectID = ? and SectionID >= 1"), {kProject});
        // CeilID is the member's 1-based position in grid order, counted for every member, so a
        // ceiling keeps its member's row number even where members between them leave none.
        int row = 1;
        for (const Member& m : all) {
            gConn.execute(QStringLiteral("insert into [Project Concretes] (ProjectID, SectionID, StructureID, [Desc], "
                                         "L, B, H, Nos, Volume) values (?, 1, ?, ?, ?, ?, ?, ?, ?)"),
                          {kProject, m.type, m.desc, m.l, m.b, m.h, m.nos, m.volume});
            // ceilingOf yields nothing for members that leave no ceiling; a missing l or b is
            // written as 0.
            if (const auto c = components::ceilingOf(m.type, m.l, m.b, m.h, m.nos))
                gConn.execute(QStringLiteral("insert into [Project Ceilings] (ProjectID, SectionID, CeilID, CeilDesc, "
                                             "L, B, Nos, Area) values (?, 1, ?, ?, ?, ?, ?, ?)"),
                              {kProject, row, m.desc, c->l.value_or(0), c->b.value_or(0), c->nos, c->area});
            ++row;
        }
        // Runs only after floor 1 is rewritten, because the copies read floor 1 as their source.
        for (const QString& sql : copies)
            gConn.execute(sql, {kProject});
        // Floor 1's bar lines are kept as the source, and only the floors above 1 are replaced.
        for (const QString& table : bars) {
            gConn.execute(QStringLiteral("delete from [%1] where ProjectID = ? and SectionID > 1").arg(table), {kProject});
            gConn.execute(QStringLiteral("insert into [%1] select c.ProjectID, f.SectionID, %2 from [%1] c, "
                                         "[Project Sections] f where c.ProjectID = ?1 and c.SectionID = 1 and "
                                         "f.ProjectID = ?1 and f.SectionID > 1")
                              .arg(table, restColumns(qPrintable(table)).replace(QStringLiteral("["), QStringLiteral("c.["))),
                          {kProject});
        }
        // The deletes, the floor-1 rewrite and every copy commit together.
        t.commit();
        state.PauseTiming();
        check();
        state.ResumeTiming();
    }
}

} // namespace

static bench::Suite suite("concrete_copy", makeProject, {{"CopyToThroughTheWindow", "SetBasedInsertSelect"}});

CORVANTIS_BENCHMARK(suite, CopyToThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SetBasedInsertSelect)->Unit(benchmark::kMillisecond);
