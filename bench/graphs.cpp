// The cost graphs of a project of 50 floors of 100 works, in a file of 20 such projects.
// The window's category chart (its query and the chart table, drawn at the control's
// size) against one prepared GROUP BY filling the same table, drawn the same way; and
// the category report written to PDF from its criteria form (the chart and each type's five
// sums beside it) against one statement of the same sums drawn with a plain QPainter into a QPdfWriter. Each should stay within twice its plain side.
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "reports/GraphForm.h"
#include "reports/GraphReports.h"
#include "engine/Chart.h"
#include "reports/frmEstGraphs.h"
#include "reports/frmEstGraphsCr.h"
#include "support/BenchSession.h"
#include "support/DataFiles.h"
#include "support/PdfRounds.h"
#include "support/RawSqlite.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

namespace {

// Each project holds floors() × kWorks rows in [Project Works], so at scale 1 that is 50 × 100 =
// 5,000 rows per project and 100,000 in the file.
constexpr int kProjects = 20;
// 50 floors at size factor 1; CORVANTIS_BENCH_SCALE multiplies them
int floors() { return 50 * bench::scale(); }
constexpr int kWorks = 100;
// Works are spread over the types as 1 + w % kTypes: work 12 gets type 1 and work 1 gets type 2.
// Of works 1..100, types 2 to 5 get nine works each and the other types get eight.
constexpr int kTypes = 12;
// This is projectId(7), one of the projects made below. Its single quote reaches SQLite only
// through bound parameters in this file.
const QString kProject = QStringLiteral("PROJECT'7");
// The window's chart type. The criteria form below is given the same text without its "-Cost"
// ending.
const QString kKind = QStringLiteral("Cost Distribution-Category Wise-Cost");
// crtCmp's size in pixels (8880 x 6000 twips)
const QSize kChart(592, 400);

// For p from 0 to 19 this gives "PROJECT'0" to "PROJECT'19".
QString projectId(int p) { return QStringLiteral("PROJECT'%1").arg(p); }

void makeData(const QString& path)
{
    bench::newDataFile(path);
    // SQLite would otherwise commit each statement on its own, so all the inserts are held in this
    // one transaction and commit once.
    db::Transaction t;
    for (int k = 1; k <= kTypes; ++k)
        gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName) values (?, ?)"),
                      {k, QStringLiteral("TYPE %1").arg(k)});
    for (int w = 1; w <= kWorks; ++w)
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, TypeID) values (?, ?, ?)"),
                      {w, QStringLiteral("WORK %1").arg(w), 1 + w % kTypes});
    for (int s = 1; s <= floors(); ++s)
        gConn.execute(QStringLiteral("insert into Sections (SectionID, SectionName) values (?, ?)"),
                      {s, QStringLiteral("FLOOR %1").arg(s)});
    for (int p = 0; p < kProjects; ++p) {
        gConn.execute(QStringLiteral("insert into Projects (ProjectID, ProjectName) values (?, ?)"),
                      {projectId(p), QStringLiteral("BLOCK %1").arg(p)});
        // Quantity is 1.5 + (s*w) % 7 and MLRate is 100 + w. For example, floor 3 and work 5 give
        // 1.5 + 15 % 7 = 2.5 at 105, a cost of 262.5. No other rate column is written.
        for (int s = 1; s <= floors(); ++s)
            for (int w = 1; w <= kWorks; ++w)
                gConn.execute(QStringLiteral("insert into [Project Works] (ProjectID, SectionID, WorkID, Quantity, "
                                             "MLRate) values (?, ?, ?, ?, ?)"),
                              {projectId(p), s, w, 1.5 + (s * w) % 7, 100.0 + w});
    }
    t.commit();
    bench::setReportFooters();
}

