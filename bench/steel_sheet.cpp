// Saving a steel work through its sheet's Save button: 3,000 members (1,000 per list)
// weighed into lines and the painting work rebuilt from them, on a project of 50
// floors of 100 works, against the same deletes, inserts and updates as raw prepared
// statements in one transaction; the same for the measurement book's sheet on the
// book's tables.
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "sheets/frmPWSL.h"
#include "sheets/frmPWSL1.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <stdexcept>
#include <vector>

namespace {

// Floor 25 of the 50 is the one both sides save; every floor carries the same 100 works, so the
// other 49 floors only add unrelated rows to the same tables.
constexpr int kFloors = 50, kWorksPerFloor = 100, kMetals = 100, kFloor = 25;
// Members per list: 1,000 at scale 1, so the three lists hold 3,000 and the steel check expects
// that many lines.
const int kPerList = 1000 * bench::scale();
// First IDs of the two work ranges: with 50 of each per floor, steel works run 39000 to 39049 and
// painting works 40000 to 40049, and only the first of each is saved.
constexpr long kSteel = 39000, kPainting = 40000;
const QString kProject = QStringLiteral("P");

// Builds the data file and fills it in one transaction, leaving it open on gConn for the
// benchmarks.
void makeData(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {kProject});
    // Weight is 0.5 + 0.37 m and area 0.01 m, except that every fifth metal has no area: metal 2
    // weighs 1.24 with area 0.02, metal 5 weighs 2.35 with area 0.
    for (int m = 1; m <= kMetals; ++m)
        gConn.execute(QStringLiteral("insert into Metals (MaterialID, [Desc], Weight, SurfaceArea) values (?, ?, ?, ?)"),
                      {m, QStringLiteral("METAL %1").arg(m), 0.5 + m * 0.37, m % 5 == 0 ? 0.0 : 0.01 * m});
    // Half the works of a floor are steel works, half their painting works.
    for (int w = 0; w < kWorksPerFloor; ++w) {
        // w 0..49 maps to 39000..39049 and w 50..99 to 40000..40049; the floor loop below repeats
        // the same mapping.
        const long id = w < kWorksPerFloor / 2 ? kSteel + w : kPainting + w - kWorksPerFloor / 2;
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, Measurement) values (?, ?, 'L')"),
                      {id, QStringLiteral("WORK %1").arg(id)});
    }
    // Every floor gets each work in both Project Works and Project Works1, so the book's tables
    // are as large as the sheet's.
    for (int f = 1; f <= kFloors; ++f) {
        gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, ?)"),
                      {kProject, f});
        for (int w = 0; w < kWorksPerFloor; ++w) {
            const long id = w < kWorksPerFloor / 2 ? kSteel + w : kPainting + w - kWorksPerFloor / 2;
            gConn.execute(QStringLiteral("insert into [Project Works] (ProjectID, SectionID, WorkID, Quantity, "
                                         "WorkDescription) values (?, ?, ?, 1, 'work')"),
                          {kProject, f, id});
            gConn.execute(QStringLiteral("insert into [Project Works1] (ProjectID, SectionID, WorkID, Quantity, "
                                         "WorkDescription) values (?, ?, ?, 1, 'work')"),
                          {kProject, f, id});
        }
    }
    // Member i uses metal 1 + i % 100, l from 1 to 7, b from 0.1 to 0.4 and nos from 1 to 3; for i
    // = 1 that is metal 2, l 2, b 0.2, nos 2, giving quantities 4 for the angle, 0.8 for the plate
    // and 2 for the bolt. All three lists belong to the first steel work only.
    for (int i = 1; i <= kPerList; ++i) {
        const long metal = 1 + i % kMetals;
        const double l = 1 + i % 7, b = 0.1 * (1 + i % 4), nos = 1 + i % 3;
        gConn.execute(QStringLiteral("insert into TrussMat1 (WorkID, ID, MaterialID, Description, nos, l, qty) "
                                     "values (?, ?, ?, ?, ?, ?, ?)"),
                      {kSteel, i, metal, QStringLiteral("ANGLE %1").arg(i), nos, l, base::Round(nos * l, 2)});
        gConn.execute(QStringLiteral("insert into TrussMat2 (WorkID, ID, MaterialID, Description, nos, l, b, qty) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {kSteel, i, metal, QStringLiteral("PLATE %1").arg(i), nos, l, b, base::Round(nos * l * b, 2)});
        gConn.execute(QStringLiteral("insert into TrussMat3 (WorkID, ID, MaterialID, Description, nos, qty) "
                                     "values (?, ?, ?, ?, ?, ?)"),
                      {kSteel, i, metal, QStringLiteral("BOLT %1").arg(i), nos, nos});
    }
    t.commit();
}

// Counts the lines of one work on the saved floor in the given lines table.
long long count(long workId, const QString& lines = QStringLiteral("PWork Segments"))
{
    return gConn
        .scalar(QStringLiteral("select count(*) from [%1] where ProjectID = ? and SectionID = ? and WorkID = ?")
                    .arg(lines),
                {kProject, kFloor, workId})
        .toLongLong();
}

// Fills the sheet's fields once, for the first steel work on floor 25 with L 2.5 and Nos 3; the
// form from ui::form is kept across rounds and only the press of OK is timed.
template <class Sheet>
void saveSheet(benchmark::State& state, const QString& lines)
{
    auto& s = ui::form<Sheet>();
    s.lblPID.setCaption(kProject);
    s.lblSID.setCaption(QString::number(kFloor));
    s.lblWorkID.setCaption(QString::number(kSteel));
    s.lblrow.setCaption(QStringLiteral("0"));
    s.lblDesc.setText(QStringLiteral("bench work"));
    s.txtRate1.setText(QStringLiteral("120"));
    s.txtL.setText(QStringLiteral("2.5"));
    s.txtNos.setText(QStringLiteral("3"));
    for (auto _ : state) {
        s.cmdOK.press();
        // The message check is kept out of the timing; any message but the save confirmation stops
        // the run with that message as its error.
        state.PauseTiming();
        if (bench::quiet->last != QLatin1String("Works Saved.."))
            throw std::runtime_error(bench::quiet->last.toStdString());
        state.ResumeTiming();
    }
    // One steel line is expected per member of the three lists; the painting count is not checked,
    // only added into the reported total.
    if (count(kSteel, lines) != 3 * kPerList)
        state.SkipWithError("wrong number of steel lines");
    state.counters["lines"] = double(count(kSteel, lines) + count(kPainting, lines));
}

void SteelSheetSave(benchmark::State& state)
{
    saveSheet<frmPWSL>(state, QStringLiteral("PWork Segments"));
}

void BookSteelSheetSave(benchmark::State& state)
{
    saveSheet<frmPWSL1>(state, QStringLiteral("PWork Segments1"));
}

// The lines the sheet writes, worked out once: the raw statements only store them.
struct Line {
    QString desc, l, b, h, nos, qty;
};

std::vector<Line> linesOf(bool painting, double& total)
{
    const double L = 2.5, N = 3, M = L * N;
    std::vector<Line> out;
    total = 0;
    for (int list = 1; list <= 3; ++list) {
        for (int i = 1; i <= kPerList; ++i) {
            const long metal = 1 + i % kMetals;
            const double weight = 0.5 + metal * 0.37, area = metal % 5 == 0 ? 0.0 : 0.01 * metal;
            const double unit = painting ? area : weight;
            if (painting && unit == 0)
                continue;
            const double l = 1 + i % 7, b = 0.1 * (1 + i % 4), nos = 1 + i % 3;
            const double qty = list == 1 ? base::Round(nos * l, 2) : list == 2 ? base::Round(nos * l * b, 2) : nos;
            const QString q = base::format00(qty * unit * M);
            out.push_back({QStringLiteral("%1 %2").arg(list == 1 ? "ANGLE" : list == 2 ? "PLATE" : "BOLT").arg(i),
                           list < 3 ? base::format00(L * l) : QStringLiteral("-"),
                           list == 2 ? base::format00(b) : QStringLiteral("-"), base::format00(unit),
                           base::format00(N * nos), q});
            // The total adds each line's quantity read back from its text and rounded, so it sums
            // the figures stored rather than the unrounded products.
            total += base::Round(q.toDouble(), 2);
        }
    }
    return out;
}

// Writes the precomputed lines of both works straight to the given tables; each round deletes a
// work's lines, inserts them with segment IDs from 1, then sets the work's quantity to its total,
// steel first then painting, all in one transaction.
void rawStatements(benchmark::State& state, const QString& linesTable, const QString& worksTable)
{
    double steelTotal = 0, paintTotal = 0;
    // The lines and totals are worked out before the timed loop, so rounds measure only the
    // statements.
    const std::vector<Line> steel = linesOf(false, steelTotal), paint = linesOf(true, paintTotal);
    const QString del =
        QStringLiteral("delete from [%1] where ProjectID = ? and SectionID = ? and WorkID = ?").arg(linesTable);
    const QString ins = QStringLiteral("insert into [%1] (ProjectID, SectionID, WorkID, SegmentID, SegmentDesc, L, B, "
                                       "H, Nos, Quantity) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(linesTable);
    const QString upd =
        QStringLiteral("update [%1] set Quantity = ? where ProjectID = ? and SectionID = ? and WorkID = ?")
            .arg(worksTable);
    // Segment numbers restart at 1 for each work, since the delete has just removed that work's
    // earlier lines.
    auto write = [&](long work, const std::vector<Line>& lines) {
        gConn.execute(del, {kProject, kFloor, work});
        long seg = 0;
        for (const Line& x : lines)
            gConn.execute(ins, {kProject, kFloor, work, ++seg, x.desc, x.l, x.b, x.h, x.nos, x.qty});
    };
    for (auto _ : state) {
        db::Transaction t;
        write(kSteel, steel);
        gConn.execute(upd, {base::Round(steelTotal, 2), kProject, kFloor, kSteel});
        write(kPainting, paint);
        gConn.execute(upd, {base::Round(paintTotal, 2), kProject, kFloor, kPainting});
        t.commit();
    }
    state.counters["lines"] = double(steel.size() + paint.size());
}

void RawStatements(benchmark::State& state)
{
    rawStatements(state, QStringLiteral("PWork Segments"), QStringLiteral("Project Works"));
}

void RawBookStatements(benchmark::State& state)
{
    rawStatements(state, QStringLiteral("PWork Segments1"), QStringLiteral("Project Works1"));
}

} // namespace

// Registers the data maker and pairs each sheet's save with the raw statements on the same tables.
static bench::Suite suite("steel_sheet", makeData,
                          {{"SteelSheetSave", "RawStatements"}, {"BookSteelSheetSave", "RawBookStatements"}});

// All four report times in milliseconds.
CORVANTIS_BENCHMARK(suite, SteelSheetSave)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RawStatements)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, BookSteelSheetSave)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RawBookStatements)->Unit(benchmark::kMillisecond);
