// The floor-wise abstract of one project of 50 floors with 100 works each, among 20
// such projects: the report window opened from the criteria window (rows fetched
// through the layout's nine tables, laid out) and written to PDF, against one
// hand-written prepared query of the same joined rows drawn with a plain QPainter into
// a QPdfWriter. The report should stay within twice the plain drawing. Likewise the
// work-wise abstract, whose rows are summed into one line per work and rate, against one
// prepared query that sums them and the same plain drawing.
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "estimate/DetailedReports.h"
#include "estimate/frmAbstractNS.h"
#include "estimate/frmAbstractW.h"
#include "estimate/frmEstCr.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <QFile>

#include <chrono>
#include <stdexcept>

namespace {

constexpr int kProjects = 20;
// 50 floors at size factor 1; CORVANTIS_BENCH_SCALE multiplies them
int floors() { return 50 * bench::scale(); }
constexpr int kWorks = 100;
const QString kProject = QStringLiteral("PROJECT 07");
constexpr int kLines = 10;

void makeData(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into Customers (CustomerID, CName, City) values ('C1', 'A CLIENT', 'CITY')"));
    gConn.execute(QStringLiteral("insert into Engineers (EngineerID, CName, City) values ('E1', 'AN ENGINEER', 'CITY')"));
    for (int c = 1; c <= 10; ++c)
        gConn.execute(QStringLiteral("insert into WCats (CatID, CatName) values (?, ?)"),
                      {c, QStringLiteral("CATEGORY %1").arg(c)});
    for (int ty = 1; ty <= 20; ++ty)
        gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName, CatID, Description) values (?, ?, ?, ?)"),
                      {ty, QStringLiteral("TYPE %1").arg(ty), (ty + 1) / 2, QStringLiteral("Works of type %1").arg(ty)});
    for (int w = 1; w <= kWorks; ++w)
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, WorkDescription, Unit, Measurement, TypeID) "
                                     "values (?, ?, ?, 'm3', 'L', ?)"),
                      {1000 + w, QStringLiteral("WORK NUMBER %1").arg(w), QStringLiteral("Description %1").arg(w),
                       (w - 1) / 5 + 1});
    for (int s = 1; s <= floors(); ++s)
        gConn.execute(QStringLiteral("insert into Sections (SectionID, SectionName) values (?, ?)"),
                      {s, QStringLiteral("FLOOR %1").arg(s)});
    for (int p = 1; p <= kProjects; ++p) {
        const QString id = QStringLiteral("PROJECT %1").arg(p, 2, 10, QLatin1Char('0'));
        gConn.execute(QStringLiteral("insert into Projects (ProjectID, ProjectName, CustomerID, EngineerID) values "
                                     "(?, ?, 'C1', 'E1')"),
                      {id, QStringLiteral("Name of %1").arg(id)});
        for (int s = 1; s <= floors(); ++s) {
            gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, ?)"), {id, s});
            for (int w = 1; w <= kWorks; ++w)
                gConn.execute(QStringLiteral("insert into [Project Works] (ProjectID, SectionID, WorkID, SlNo, Quantity, "
                                             "ConfRate, MarketRate) values (?, ?, ?, ?, ?, ?, ?)"),
                              {id, s, 1000 + w, w, 1.5 * w, 100.0 + w + s % 2, 50.0});
        }
    }
    // the detailed estimate's measurement lines: ten per work of the reported project
    for (int s = 1; s <= floors(); ++s)
        for (int w = 1; w <= kWorks; ++w)
            for (int l = 1; l <= kLines; ++l)
                gConn.execute(QStringLiteral("insert into [PWork Segments] (ProjectID, SectionID, WorkID, SegmentID, "
                                             "SegmentDesc, L, B, H, Nos, Quantity) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {kProject, s, 1000 + w, l, QStringLiteral("Line %1 of the work").arg(l), QStringLiteral("3.25"),
                               QStringLiteral("0.23"), QStringLiteral("-"), QStringLiteral("2"), QStringLiteral("1.50")});
    t.commit();
}

// The process's peak resident size is set back to what it holds now, so that the peak
// read after a benchmark is that benchmark's.
void resetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

double peakMemoryMB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