// Renders the table onto a white image of the control's size, passing that size again as the last
// argument. The image is dropped on return, so only the drawing is measured.
void drawn(const report::ChartTable& table)
{
    QImage image(kChart, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    report::drawChart(p, QRectF(QPointF(), QSizeF(kChart)), table, QSizeF(kChart));
}

void CategoryChartThroughTheWindow(benchmark::State& state)
{
    // The form is loaded and its criteria are set once, outside the timed loop. Each pass times
    // only the change handler's refill of crtCmp and the drawing.
    auto& f = ui::form<frmEstGraphs>();
    f.Load();
    f.cmbProjectID.setText(kProject);
    f.cmbChrtType.setText(kKind);
    for (auto _ : state) {
        f.cmbChrtType_Change();
        // QList::value(0) returns an empty string on an empty list, so an empty chart fails this
        // check as well as a wrongly ordered one.
        if (f.crtCmp.Table().columns.value(0) != QLatin1String("TYPE 1")) state.SkipWithError("no chart");
        drawn(f.crtCmp.Table());
    }
    f.Unload();
}

// The types' cost, or with `five` all five sums the report prints, in one statement.
struct CategorySums {
    // Prepared once in the constructor and reused by every table() call. It is reset after each
    // use so it can be bound again.
    sqlite3_stmt* st = nullptr;
    QByteArray project = kProject.toUtf8();

    explicit CategorySums(bool five)
    {
        // This makes one row per type, grouped and ordered by TypeID, so "TYPE 1" comes first.
        // Column 1 is always the cost; columns 2 to 5 exist only when five is set.
        const QByteArray sql = QByteArray("select c.TypeName, sum(a.Quantity*a.MLRate)")
                               + (five ? ", sum(a.Quantity*a.LRate), sum(a.Quantity*a.ERate), "
                                         "sum(a.Quantity*a.ConfRate), sum(a.Quantity*a.MRate)"
                                       : "")
                               + " from [Project Works] a, [Works] b, [Work Types] c where a.WorkID=b.WorkID and "
                                 "b.TypeID=c.TypeID and a.ProjectID=? group by b.TypeID, c.TypeName order by b.TypeID";
        bench::check(sqlite3_prepare_v2(gConn.handle(), sql.constData(), -1, &st, nullptr), gConn.handle());
    }
    ~CategorySums() { sqlite3_finalize(st); }

    // The chart of the cost; with `sums` (five sums read), a line per group of all five as well.
    report::ChartTable table(QStringList* sums = nullptr)
    {
        report::ChartTable t;
        // The header line comes first, then one line per type, in the order the statement returns
        // the types.
        if (sums) *sums = QStringList{QStringLiteral("Cost | Labour Rate | Machines | Market Rate | Material Rate")};
        t.labels = {QStringLiteral("Cost")};
        std::vector<double> row;
        bench::bindText(st, 1, project);
        while (sqlite3_step(st) == SQLITE_ROW) {
            t.columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            row.push_back(sqlite3_column_double(st, 1));
            if (sums) {
                QStringList five;
                for (int i = 1; i <= 5; ++i)
                    five << (sqlite3_column_type(st, i) == SQLITE_NULL ? QString() : base::numText(sqlite3_column_double(st, i)));
                *sums << t.columns.back() + QStringLiteral(": ") + five.join(QStringLiteral(" | "));
            }
        }
        // Without this reset, the next bindText on the stepped statement would fail, and the next
        // call would read no rows.
        sqlite3_reset(st);
        // Types beyond those found are padded with blank labels and zero values up to
        // GraphForm::kColumns. If the query already returns that many types, nothing is added.
        while (t.columns.size() < GraphForm::kColumns) {
            t.columns << QStringLiteral("  ");
            row.push_back(0);
        }
        t.values = {row};
        return t;
    }
};

void CategoryChartPlain(benchmark::State& state)
{
    // The statement is prepared outside the loop, so each pass times only binding, stepping and
    // drawing.
    CategorySums sums(false);
    for (auto _ : state) {
        const report::ChartTable t = sums.table();
        if (t.columns.value(0) != QLatin1String("TYPE 1")) state.SkipWithError("no chart");
        drawn(t);
    }
}

void CategoryReportToPdf(benchmark::State& state)
{
    auto& criteria = ui::form<frmEstGraphsCr>();
    criteria.Load();
    criteria.cmbProjectID.setText(kProject);
    criteria.cmbChrtType.setText(QStringLiteral("Cost Distribution-Category Wise"));
    // The report to open, its output file and the criteria form's graph button are given to
    // bench::openedToPdf, which runs the timed rounds.
    bench::openedToPdf<frmCrEstCstCat>(state, QStringLiteral("engine-graph.pdf"), [&] { criteria.cmdGraph_Click(); });
    criteria.Unload();
}

void CategoryReportPlain(benchmark::State& state)
{
    CategorySums sums(true);
    sqlite3_stmt* name = nullptr;
    bench::check(sqlite3_prepare_v2(gConn.handle(), "select ProjectName from [Projects] where ProjectID=?", -1, &name, nullptr),
          gConn.handle());
    QString projectName;
    QStringList lines;
    report::ChartTable t;
    bench::pdfRounds(
        state,
        [&] {
            bench::bindText(name, 1, sums.project);
            // Cleared first, so a project with no Projects row gets an empty title rather than the
            // last round's.
            projectName.clear();
            if (sqlite3_step(name) == SQLITE_ROW)
                projectName = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(name, 0)));
            sqlite3_reset(name);
            t = sums.table(&lines);
        },
        [&] {
            return bench::drawnToPdf(QStringLiteral("plain-graph.pdf"), [&](QPdfWriter& pdf) {
                pdf.setPageSize(QPageSize(QPageSize::A4));
                QPainter p(&pdf);
                p.translate(720, 720); // the report's half-inch margins
                // This is the A4 width of 11,906 twips less two 720-twip margins: 11906 − 1440 =
                // 10466.
                const double width = 10466;
                p.setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
                p.drawText(QRectF(0, 0, width, 400), Qt::AlignCenter, projectName);
                p.setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
                p.drawText(QRectF(0, 480, width, 360), Qt::AlignCenter,
                           QStringLiteral("Cost Distribution-Category Wise"));
                report::drawChart(p, QRectF(0, 1000, 7000, 10800), t);
                p.setFont(QFont(QStringLiteral("Arial"), 7));
                // The sums column starts 100 to the right of the 7,000-wide chart and takes the
                // remaining 10466 − 7100 = 3366 of the width.
                p.drawText(QRectF(7100, 1000, width - 7100, 10800), Qt::TextWordWrap, lines.join(QLatin1Char('\n')));
                p.setFont(QFont(QStringLiteral("Arial"), 8));
                // the page footer's lines, 600 twips above the bottom margin
                p.drawText(QRectF(0, 14838, width, 260), Qt::AlignCenter, gFooter1);
                // 15098 = 14838 + 260, so the second footer line sits directly under the first.
                p.drawText(QRectF(0, 15098, width, 260), Qt::AlignCenter, gFooter2);
                return 1;
            });
        });
    // Finalized only after pdfRounds returns, because the read step binds and steps this statement
    // in every round.
    sqlite3_finalize(name);
}

} // namespace

// Each pair names the window or report side and the plain side it is measured against. makeData
// builds the data file they all read.
static bench::Suite suite("graphs", makeData,
                          {{"CategoryChartThroughTheWindow", "CategoryChartPlain"},
                           {"CategoryReportToPdf", "CategoryReportPlain"}});

CORVANTIS_BENCHMARK(suite, CategoryChartThroughTheWindow)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, CategoryChartPlain)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, CategoryReportToPdf)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, CategoryReportPlain)->Unit(benchmark::kMillisecond);
