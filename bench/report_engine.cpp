// A 1,000-page report of 20 lines a page written to PDF by the report engine, against
// the same texts drawn at the same places with a plain QPainter into a QPdfWriter.
// The engine's work on top of drawing (fetching and selecting rows, formulas with their
// functions and conditions, totals read by other totals, rows tested for being left out
// or printed bold, layout, page numbers) should stay within 1.3 times the plain drawing.
#include "engine/Report.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

using namespace report;

// pages * linesPerPage gives 20,000 rows. lineHeight is both the detail section's height and the
// plain drawing's step, so both place lines at the same spacing.
constexpr int pages = 1000;
constexpr int linesPerPage = 20;
constexpr double lineHeight = 700;

FontSpec face(bool bold = false)
{
    FontSpec f;
    f.family = "Arial";
    f.points = 9;
    f.bold = bold;
    return f;
}

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = "Bench";
    d.table("Materials");
    // Weight is always 2.0, so Amount is 2.5 * i and matches the plain side's id * 2.5. For i = 3
    // the rate is 3.75 and the amount 7.50.
    d.formula("Amount", "Round({Materials.Rate} * {Materials.Weight}, 2)");
    d.formula("Desc", "if IsNull({Materials.Desc}) then '' else {Materials.Desc} & ''");
    // the share of the whole on each line, summed: a total that reads another total
    d.formula("Share", "{@Amount} / {#Grand}");
    // Shares is declared before Grand, the total it reads. Grand is 2.5 * 20000 * 20001 / 2 =
    // 500,025,000, and the shares sum to about 1.
    d.total("Shares", "{@Share}", TotalOp::Sum, Scope::Report, 0, false);
    d.total("Grand", "{@Amount}", TotalOp::Sum, Scope::Report, 0, false);
    auto& ph = d.section("Section1", Area::PageHeader, 400);
    ph.text("h1", QRectF(0, 0, 1000, 300), "ID", face(true));
    ph.text("h2", QRectF(1100, 0, 5000, 300), "Description", face(true));
    ph.text("h3", QRectF(6200, 0, 1500, 300), "Rate", face(true), Align::Right);
    ph.text("h4", QRectF(7800, 0, 1500, 300), "Amount", face(true), Align::Right);
    auto& det = d.section("Section2", Area::Details, lineHeight);
    // Every row has an id, and the largest amount, 50,000, is far below 1E+12. The tests therefore
    // run on every row without ever suppressing a row or making one bold, just as the plain side
    // draws.
    det.suppressIf = "IsNull({Materials.MaterialID})";
    det.field("id", QRectF(0, 0, 1000, 300), "{Materials.MaterialID}", face());
    det.field("desc", QRectF(1100, 0, 5000, 300), "{@Desc}", face());
    det.field("rate", QRectF(6200, 0, 1500, 300), "{Materials.Rate}", face(), Align::Right, "#,##0.00");
    det.field("amount", QRectF(7800, 0, 1500, 300), "{@Amount}", face(), Align::Right, "#,##0.00").boldIf =
        "{@Amount} > 1E+12";
    auto& pf = d.section("Section3", Area::PageFooter, 400);
    // The footer spans the page width between margins: 11906 - 2 * 720 = 10466 units.
    pf.special("page", QRectF(0, 0, 10466, 300), Special::PageNofM, {}, face(), Align::Centre);
    return d;
}

RowSet rows()
{
    RowSet r;
    r.addColumns({"Materials.MaterialID", "Materials.Desc", "Materials.Rate", "Materials.Weight"});
    for (int i = 1; i <= pages * linesPerPage; ++i)
        r.addRow({i, QString("MATERIAL NUMBER %1").arg(i), i * 1.25, 2.0});
    return r;
}

void engineToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const RowSet data = rows();
    Report report(definition());
    report.setRows(data);
    int pageCount = 0;
    for (auto _ : state) {
        // Saved data is discarded so that every export repeats the fetching, formulas, totals and
        // layout.
        report.discardSavedData();
        report.exportPdf(dir.filePath("engine.pdf"));
        pageCount = report.paged()->pageCount();
    }
    state.counters["pages"] = pageCount;
}

// The layout alone, without drawing: what the engine adds to the drawing.
void engineLayoutOnly(benchmark::State& state)
{
    const RowSet data = rows();
    Report report(definition());
    report.setRows(data);
    for (auto _ : state) {
        report.discardSavedData();
        // paged() lays out the pages without drawing or writing a file.
        benchmark::DoNotOptimize(report.paged()->pageCount());
    }
}

void plainPainterToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QFont plain = fontFor(face());
    const QFont bold = fontFor(face(true));
    const double left = 720, top = 720;
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath("plain.pdf"));
        // At 1440 dots per inch, one unit is 1/1440 inch, the same units as the section
        // rectangles. The 720 offsets make a half-inch margin.
        writer.setResolution(1440);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        int id = 1;
        for (int page = 1; page <= pages; ++page) {
            // A new page is started for every page but the first, because the writer opens with
            // one page already.
            if (page > 1) writer.newPage();
            p.setFont(bold);
            p.drawText(QRectF(left, top, 1000, 300), Qt::AlignLeft | Qt::AlignTop, "ID");
            p.drawText(QRectF(left + 1100, top, 5000, 300), Qt::AlignLeft | Qt::AlignTop, "Description");
            p.drawText(QRectF(left + 6200, top, 1500, 300), Qt::AlignRight | Qt::AlignTop, "Rate");
            p.drawText(QRectF(left + 7800, top, 1500, 300), Qt::AlignRight | Qt::AlignTop, "Amount");
            p.setFont(plain);
            double y = top + 400;
            // Detail lines start 400 below the top, the page header's height, and step down by
            // 700.
            for (int line = 0; line < linesPerPage; ++line, ++id, y += lineHeight) {
                p.drawText(QRectF(left, y, 1000, 300), Qt::AlignLeft | Qt::AlignTop, QString::number(id));
                p.drawText(QRectF(left + 1100, y, 5000, 300), Qt::AlignLeft | Qt::AlignTop,
                           QString("MATERIAL NUMBER %1").arg(id));
                p.drawText(QRectF(left + 6200, y, 1500, 300), Qt::AlignRight | Qt::AlignTop,
                           QString::number(id * 1.25, 'f', 2));
                p.drawText(QRectF(left + 7800, y, 1500, 300), Qt::AlignRight | Qt::AlignTop,
                           QString::number(id * 2.5, 'f', 2));
            }
            // The footer sits 720 + 400 above the A4 height of 16838, at y = 15718.
            p.drawText(QRectF(left, 16838 - 720 - 400, 10466, 300), Qt::AlignHCenter | Qt::AlignTop,
                       QString("Page %1 of %2").arg(page).arg(pages));
        }
        // Ending the painter finishes the PDF before the writer goes out of scope.
        p.end();
    }
    state.counters["pages"] = pages;
}

} // namespace

// No data builder is passed, because the rows are made in memory. engineLayoutOnly is not part of
// the pair.
static bench::Suite suite("report_engine", nullptr, {{"engineToPdf", "plainPainterToPdf"}});

// A fixed three iterations keep each 1,000-page run from being repeated many more times.
CORVANTIS_BENCHMARK(suite, plainPainterToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
CORVANTIS_BENCHMARK(suite, engineToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
CORVANTIS_BENCHMARK(suite, engineLayoutOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