// Peak memory and pages, and the milliseconds from "Report" to the viewer shown at the
// first opening in the process and on average at the later ones.
struct Opening {
    benchmark::State& state;
    double first = -1, later = 0;
    int count = 0, pages = 0;
    explicit Opening(benchmark::State& s) : state(s) { resetPeakMemory(); }
    template <class Open> void time(Open open)
    {
        static bool opened = false; // a report window opened earlier in this process
        const auto start = std::chrono::steady_clock::now();
        open();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!opened) first = ms;
        else {
            later += ms;
            ++count;
        }
        opened = true;
    }
    ~Opening()
    {
        state.counters["pages"] = pages;
        state.counters["peak_MB"] = peakMemoryMB();
        if (first >= 0) state.counters["first_open_ms"] = first;
        if (count) state.counters["open_ms"] = later / count;
        if (pages) state.counters["ms_per_page"] =
            benchmark::Counter(pages / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
};

QTemporaryDir& outDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Opens the report window from the criteria window, as "Report" does, and writes its
// report to PDF.
template <class Viewer> void openAndWrite(benchmark::State& state, frmEstCr& criteria, const QString& file)
{
    Opening opening(state);
    for (auto _ : state) {
        Viewer* viewer = nullptr;
        opening.time([&] {
            criteria.cmdRep_Click();
            viewer = &ui::form<Viewer>();
        });
        if (!viewer->reportObject() || viewer->CRViewer1.PageCount() == 0) throw std::runtime_error("no report");
        opening.pages = viewer->CRViewer1.PageCount();
        viewer->reportObject()->exportPdf(outDir().filePath(file));
        viewer->Unload();
    }
}

void AbstractWindowToPdf(benchmark::State& state)
{
    gOptWName = true;
    auto& criteria = ui::form<frmEstCr>();
    criteria.cmbProjectID.setText(kProject);
    criteria.cmbPrice.setText(QStringLiteral("Market Rate"));
    openAndWrite<frmAbstractNS>(state, criteria, QStringLiteral("engine.pdf"));
}

void WorkWiseWindowToPdf(benchmark::State& state)
{
    gOptWName = false;
    auto& criteria = ui::form<frmEstCr>();
    criteria.cmbProjectID.setText(kProject);
    criteria.cmbPrice.setText(QStringLiteral("Market Rate"));
    criteria.optBrief.setValue(true);
    openAndWrite<frmAbstractW>(state, criteria, QStringLiteral("engine-w.pdf"));
    criteria.optabs.setValue(true);
}

void PreparedSumDrawnPlain(benchmark::State& state)
{
    QFont body(QStringLiteral("Arial"));
    body.setPixelSize(160);
    for (auto _ : state) {
        db::Recordset rs;
        rs.open(QStringLiteral(
                    "select wt.CatID, w.TypeID, pw.WorkID, w.WorkDescription, sum(pw.Quantity), w.Unit, pw.ConfRate "
                    "from Projects p left join Customers c on c.CustomerID = p.CustomerID "
                    "left join Engineers e on e.EngineerID = p.EngineerID "
                    "join [Project Sections] ps on ps.ProjectID = p.ProjectID "
                    "join [Project Works] pw on pw.ProjectID = ps.ProjectID and pw.SectionID = ps.SectionID "
                    "left join Works w on w.WorkID = pw.WorkID left join Sections s on s.SectionID = ps.SectionID "
                    "left join [Work Types] wt on wt.TypeID = w.TypeID left join WCats wc on wc.CatID = wt.CatID "
                    "where p.ProjectID = ? group by wt.CatID, w.TypeID, pw.WorkID, pw.ConfRate "
                    "order by wt.CatID, w.TypeID, pw.WorkID, pw.ConfRate"),
                {kProject}, db::Recordset::ForwardOnly);
        QPdfWriter pdf(outDir().filePath(QStringLiteral("plain-w.pdf")));
        pdf.setResolution(1440);
        QPainter p(&pdf);
        p.setFont(body);
        double y = 720;
        int page = 1, no = 0;
        QString lastWork;
        for (; !rs.eof(); rs.moveNext()) {
            if (y > 15800) {
                p.drawText(QRectF(720, 16200, 10466, 240), Qt::AlignRight, QStringLiteral("Page %1").arg(page++));
                pdf.newPage();
                y = 720;
            }
            const QString work = rs.field(2).toString();
            if (work != lastWork) {
                p.drawText(QRectF(720, y, 600, 220), Qt::AlignRight, QString::number(++no));
                p.drawText(QRectF(1320, y, 4300, 220), Qt::AlignLeft, rs.field(3).toString());
                lastWork = work;
            }
            const double qty = rs.field(4).toDouble(), rate = rs.field(6).toDouble();
            p.drawText(QRectF(5620, y, 1200, 220), Qt::AlignRight, QString::number(qty, 'f', 2));
            p.drawText(QRectF(6820, y, 800, 220), Qt::AlignLeft, rs.field(5).toString());
            p.drawText(QRectF(7620, y, 1100, 220), Qt::AlignRight, QString::number(rate, 'f', 2));
            p.drawText(QRectF(8720, y, 1500, 220), Qt::AlignRight, QString::number(qty * rate, 'f', 2));
            p.drawLine(QPointF(720, y + 260), QPointF(11186, y + 260));
            y += 280;
        }
        p.end();
    }
}

void PreparedQueryDrawnPlain(benchmark::State& state)
{
    QFont body(QStringLiteral("Arial"));
    body.setPixelSize(160);
    for (auto _ : state) {
        db::Recordset rs;
        rs.open(QStringLiteral(
                    "select ps.SectionID, s.SectionName, wc.CatName, wt.TypeName, pw.SlNo, w.WorkName, pw.Quantity, "
                    "w.Unit, pw.ConfRate, pw.Quantity * pw.ConfRate "
                    "from Projects p left join Customers c on c.CustomerID = p.CustomerID "
                    "left join Engineers e on e.EngineerID = p.EngineerID "
                    "join [Project Sections] ps on ps.ProjectID = p.ProjectID "
                    "join [Project Works] pw on pw.ProjectID = ps.ProjectID and pw.SectionID = ps.SectionID "
                    "join Works w on w.WorkID = pw.WorkID join Sections s on s.SectionID = ps.SectionID "
                    "join [Work Types] wt on wt.TypeID = w.TypeID join WCats wc on wc.CatID = wt.CatID "
                    "where p.ProjectID = ? order by ps.SectionID, wt.CatID, w.TypeID, pw.SlNo"),
                {kProject}, db::Recordset::ForwardOnly);
        QPdfWriter pdf(outDir().filePath(QStringLiteral("plain.pdf")));
        pdf.setResolution(1440);
        QPainter p(&pdf);
        p.setFont(body);
        double y = 720;
        int page = 1;
        for (; !rs.eof(); rs.moveNext()) {
            if (y > 15800) {
                p.drawText(QRectF(720, 16200, 10466, 240), Qt::AlignRight, QStringLiteral("Page %1").arg(page++));
                pdf.newPage();
                y = 720;
            }
            p.drawText(QRectF(720, y, 600, 220), Qt::AlignRight, rs.field(4).toString());
            p.drawText(QRectF(1320, y, 4300, 220), Qt::AlignLeft, rs.field(5).toString());
            p.drawText(QRectF(5620, y, 1200, 220), Qt::AlignRight, QString::number(rs.field(6).toDouble(), 'f', 2));
            p.drawText(QRectF(6820, y, 800, 220), Qt::AlignLeft, rs.field(7).toString());
            p.drawText(QRectF(7620, y, 1100, 220), Qt::AlignRight, QString::number(rs.field(8).toDouble(), 'f', 2));
            p.drawText(QRectF(8720, y, 1500, 220), Qt::AlignRight, QString::number(rs.field(9).toDouble(), 'f', 2));
            p.drawLine(QPointF(720, y + 260), QPointF(11186, y + 260));
            y += 280;
        }
        p.end();
    }
}

// The longest report: the floor-wise detailed estimate of the same project, every
// work with its ten measurement lines (50,000 lines), against one prepared query of
// the same rows drawn plainly.
void DetailedWindowToPdf(benchmark::State& state)
{
    gOptWName = false;
    auto& criteria = ui::form<frmEstCr>();
    criteria.cmbProjectID.setText(kProject);
    criteria.cmbPrice.setText(QStringLiteral("Market Rate"));
    criteria.optDet.setValue(true);
    openAndWrite<frmDetailed>(state, criteria, QStringLiteral("engine-detailed.pdf"));
    criteria.optabs.setValue(true);
}

void PreparedLinesDrawnPlain(benchmark::State& state)
{
    QFont body(QStringLiteral("Arial"));
    body.setPixelSize(160);
    for (auto _ : state) {
        db::Recordset rs;
        rs.open(QStringLiteral(
                    "select ps.SectionID, s.SectionName, wt.TypeName, pw.SlNo, pw.WorkDescription, pw.Quantity, "
                    "w.Unit, pw.ConfRate, g.SegmentID, g.SegmentDesc, g.Nos, g.L, g.B, g.H, g.Quantity "
                    "from Projects p left join Customers c on c.CustomerID = p.CustomerID "
                    "join [Project Sections] ps on ps.ProjectID = p.ProjectID "
                    "join [Project Works] pw on pw.ProjectID = ps.ProjectID and pw.SectionID = ps.SectionID "
                    "join Works w on w.WorkID = pw.WorkID join Sections s on s.SectionID = ps.SectionID "
                    "join [Work Types] wt on wt.TypeID = w.TypeID join WCats wc on wc.CatID = wt.CatID "
                    "left join [PWork Segments] g on g.ProjectID = pw.ProjectID and g.SectionID = pw.SectionID "
                    "and g.WorkID = pw.WorkID "
                    "where p.ProjectID = ? order by ps.SectionID, w.TypeID, pw.SlNo, g.SegmentID"),
                {kProject}, db::Recordset::ForwardOnly);
        QPdfWriter pdf(outDir().filePath(QStringLiteral("plain-detailed.pdf")));
        pdf.setResolution(1440);
        QPainter p(&pdf);
        p.setFont(body);
        double y = 720;
        int page = 1;
        QString lastWork;
        const auto room = [&] {
            if (y <= 15800) return;
            p.drawText(QRectF(720, 16200, 10466, 240), Qt::AlignRight, QStringLiteral("Page %1").arg(page++));
            pdf.newPage();
            y = 720;
        };
        const auto figures = [&](double qty, const QString& unit, double rate) {
            room();
            p.drawText(QRectF(6670, y, 900, 220), Qt::AlignRight, QString::number(qty, 'f', 2));
            p.drawText(QRectF(7570, y, 500, 220), Qt::AlignLeft, unit);
            p.drawText(QRectF(8070, y, 900, 220), Qt::AlignRight, QString::number(rate, 'f', 2));
            p.drawText(QRectF(8970, y, 1450, 220), Qt::AlignRight, QString::number(qty * rate, 'f', 2));
            y += 280;
        };
        double qty = 0, rate = 0;
        QString unit;
        for (; !rs.eof(); rs.moveNext()) {
            const QString work = rs.field(0).toString() + QLatin1Char('/') + rs.field(3).toString();
            if (work != lastWork) {
                if (!lastWork.isEmpty()) figures(qty, unit, rate);
                room();
                p.drawText(QRectF(720, y, 500, 220), Qt::AlignRight, rs.field(3).toString());
                p.drawText(QRectF(1220, y, 2900, 220), Qt::AlignLeft, rs.field(4).toString());
                y += 280;
                lastWork = work;
                qty = rs.field(5).toDouble();
                unit = rs.field(6).toString();
                rate = rs.field(7).toDouble();
            }
            room();
            p.drawText(QRectF(1220, y, 2900, 220), Qt::AlignLeft, rs.field(9).toString());
            for (int i = 0; i < 5; ++i)
                p.drawText(QRectF(4120 + i * 650, y, 600, 220), Qt::AlignRight, rs.field(10 + i).toString());
            p.drawLine(QPointF(720, y + 260), QPointF(11186, y + 260));
            y += 280;
        }
        if (!lastWork.isEmpty()) figures(qty, unit, rate);
        p.end();
    }
}

} // namespace

static bench::Suite suite("estimate_reports", makeData,
                          {{"AbstractWindowToPdf", "PreparedQueryDrawnPlain"},
                           {"DetailedWindowToPdf", "PreparedLinesDrawnPlain"},
                           {"WorkWiseWindowToPdf", "PreparedSumDrawnPlain"}});

CORVANTIS_BENCHMARK(suite, AbstractWindowToPdf)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, PreparedQueryDrawnPlain)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, DetailedWindowToPdf)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, PreparedLinesDrawnPlain)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, WorkWiseWindowToPdf)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, PreparedSumDrawnPlain)->Unit(benchmark::kMillisecond);
