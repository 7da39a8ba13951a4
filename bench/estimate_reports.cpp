// The floor-wise abstract of one project of 50 floors with 100 works each, among 20
// such projects: the report window opened from the criteria window (rows fetched
// through the layout's nine tables, laid out) and written to PDF, against one
// hand-written prepared query of the same joined rows drawn with a plain QPainter into
// a QPdfWriter. The report should stay within twice the plain drawing. Likewise the
// work-wise abstract, whose rows are summed into one line per work and rate, against one
// prepared query that sums them and the same plain drawing. And the quantity comparison
// of the same project, whose works are measured on every other floor: each work once with
// its estimated and measured quantities summed, against one prepared query that sums them
// drawn plainly.
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "estimate/DetailedReports.h"
#include "estimate/MeasuredReports.h"
#include "estimate/frmAbstractNS.h"
#include "estimate/frmAbstractW.h"
#include "estimate/frmAbstractWNSQtycmp.h"
#include "estimate/frmEstCr.h"
#include "estimate/frmEstCr1.h"
#include "estimate/frmEstCr2.h"
#include "reports/engine/Pages.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <QFile>
#include <QFontMetricsF>
#include <QLocale>

#include <malloc.h>

#include <chrono>
#include <cmath>
#include <optional>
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
    // the measurement book of the reported project: every work on the odd floors measured,
    // on the even floors only its mirror row without a quantity
    for (int s = 1; s <= floors(); ++s)
        for (int w = 1; w <= kWorks; ++w)
            gConn.execute(QStringLiteral("insert into [Project Works1] (ProjectID, SectionID, WorkID, SlNo, Quantity) "
                                         "values (?, ?, ?, ?, ?)"),
                          {kProject, s, 1000 + w, w, s % 2 ? db::Value(1.25 * w) : db::Value()});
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

// A figure of the process's memory in MB: "VmRSS" (resident now) or "VmHWM" (its peak).
double memoryMB(const char* which)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(which)) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

// Memory freed before (making the data) goes back to the system, and the peak resident
// size is set back to what the process holds now, so that the peak read after a
// benchmark is that benchmark's.
double resetPeakMemory()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
    return memoryMB("VmRSS:");
}

// Peak memory and pages, and the milliseconds from "Report" to the viewer shown at the
// first opening in the process and on average at the later ones.
struct Opening {
    benchmark::State& state;
    double first = -1, later = 0;
    int count = 0, pages = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double startMB;
    explicit Opening(benchmark::State& s) : state(s), startMB(resetPeakMemory()) {}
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
        state.counters["start_MB"] = startMB;
        state.counters["peak_MB"] = memoryMB("VmHWM:");
        if (first >= 0) state.counters["first_open_ms"] = first;
        if (count) state.counters["open_ms"] = later / count;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (pages && state.iterations()) state.counters["ms_per_page"] = ms / double(state.iterations()) / pages;
    }
};

QTemporaryDir& outDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Opens the report window from its criteria window, as the criteria window's report
// button does, and writes its report to PDF.
template <class Viewer, class Criteria> void openAndWrite(benchmark::State& state, Criteria& criteria, const QString& file)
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

// The abstracts drawn by hand, with what the report prints: the title and the project's
// name, the column headings with the table's box and column rules on every page, floor
// and type headings (repeated at the top of a page a group runs onto, the floor's with
// "(contd.)"), the lines with their numbers, descriptions, quantities, units, rates and
// amounts, type, floor and project totals, the amount brought forward at a page's head
// and carried over at its foot, and "Page x of N"; the same band heights, so the same
// pages. The work-wise one prints a line per work and rate from one query that sums the
// floors. Laid out once to count the pages, then again to draw them.
class PlainAbstract {
public:
    // Counts the pages when `pdf` is null, else draws `pages` pages into it.
    PlainAbstract(bool perWork, QPdfWriter* pdf, int pages) : perWork(perWork), pdf(pdf), pageCount(pages)
    {
        const auto font = [](double points, bool bold, bool italic = false) {
            report::FontSpec f;
            f.points = points;
            f.bold = bold;
            f.italic = italic;
            return report::fontFor(f);
        };
        title = font(13, true);
        name = font(10, true);
        heading = font(8, true);
        floorFont = font(9, true);
        typeFont = font(8, true, true);
        body = font(8, false);
        bold = font(8, true);
        contd = font(8, false, true);
        bodyMetrics.emplace(body);
        if (pdf) p.begin(pdf);
    }

    // The report's rows: floor, its name, type, its name, number, description, quantity,
    // unit, rate; read once for both layings out.
    struct Row {
        QString floor, floorName, type, typeName, number, item, unit;
        double qty = 0, rate = 0;
    };
    struct Rows {
        std::vector<Row> rows;
        QString projectName;
    };
    static Rows read(bool perWork)
    {
        db::Recordset rs;
        const QString from = QStringLiteral(
            "from Projects p left join Customers c on c.CustomerID = p.CustomerID "
            "join [Project Sections] ps on ps.ProjectID = p.ProjectID "
            "join [Project Works] pw on pw.ProjectID = ps.ProjectID and pw.SectionID = ps.SectionID "
            "left join Works w on w.WorkID = pw.WorkID left join Sections s on s.SectionID = ps.SectionID "
            "left join [Work Types] wt on wt.TypeID = w.TypeID where p.ProjectID = ? ");
        // floor, its name, type, its name, number, description, quantity, unit, rate, project
        if (perWork)
            rs.open(QStringLiteral("select 0, '', w.TypeID, wt.TypeName, pw.WorkID, pw.WorkDescription, "
                                   "sum(pw.Quantity), w.Unit, coalesce(pw.ConfRate, 0), p.ProjectName ")
                        + from
                        + QStringLiteral("group by wt.CatID, w.TypeID, pw.WorkID, coalesce(pw.ConfRate, 0) "
                                         "order by wt.CatID, w.TypeID, pw.WorkID, coalesce(pw.ConfRate, 0)"),
                    {kProject}, db::Recordset::ForwardOnly);
        else
            rs.open(QStringLiteral("select ps.SectionID, s.SectionName, w.TypeID, wt.TypeName, pw.SlNo, w.WorkName, "
                                   "pw.Quantity, w.Unit, coalesce(pw.ConfRate, 0), p.ProjectName ")
                        + from + QStringLiteral("order by ps.SectionID, wt.CatID, w.TypeID, pw.SlNo"),
                    {kProject}, db::Recordset::ForwardOnly);
        Rows out;
        if (!rs.eof()) out.projectName = rs.field(9).toString();
        for (; !rs.eof(); rs.moveNext())
            out.rows.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                                rs.field(3).toString(), rs.field(4).toString(), rs.field(5).toString(),
                                rs.field(7).toString(), rs.field(6).toDouble(), rs.field(8).toDouble()});
        return out;
    }

    int run(const Rows& in)
    {
        y = top;
        projectName = in.projectName;
        text(title, 0, y + 60, kWidth, 360, Qt::AlignHCenter, QStringLiteral("ABSTRACT OF ESTIMATE"));
        text(name, 0, y + 460, kWidth, 260, Qt::AlignHCenter, projectName);
        line(0, y + 900, kWidth, y + 900);
        y += 980;
        headerPending = true;
        QString floor, type, work;
        double floorAmount = 0, typeAmount = 0;
        int workNo = 0;
        for (const Row& r : in.rows) {
            const QString &f = r.floor, &t = r.type, &wk = r.number;
            int level = 2; // the first group level that changes here: floor, type, none
            if (!haveRow || f != floor) level = 0;
            else if (t != type) level = 1;
            if (haveRow && level <= 1) {
                typeTotal(typeAmount);
                if (level == 0 && !perWork) floorTotal(floorAmount);
            }
            if (level == 0) floorAmount = 0;
            if (level <= 1) typeAmount = 0;
            floor = f, type = t;
            floorName = r.floorName;
            typeName = r.typeName;
            const double qty = r.qty, rate = r.rate;
            const double amount = std::round(qty * rate * 100) / 100;
            // a work's further rates print without its number and description
            const bool first = !perWork || !haveRow || wk != work;
            if (perWork && first) ++workNo;
            work = wk;
            haveRow = true;
            const QString item = first ? r.item : QString();
            const QString number = !perWork ? r.number : first ? QString::number(workNo) : QString();
            const double h = std::max(perWork ? 300.0 : 280.0, 30 + wrapped(item));
            if (level <= 1) openGroups(level, h);
            band(h, [&](double at) {
                if (perWork) line(600, at + 5, kWidth, at + 5);
                cell(body, 0, at + 30, Qt::AlignRight, number);
                if (!item.isEmpty() && pdf) {
                    use(body);
                    p.drawText(QRectF(left + 640, at + 30, 4220, h - 30), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                               item);
                }
                cell(body, 2, at + 30, Qt::AlignRight, perWork && qty == 0 ? QString() : QString::number(qty, 'f', 2));
                cell(body, 3, at + 30, Qt::AlignLeft, r.unit);
                cell(body, 4, at + 30, Qt::AlignRight, money(rate));
                cell(body, 5, at + 30, Qt::AlignRight, money(amount));
            });
            carried += amount, floorAmount += amount, typeAmount += amount;
        }
        if (haveRow) {
            typeTotal(typeAmount);
            if (!perWork) floorTotal(floorAmount);
        }
        band(440, [&](double at) {
            box(0, at, kWidth, 440);
            line(0, at + 20, kWidth, at + 20);
            text(floorFont, 640, at + 100, 4220, 240, Qt::AlignRight, QStringLiteral("Total"));
            text(bold, 8040, at + 100, 1420, 220, Qt::AlignRight, grouped().toString(carried, 'f', 2));
            line(0, at + 420, kWidth, at + 420);
            tableEnd = at + 440;
        });
        finishPage(true);
        if (pdf) p.end();
        return page;
    }

private:
    static constexpr double kWidth = 10466, left = 720, top = 720, footerTop = 16838 - 720 - 900;
    static constexpr double columns[] = {0, 600, 4900, 6100, 6900, 8000, 9500};
    static constexpr double widths[] = {600, 4300, 1200, 800, 1100, 1500, 966};

    static const QLocale& grouped()
    {
        static const QLocale l(QLocale::English, QLocale::UnitedStates);
        return l;
    }
    static QString money(double x) { return x == 0 ? QString() : grouped().toString(x, 'f', 2); }

    void use(const QFont& f)
    {
        if (&f == current) return;
        p.setFont(f);
        current = &f;
    }
    void text(const QFont& f, double x, double at, double w, double h, int align, const QString& t)
    {
        if (!pdf || t.isEmpty()) return;
        use(f);
        p.drawText(QRectF(left + x, at, w, h), align | Qt::AlignTop, t);
    }
    void cell(const QFont& f, int column, double at, int align, const QString& t)
    {
        text(f, columns[column] + 40, at, widths[column] - 80, 220, align, t);
    }
    void line(double x1, double y1, double x2, double y2)
    {
        if (pdf) p.drawLine(QPointF(left + x1, y1), QPointF(left + x2, y2));
    }
    void box(double x, double at, double w, double h)
    {
        if (!pdf) return;
        p.fillRect(QRectF(left + x, at, w, h), Qt::white);
        p.drawRect(QRectF(left + x, at, w, h));
    }
    double wrapped(const QString& t) const
    {
        if (t.isEmpty() || bodyMetrics->horizontalAdvance(t) <= 4220) return 0;
        return std::ceil(bodyMetrics->boundingRect(QRectF(0, 0, 4220, 1e7), Qt::TextWordWrap, t).height());
    }

    template <class Draw> void band(double h, Draw draw)
    {
        if (hasBody && y + h > footerTop) newPage();
        if (headerPending) pageHeader();
        draw(y);
        y += h;
        hasBody = true;
    }

    void pageHeader()
    {
        headerPending = false;
        box(0, y, kWidth, 420);
        static const char* const headings[] = {"No.", "Description", "Quantity", "Unit", "Rate", "Amount", "% Cost"};
        for (int i = 0; i < 7; ++i)
            text(heading, columns[i] + 40, y + 100, widths[i] - 80, 230, i == 1 ? Qt::AlignLeft : Qt::AlignHCenter,
                 QString::fromLatin1(headings[i]));
        line(0, y + 420, kWidth, y + 420);
        tableTop = y;
        y += 420;
        if (page > 1) {
            text(contd, 640, y + 40, 4220, 220, Qt::AlignRight, QStringLiteral("Brought forward"));
            text(bold, 8040, y + 40, 1420, 220, Qt::AlignRight, money(carried));
        }
        y += 300;
        if (open >= 1) floorHeading(true);
        if (open >= 2) typeHeading();
    }

    void floorHeading(bool repeated)
    {
        text(floorFont, 640, y + 80, 4220, 240, Qt::AlignLeft, floorName);
        if (repeated && pdf) {
            const double after = QFontMetricsF(floorFont).horizontalAdvance(floorName);
            text(contd, 640 + after, y + 98, 1200, 220, Qt::AlignLeft, QStringLiteral(" (contd.)"));
        }
        line(600, y + 380, 4900, y + 380);
        y += 400;
    }
    void typeHeading()
    {
        text(typeFont, 640, y + 60, 4220, 220, Qt::AlignLeft, typeName);
        y += 560;
    }

    // A floor (level 0) or a type (level 1) starts: its headings move to a new page
    // when they do not fit above the foot, with the first line where lines are details
    // (a work-wise line prints at its group's close, after them).
    void openGroups(int level, double firstLine)
    {
        const bool floorToo = level == 0 && !perWork;
        const double chain = (perWork ? 0 : firstLine) + 560 + (floorToo ? 400 : 0);
        if (hasBody && y + chain > footerTop) newPage();
        if (headerPending) pageHeader();
        if (floorToo) {
            floorHeading(false);
            open = 1;
        }
        typeHeading();
        open = 2;
        hasBody = true;
    }

    void total(const QString& label, double figure)
    {
        band(360, [&](double at) {
            line(8000, at + 20, 9500, at + 20);
            text(bold, 640, at + 70, 4220, 220, Qt::AlignRight, label);
            text(bold, 8040, at + 70, 1420, 220, Qt::AlignRight, money(figure));
            line(0, at + 340, kWidth, at + 340);
        });
    }
    void typeTotal(double figure)
    {
        total(QStringLiteral("Total ") + typeName, figure);
        open = perWork ? 0 : 1;
    }
    void floorTotal(double figure)
    {
        total(QStringLiteral("Total ") + floorName, figure);
        open = 0;
    }

    void finishPage(bool last)
    {
        if (headerPending) pageHeader();
        const double bottom = tableEnd > 0 ? tableEnd : footerTop;
        for (int i = 1; i < 7; ++i) line(columns[i], tableTop, columns[i], bottom);
        if (pdf) {
            p.setPen(QPen(Qt::black, 20));
            p.drawRect(QRectF(left, tableTop, kWidth, bottom - tableTop));
            p.setPen(QPen(Qt::black, 15));
        }
        if (!last) {
            text(contd, 640, footerTop + 40, 4220, 220, Qt::AlignRight, QStringLiteral("Carried over"));
            text(bold, 8040, footerTop + 40, 1420, 220, Qt::AlignRight, money(carried));
        }
        line(0, footerTop + 330, kWidth, footerTop + 330);
        text(body, kWidth - 2600, footerTop + 390, 2600, 220, Qt::AlignRight,
             QStringLiteral("Page %1 of %2").arg(page).arg(pageCount));
    }

    void newPage()
    {
        finishPage(false);
        if (pdf) pdf->newPage();
        ++page;
        y = top;
        hasBody = false;
        headerPending = true;
    }

    bool perWork;
    QPdfWriter* pdf;
    QPainter p;
    int pageCount;
    QFont title, name, heading, floorFont, typeFont, body, bold, contd;
    std::optional<QFontMetricsF> bodyMetrics;
    const QFont* current = nullptr;
    int page = 1;
    double y = top, tableTop = top, tableEnd = 0, carried = 0;
    bool hasBody = false, headerPending = false, haveRow = false;
    int open = 0; // the group headings open: 1 the floor's, 2 the type's too
    QString projectName, floorName, typeName;
};

void drawAbstractPlain(benchmark::State& state, bool perWork, const QString& file)
{
    Opening opening(state);
    for (auto _ : state) {
        const PlainAbstract::Rows rows = PlainAbstract::read(perWork);
        const int pages = PlainAbstract(perWork, nullptr, 0).run(rows);
        QPdfWriter pdf(outDir().filePath(file));
        pdf.setResolution(1440);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        opening.pages = PlainAbstract(perWork, &pdf, pages).run(rows);
    }
}

void PreparedSumDrawnPlain(benchmark::State& state) { drawAbstractPlain(state, true, QStringLiteral("plain-w.pdf")); }

void PreparedQueryDrawnPlain(benchmark::State& state) { drawAbstractPlain(state, false, QStringLiteral("plain.pdf")); }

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

// The detailed estimate opened twice from the criteria window: what the first opening in
// a process pays once (fonts, statements, the file's pages) is the difference between
// first_open_ms and open_ms. Run it alone, so that its first opening is the process's.
void DetailedFirstOpening(benchmark::State& state)
{
    gOptWName = false;
    auto& criteria = ui::form<frmEstCr>();
    criteria.cmbProjectID.setText(kProject);
    criteria.cmbPrice.setText(QStringLiteral("Market Rate"));
    criteria.optDet.setValue(true);
    Opening opening(state);
    for (auto _ : state)
        for (int i = 0; i < 2; ++i) {
            frmDetailed* viewer = nullptr;
            opening.time([&] {
                criteria.cmdRep_Click();
                viewer = &ui::form<frmDetailed>();
            });
            if (viewer->CRViewer1.PageCount() == 0) throw std::runtime_error("no report");
            viewer->Unload();
        }
    criteria.optabs.setValue(true);
}

// The detailed estimate drawn by hand, with what the report prints: the title and the
// project's name, the column headings with the table's box and column rules on every
// page, floor, type and work headings (repeated at the top of a page a group runs onto,
// the floor's with "(contd.)"), the measurement lines with their descriptions wrapped,
// each work's quantity, unit, rate and amount, type, floor and project totals, and the
// page footer with "Page x of N"; the same band heights, so the same pages. Laid out
// once to count the pages, then again to draw them.
class PlainDetailed {
public:
    // Counts the pages when `pdf` is null, else draws `pages` pages into it.
    PlainDetailed(QPdfWriter* pdf, int pages) : pdf(pdf), pageCount(pages)
    {
        const auto font = [](double points, bool bold, bool italic = false) {
            report::FontSpec f;
            f.points = points;
            f.bold = bold;
            f.italic = italic;
            return report::fontFor(f);
        };
        title = font(13, true);
        name = font(10, true);
        heading = font(8, true);
        floorFont = font(9, true);
        typeFont = font(8, true, true);
        body = font(8, false);
        bold = font(8, true);
        contd = font(8, false, true);
        bodyMetrics.emplace(body);
        boldMetrics.emplace(bold);
        if (pdf) p.begin(pdf);
    }

    int run()
    {
        db::Recordset rs;
        rs.open(QStringLiteral(
                    "select ps.SectionID, s.SectionName, w.TypeID, wt.TypeName, pw.SlNo, pw.WorkID, pw.WorkDescription, "
                    "pw.Quantity, w.Unit, coalesce(pw.ConfRate, 0), g.SegmentID, g.SegmentDesc, g.Nos, g.L, g.B, g.H, "
                    "g.Quantity, p.ProjectName "
                    "from Projects p left join Customers c on c.CustomerID = p.CustomerID "
                    "join [Project Sections] ps on ps.ProjectID = p.ProjectID "
                    "join [Project Works] pw on pw.ProjectID = ps.ProjectID and pw.SectionID = ps.SectionID "
                    "left join Works w on w.WorkID = pw.WorkID left join Sections s on s.SectionID = ps.SectionID "
                    "left join [Work Types] wt on wt.TypeID = w.TypeID "
                    "left join [PWork Segments] g on g.ProjectID = pw.ProjectID and g.SectionID = pw.SectionID "
                    "and g.WorkID = pw.WorkID "
                    "where p.ProjectID = ? order by ps.SectionID, w.TypeID, pw.SlNo, pw.WorkID, g.SegmentID"),
                {kProject}, db::Recordset::ForwardOnly);
        page = 1;
        y = top;
        if (!rs.eof()) projectName = rs.field(17).toString();
        // the report's heading, above the first page's column headings
        text(title, 0, y + 60, kWidth, 360, Qt::AlignHCenter, QStringLiteral("DETAILED ESTIMATE"));
        text(name, 0, y + 460, kWidth, 260, Qt::AlignHCenter, projectName);
        line(0, y + 900, kWidth, y + 900);
        y += 980;
        headerPending = true;
        QString floor, type, slNo, work;
        double floorAmount = 0, typeAmount = 0, projectAmount = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const QString f = rs.field(0).toString(), t = rs.field(2).toString(), sl = rs.field(4).toString(),
                          wk = rs.field(5).toString();
            int level = 4; // the first group level that changes here
            if (!haveRow) level = 0;
            else if (f != floor) level = 0;
            else if (t != type) level = 1;
            else if (sl != slNo) level = 2;
            else if (wk != work) level = 3;
            if (haveRow && level < 4) {
                workFigures();
                if (level <= 1) typeTotal(typeAmount);
                if (level == 0) floorTotal(floorAmount);
            }
            haveRow = true;
            if (level < 4) {
                if (level == 0) floorAmount = 0;
                if (level <= 1) typeAmount = 0;
                floor = f, type = t, slNo = sl, work = wk;
                floorName = rs.field(1).toString();
                typeName = rs.field(3).toString();
                workNo = rs.field(4).toString();
                item = rs.field(6).toString();
                qty = rs.field(7).toDouble();
                unit = rs.field(8).toString();
                rate = rs.field(9).toDouble();
                amount = qty * rate;
                floorAmount += amount, typeAmount += amount, projectAmount += amount;
                // a work without lines prints none
                openGroups(level, rs.field(10).isNull() ? 0 : lineHeight(rs.field(11).toString()));
            }
            if (!rs.field(10).isNull()) measurementLine(rs);
        }
        if (haveRow) {
            workFigures();
            typeTotal(typeAmount);
            floorTotal(floorAmount);
        }
        band(440, [&](double at) {
            line(0, at + 20, kWidth, at + 20);
            text(bold, 540, at + 100, 2820, 240, Qt::AlignRight, QStringLiteral("Total"));
            text(bold, 8290, at + 100, 1370, 220, Qt::AlignRight, money(projectAmount));
            line(0, at + 420, kWidth, at + 420);
            tableEnd = at + 440;
        });
        finishPage();
        if (pdf) p.end();
        return page;
    }

private:
    static constexpr double kWidth = 10466, left = 720, top = 720, footerTop = 16838 - 720 - 600;
    static constexpr double columns[] = {0, 500, 3400, 4000, 4650, 5300, 5950, 6850, 7350, 8250, 9700};

    static QString money(double x)
    {
        static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
        return x == 0 ? QString() : grouped.toString(x, 'f', 2);
    }

    void text(const QFont& f, double x, double at, double w, double h, int align, const QString& t)
    {
        if (!pdf || t.isEmpty()) return;
        if (&f != current) {
            p.setFont(f);
            current = &f;
        }
        p.drawText(QRectF(left + x, at, w, h), align | Qt::AlignTop, t);
    }
    // a description, wrapped onto further lines where it is longer than its column
    void wrapText(const QFont& f, double at, double h, const QString& t)
    {
        if (!pdf || t.isEmpty()) return;
        if (&f != current) {
            p.setFont(f);
            current = &f;
        }
        p.drawText(QRectF(left + 540, at, 2820, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t);
    }
    void line(double x1, double y1, double x2, double y2)
    {
        if (pdf) p.drawLine(QPointF(left + x1, y1), QPointF(left + x2, y2));
    }

    // A text's height in a column: its box's, or more where it wraps.
    double wrapped(const QFontMetricsF& m, double width, const QString& t) const
    {
        if (m.horizontalAdvance(t) <= width) return 0;
        return std::ceil(m.boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap, t).height());
    }
    double lineHeight(const QString& desc) const { return std::max(260.0, 20 + wrapped(*bodyMetrics, 2820, desc)); }
    double workHeight() const { return std::max(280.0, 30 + wrapped(*boldMetrics, 2820, item)); }

    template <class Draw> void band(double h, Draw draw)
    {
        if (hasBody && y + h > footerTop) newPage();
        if (headerPending) pageHeader();
        draw(y);
        y += h;
        hasBody = true;
    }

    void pageHeader()
    {
        headerPending = false;
        const double at = y;
        if (pdf) {
            p.setPen(QPen(Qt::black, 15));
            p.drawRect(QRectF(left, at, kWidth, 420));
        }
        static const char* const headings[] = {"No.", "Description", "Nos", "L", "B", "H", "Quantity",
                                                "Unit", "Rate", "Amount", "% Cost"};
        static const double widths[] = {500, 2900, 600, 650, 650, 650, 900, 500, 900, 1450, 766};
        for (int i = 0; i < 11; ++i)
            text(heading, columns[i] + 40, at + 100, widths[i] - 80, 230, i == 1 ? Qt::AlignLeft : Qt::AlignHCenter,
                 QString::fromLatin1(headings[i]));
        line(0, at + 420, kWidth, at + 420);
        tableTop = at;
        y += 420;
        // the open groups' headings again
        if (open >= 1) floorHeading(true);
        if (open >= 2) typeHeading();
        if (open >= 4) workHeading();
    }

    void floorHeading(bool repeated)
    {
        const double at = y;
        text(floorFont, 540, at + 80, 2820, 240, Qt::AlignLeft, floorName);
        if (repeated) text(contd, 3440, at + 80, 1800, 240, Qt::AlignLeft, QStringLiteral("(contd.)"));
        line(500, at + 380, 3400, at + 380);
        y += 400;
    }
    void typeHeading()
    {
        text(typeFont, 540, y + 60, 4820, 220, Qt::AlignLeft, typeName);
        y += 560;
    }
    void workHeading()
    {
        const double h = workHeight();
        text(bold, 40, y + 30, 420, 220, Qt::AlignRight, workNo);
        wrapText(bold, y + 30, h - 30, item);
        y += h;
    }

    // Groups from `level` on start: their headings go to a new page with the first line
    // when they do not fit on this one.
    void openGroups(int level, double firstLine)
    {
        open = level;
        double chain = firstLine + workHeight() + (level <= 1 ? 560 : 0) + (level == 0 ? 400 : 0);
        if (hasBody && y + chain > footerTop) newPage();
        if (headerPending) pageHeader();
        if (level == 0) {
            floorHeading(false);
            open = 1;
        }
        if (level <= 1) {
            typeHeading();
            open = 2;
        }
        workHeading();
        open = 4;
        hasBody = true;
    }

    void measurementLine(const db::Recordset& rs)
    {
        const QString desc = rs.field(11).toString();
        band(lineHeight(desc), [&](double at) {
            wrapText(body, at + 20, lineHeight(desc) - 20, desc);
            for (int i = 0; i < 5; ++i) {
                const double x = columns[2 + i];
                const double w = (i == 4 ? 900 : i == 0 ? 600 : 650) - 80;
                text(body, x + 40, at + 20, w, 220, Qt::AlignRight, rs.field(12 + i).toString());
            }
        });
    }

    void workFigures()
    {
        band(330, [&](double at) {
            line(5950, at + 20, 6850, at + 20);
            text(bold, 5990, at + 50, 820, 220, Qt::AlignRight, QString::number(qty, 'f', 2));
            text(body, 6890, at + 50, 420, 220, Qt::AlignLeft, unit);
            text(body, 7390, at + 50, 820, 220, Qt::AlignRight, money(rate));
            text(body, 8290, at + 50, 1370, 220, Qt::AlignRight, money(amount));
        });
        open = 3;
    }

    void total(const QString& label, double figure)
    {
        band(360, [&](double at) {
            line(8250, at + 20, 9700, at + 20);
            text(bold, 540, at + 70, 2820, 220, Qt::AlignRight, label);
            text(bold, 8290, at + 70, 1370, 220, Qt::AlignRight, money(figure));
            line(0, at + 340, kWidth, at + 340);
        });
    }
    void typeTotal(double figure)
    {
        total(QStringLiteral("Total ") + typeName, figure);
        open = 1;
    }
    void floorTotal(double figure)
    {
        total(QStringLiteral("Total ") + floorName, figure);
        open = 0;
    }

    void finishPage()
    {
        if (headerPending) pageHeader();
        const double bottom = tableEnd > 0 ? tableEnd : footerTop;
        for (int i = 1; i < 11; ++i) line(columns[i], tableTop, columns[i], bottom);
        if (pdf) p.drawRect(QRectF(left, tableTop, kWidth, bottom - tableTop));
        line(0, footerTop + 30, kWidth, footerTop + 30);
        text(body, kWidth - 2600, footerTop + 90, 2600, 220, Qt::AlignRight,
             QStringLiteral("Page %1 of %2").arg(page).arg(pageCount));
    }

    void newPage()
    {
        finishPage();
        if (pdf) pdf->newPage();
        ++page;
        y = top;
        hasBody = false;
        headerPending = true;
    }

    QPdfWriter* pdf;
    QPainter p;
    int pageCount;
    QFont title, name, heading, floorFont, typeFont, body, bold, contd;
    std::optional<QFontMetricsF> bodyMetrics, boldMetrics;
    const QFont* current = nullptr;
    int page = 1;
    double y = top, tableTop = top, tableEnd = 0;
    bool hasBody = false, headerPending = false, haveRow = false;
    int open = 0; // group levels open: 1 floor, 2 type, 3 serial, 4 work
    QString projectName, floorName, typeName, workNo, item, unit;
    double qty = 0, rate = 0, amount = 0;
};

void PreparedLinesDrawnPlain(benchmark::State& state)
{
    Opening opening(state);
    for (auto _ : state) {
        const int pages = PlainDetailed(nullptr, 0).run();
        QPdfWriter pdf(outDir().filePath(QStringLiteral("plain-detailed.pdf")));
        pdf.setResolution(1440);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        opening.pages = PlainDetailed(&pdf, pages).run();
    }
}

// ---- the quantity comparison -------------------------------------------------------

// The report options the comparison is measured with, set for one benchmark.
class ComparisonOptions {
public:
    ComparisonOptions()
    {
        for (int i = 0; i < kCount; ++i) kept[i] = *options()[i];
        gOptTitle = gOptPerCost = gOptTypeDesc = true;
        gOptClr = gOptHeader = gOptCat = gOptClientInfo = gOptLH = gOptNoLines = false;
    }
    ~ComparisonOptions()
    {
        for (int i = 0; i < kCount; ++i) *options()[i] = kept[i];
    }

private:
    static constexpr int kCount = 9;
    static bool* const* options()
    {
        static bool* const all[kCount] = {&gOptTitle, &gOptPerCost,    &gOptTypeDesc, &gOptClr,    &gOptHeader,
                                          &gOptCat,   &gOptClientInfo, &gOptLH,       &gOptNoLines};
        return all;
    }
    bool kept[kCount];
};

void QuantityComparisonToPdf(benchmark::State& state)
{
    const ComparisonOptions options;
    auto& criteria = ui::form<frmEstCr2>();
    criteria.cmbProjectID.setText(kProject);
    criteria.cmbCmp.setText(QStringLiteral("Quantity"));
    openAndWrite<frmAbstractWNSQtycmp>(state, criteria, QStringLiteral("engine-qty.pdf"));
}

// The quantity comparison drawn by hand with what the report prints under those options:
// the title and the project's name, the column headings with the table's box and column
// rules on every page, type headings with their descriptions (repeated at the top of a
// page a type runs onto), each work's line with its number, name, unit, estimated and
// measured quantities (empty when nothing was measured), their difference and the per cent
// measured, and "Page x of N"; the same band heights, so the same pages. Laid out once to
// count the pages, then again to draw them.
class PlainComparison {
public:
    struct Row {
        QString type, typeName, typeDesc, number, item, unit;
        double estimated = 0, measured = 0;
    };
    struct Rows {
        std::vector<Row> rows;
        QString projectName;
    };
    static Rows read()
    {
        db::Recordset rs;
        rs.open(QStringLiteral(
                    "select w.TypeID, wt.TypeName, wt.Description, pw.WorkID, w.WorkName, w.Unit, sum(pw.Quantity), "
                    "sum(m.Quantity), p.ProjectName "
                    "from Projects p join [Project Sections] ps on ps.ProjectID = p.ProjectID "
                    "join [Project Works] pw on pw.ProjectID = ps.ProjectID and pw.SectionID = ps.SectionID "
                    "left join [Project Works1] m on m.ProjectID = pw.ProjectID and m.SectionID = pw.SectionID "
                    "and m.WorkID = pw.WorkID left join Works w on w.WorkID = pw.WorkID "
                    "left join [Work Types] wt on wt.TypeID = w.TypeID where p.ProjectID = ? "
                    "group by wt.CatID, w.TypeID, pw.WorkID order by wt.CatID, w.TypeID, pw.WorkID"),
                {kProject}, db::Recordset::ForwardOnly);
        Rows out;
        if (!rs.eof()) out.projectName = rs.field(8).toString();
        for (; !rs.eof(); rs.moveNext())
            out.rows.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                                rs.field(3).toString(), rs.field(4).toString(), rs.field(5).toString(),
                                rs.field(6).toDouble(), rs.field(7).toDouble()});
        return out;
    }

    // Counts the pages when `pdf` is null, else draws `pages` pages into it.
    PlainComparison(QPdfWriter* pdf, int pages) : pdf(pdf), pageCount(pages)
    {
        const auto font = [](double points, bool bold, bool italic = false) {
            report::FontSpec f;
            f.points = points;
            f.bold = bold;
            f.italic = italic;
            return report::fontFor(f);
        };
        title = font(13, true);
        name = font(10, true);
        heading = font(8, true);
        typeFont = font(8, true, true);
        descFont = font(8, false, true);
        body = font(8, false);
        if (pdf) p.begin(pdf);
    }

    int run(const Rows& in)
    {
        text(title, 0, y + 60, kWidth, 360, Qt::AlignHCenter, QStringLiteral("QUANTITY COMPARISON REPORT"));
        text(name, 0, y + 460, kWidth, 260, Qt::AlignHCenter, in.projectName);
        line(0, y + 900, kWidth, y + 900);
        y += 980;
        headerPending = true;
        QString type;
        for (const Row& r : in.rows) {
            if (typeOpen && r.type != type) typeFooter();
            if (!typeOpen) {
                if (hasBody && y + 560 > footerTop) newPage();
                if (headerPending) pageHeader();
                typeName = r.typeName, typeDesc = r.typeDesc;
                typeHeading();
                typeOpen = true;
                hasBody = true;
            }
            type = r.type;
            band(300, [&](double at) {
                line(600, at + 5, kWidth, at + 5);
                cell(0, at, Qt::AlignRight, r.number);
                cell(1, at, Qt::AlignLeft, r.item);
                cell(2, at, Qt::AlignLeft, r.unit);
                cell(3, at, Qt::AlignRight, r.estimated == 0 ? QString() : QString::number(r.estimated, 'f', 2));
                cell(4, at, Qt::AlignRight, r.measured == 0 ? QString() : QString::number(r.measured, 'f', 2));
                cell(5, at, Qt::AlignRight, QString::number(r.measured - r.estimated, 'f', 2));
                const double done = r.estimated != 0 ? r.measured * 100 / r.estimated : 0;
                cell(6, at, Qt::AlignRight, done == 0 ? QString() : QString::number(done, 'f', 2));
            });
        }
        if (typeOpen) typeFooter();
        band(80, [&](double at) {
            line(0, at + 60, kWidth, at + 60);
            tableEnd = at + 60;
        });
        finishPage();
        if (pdf) p.end();
        return page;
    }

private:
    static constexpr double kWidth = 10466, left = 720, top = 720, footerTop = 16838 - 720 - 600;
    static constexpr double columns[] = {0, 600, 4500, 5200, 6500, 7800, 9100};
    static constexpr double widths[] = {600, 3900, 700, 1300, 1300, 1300, 1366};

    void use(const QFont& f)
    {
        if (&f == current) return;
        p.setFont(f);
        current = &f;
    }
    void text(const QFont& f, double x, double at, double w, double h, int align, const QString& t)
    {
        if (!pdf || t.isEmpty()) return;
        use(f);
        p.drawText(QRectF(left + x, at, w, h), align | Qt::AlignTop, t);
    }
    void cell(int column, double at, int align, const QString& t)
    {
        text(body, columns[column] + 40, at + 30, widths[column] - 80, 220, align, t);
    }
    void line(double x1, double y1, double x2, double y2)
    {
        if (pdf) p.drawLine(QPointF(left + x1, y1), QPointF(left + x2, y2));
    }

    template <class Draw> void band(double h, Draw draw)
    {
        if (hasBody && y + h > footerTop) newPage();
        if (headerPending) pageHeader();
        draw(y);
        y += h;
        hasBody = true;
    }

    void pageHeader()
    {
        headerPending = false;
        if (pdf) {
            p.fillRect(QRectF(left, y, kWidth, 420), Qt::white);
            p.drawRect(QRectF(left, y, kWidth, 420));
        }
        static const char* const headings[] = {"No.", "Description", "Unit", "Estimated", "Measured", "Difference",
                                               "% Done"};
        for (int i = 0; i < 7; ++i)
            text(heading, columns[i] + 40, y + 100, widths[i] - 80, 230,
                 i == 1 || i == 2 ? Qt::AlignLeft : Qt::AlignHCenter, QString::fromLatin1(headings[i]));
        line(0, y + 420, kWidth, y + 420);
        tableTop = y;
        y += 420;
        if (typeOpen) typeHeading();
    }
    void typeHeading()
    {
        text(typeFont, 640, y + 60, 3820, 220, Qt::AlignLeft, typeName);
        text(descFont, 640, y + 300, 3820, 220, Qt::AlignLeft, typeDesc);
        y += 560;
    }
    void typeFooter()
    {
        band(120, [](double) {});
        typeOpen = false;
    }

    void finishPage()
    {
        if (headerPending) pageHeader();
        const double bottom = tableEnd > 0 ? tableEnd : footerTop;
        for (int i = 1; i < 7; ++i) line(columns[i], tableTop, columns[i], bottom);
        if (pdf) {
            p.setPen(QPen(Qt::black, 20));
            p.drawRect(QRectF(left, tableTop, kWidth, bottom - tableTop));
            p.setPen(QPen(Qt::black, 15));
        }
        line(0, footerTop + 30, kWidth, footerTop + 30);
        text(body, kWidth - 2600, footerTop + 90, 2600, 220, Qt::AlignRight,
             QStringLiteral("Page %1 of %2").arg(page).arg(pageCount));
    }
    void newPage()
    {
        finishPage();
        if (pdf) pdf->newPage();
        ++page;
        y = top;
        hasBody = false;
        headerPending = true;
    }

    QPdfWriter* pdf;
    QPainter p;
    int pageCount;
    QFont title, name, heading, typeFont, descFont, body;
    const QFont* current = nullptr;
    int page = 1;
    double y = top, tableTop = top, tableEnd = 0;
    bool hasBody = false, headerPending = false, typeOpen = false;
    QString typeName, typeDesc;
};

void PreparedComparisonDrawnPlain(benchmark::State& state)
{
    Opening opening(state);
    for (auto _ : state) {
        const PlainComparison::Rows rows = PlainComparison::read();
        const int pages = PlainComparison(nullptr, 0).run(rows);
        QPdfWriter pdf(outDir().filePath(QStringLiteral("plain-qty.pdf")));
        pdf.setResolution(1440);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        opening.pages = PlainComparison(&pdf, pages).run(rows);
    }
}

} // namespace

static bench::Suite suite("estimate_reports", makeData,
                          {{"AbstractWindowToPdf", "PreparedQueryDrawnPlain"},
                           {"DetailedWindowToPdf", "PreparedLinesDrawnPlain"},
                           {"WorkWiseWindowToPdf", "PreparedSumDrawnPlain"},
                           {"QuantityComparisonToPdf", "PreparedComparisonDrawnPlain"}});

CORVANTIS_BENCHMARK(suite, AbstractWindowToPdf)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, PreparedQueryDrawnPlain)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, DetailedWindowToPdf)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, PreparedLinesDrawnPlain)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, DetailedFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(1);
CORVANTIS_BENCHMARK(suite, WorkWiseWindowToPdf)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, PreparedSumDrawnPlain)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, QuantityComparisonToPdf)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, PreparedComparisonDrawnPlain)->Unit(benchmark::kMillisecond);

// ---- the measurement book ---------------------------------------------------------
// The floor-wise detailed measurement book of one project of 50 floors with 100
// measured works of 10 dated lines each (50,000 lines), every work with its contractor's
// tender rate: the window opened from its criteria window and written to PDF, against one
// prepared query of the same rows drawn with a plain QPainter into a QPdfWriter, with the
// same bands: title, client, column headings with the table's box and rules, floor
// (repeated with "(contd.)"), type and work headings with the contractor, the dated
// lines, each work's figures with its share of the cost, totals, footer and page numbers.
namespace mbbench {

const QString kMbProject = QStringLiteral("MB PROJECT");

void makeMeasuredData(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into Customers (CustomerID, CName, Address, City) values ('C1', 'A CLIENT', "
                                 "'1 The Street', 'CITY')"));
    gConn.execute(QStringLiteral("insert into Contractors (ContractorID, CName, City) values ('K1', 'A CONTRACTOR', 'CITY')"));
    for (int ty = 1; ty <= 20; ++ty)
        gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName, CatID) values (?, ?, 1)"),
                      {ty, QStringLiteral("TYPE %1").arg(ty)});
    for (int w = 1; w <= kWorks; ++w)
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, Unit, Measurement, TypeID) values (?, ?, 'm3', 'L', ?)"),
                      {1000 + w, QStringLiteral("WORK NUMBER %1").arg(w), (w - 1) / 5 + 1});
    gConn.execute(QStringLiteral("insert into Projects (ProjectID, ProjectName, CustomerID) values (?, 'Measured project', 'C1')"),
                  {kMbProject});
    gConn.execute(QStringLiteral("insert into PTenders (ProjectID, TenderID, TName, ContractorID) values (?, 'T1', 'TENDER', 'K1')"),
                  {kMbProject});
    for (int s = 1; s <= floors(); ++s) {
        gConn.execute(QStringLiteral("insert into Sections (SectionID, SectionName) values (?, ?)"),
                      {s, QStringLiteral("FLOOR %1").arg(s)});
        gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, ?)"), {kMbProject, s});
        for (int w = 1; w <= kWorks; ++w) {
            gConn.execute(QStringLiteral("insert into [Project Works1] (ProjectID, SectionID, WorkID, SlNo, WorkDescription, "
                                         "Quantity, ConfRate, ContractorID) values (?, ?, ?, ?, ?, ?, ?, 'K1')"),
                          {kMbProject, s, 1000 + w, w, QStringLiteral("Measured work %1").arg(w), 15.0, 100.0 + w});
            gConn.execute(QStringLiteral("insert into PTRates (ProjectID, TenderID, ContractorID, WorkID, SectionID, "
                                         "itemRate) values (?, 'T1', 'K1', ?, ?, ?)"),
                          {kMbProject, 1000 + w, s, 100.0 + w});
            for (int l = 1; l <= kLines; ++l)
                gConn.execute(QStringLiteral("insert into [PWork Segments1] (ProjectID, SectionID, WorkID, SegmentID, "
                                             "SegmentDesc, L, B, H, Nos, Quantity, MDate1) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {kMbProject, s, 1000 + w, l, QStringLiteral("Line %1 of the work").arg(l),
                               QStringLiteral("3.25"), QStringLiteral("0.23"), QStringLiteral("-"), QStringLiteral("2"),
                               QStringLiteral("1.50"), QDate(2026, 1 + l % 12, 1 + w % 28)});
        }
    }
    t.commit();
}

void MeasuredDetailedWindowToPdf(benchmark::State& state)
{
    auto& criteria = ui::form<frmEstCr1>();
    criteria.cmbProjectID.setText(kMbProject);
    criteria.cmbPrice.setText(QStringLiteral("Item Rate"));
    criteria.optDet.setValue(true);
    Opening opening(state);
    for (auto _ : state) {
        frmDetailedMB* viewer = nullptr;
        opening.time([&] {
            criteria.cmdRep_Click();
            viewer = &ui::form<frmDetailedMB>();
        });
        if (!viewer->reportObject() || viewer->CRViewer1.PageCount() == 0) throw std::runtime_error("no report");
        opening.pages = viewer->CRViewer1.PageCount();
        viewer->reportObject()->exportPdf(outDir().filePath(QStringLiteral("engine-measured.pdf")));
        viewer->Unload();
    }
}

// The detailed measurement book drawn by hand at the report's band heights, so on the
// same pages. Laid out once to count the pages and total the cost, then again to draw.
class PlainMeasured {
public:
    PlainMeasured(QPdfWriter* pdf, int pages, double projectAmount) : pdf(pdf), pageCount(pages), projectAmount(projectAmount)
    {
        const auto font = [](double points, bool bold, bool italic = false) {
            report::FontSpec f;
            f.points = points;
            f.bold = bold;
            f.italic = italic;
            return report::fontFor(f);
        };
        title = font(13, true);
        name = font(10, true);
        heading = font(8, true);
        floorFont = font(9, true);
        typeFont = font(8, true, true);
        body = font(8, false);
        bold = font(8, true);
        italic = font(8, false, true);
        bodyMetrics.emplace(body);
        boldMetrics.emplace(bold);
        if (pdf) p.begin(pdf);
    }

    int run()
    {
        db::Recordset rs;
        rs.open(QStringLiteral(
                    "select ps.SectionID, s.SectionName, w.TypeID, wt.TypeName, pw.SlNo, pw.WorkID, pw.WorkDescription, "
                    "pw.Quantity, w.Unit, pw.ConfRate, g.SegmentID, g.SegmentDesc, g.Nos, g.L, g.B, g.H, g.Quantity, "
                    "g.MDate1, k.CName, p.ProjectName, c.CName, c.Address, c.City "
                    "from Projects p left join Customers c on c.CustomerID = p.CustomerID "
                    "join [Project Sections] ps on ps.ProjectID = p.ProjectID "
                    "join [Project Works1] pw on pw.ProjectID = ps.ProjectID and pw.SectionID = ps.SectionID "
                    "join Contractors k on k.ContractorID = pw.ContractorID "
                    "join PTRates r on r.ProjectID = pw.ProjectID and r.ContractorID = pw.ContractorID "
                    "and r.WorkID = pw.WorkID and r.SectionID = pw.SectionID "
                    "join PTenders t on t.ProjectID = r.ProjectID and t.TenderID = r.TenderID "
                    "left join Works w on w.WorkID = pw.WorkID left join Sections s on s.SectionID = ps.SectionID "
                    "left join [Work Types] wt on wt.TypeID = w.TypeID "
                    "left join [PWork Segments1] g on g.ProjectID = pw.ProjectID and g.SectionID = pw.SectionID "
                    "and g.WorkID = pw.WorkID "
                    "where p.ProjectID = ? order by ps.SectionID, w.TypeID, pw.SlNo, pw.WorkID, g.SegmentID"),
                {kMbProject}, db::Recordset::ForwardOnly);
        y = top;
        if (!rs.eof()) {
            text(title, 0, y + 60, kWidth, 360, Qt::AlignHCenter, QStringLiteral("DETAILED MEASUREMENTS"));
            text(name, 0, y + 460, kWidth, 260, Qt::AlignHCenter, rs.field(19).toString());
            line(0, y + 900, kWidth, y + 900);
            y += 980;
            text(bold, 0, y + 60, 900, 220, Qt::AlignLeft, QStringLiteral("Client:"));
            text(bold, 900, y + 60, 5000, 220, Qt::AlignLeft, rs.field(20).toString());
            text(body, 900, y + 290, 5000, 220, Qt::AlignLeft, rs.field(21).toString());
            text(body, 900, y + 520, 5000, 220, Qt::AlignLeft, rs.field(22).toString());
            line(0, y + 780, kWidth, y + 780);
            y += 820;
        }
        headerPending = true;
        QString floor, type, slNo, work;
        double floorAmount = 0, typeAmount = 0, total = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const QString f = rs.field(0).toString(), t = rs.field(2).toString(), sl = rs.field(4).toString(),
                          wk = rs.field(5).toString();
            int level = 4;
            if (!haveRow || f != floor) level = 0;
            else if (t != type) level = 1;
            else if (sl != slNo) level = 2;
            else if (wk != work) level = 3;
            if (haveRow && level < 4) {
                workFigures();
                if (level <= 1) groupTotal(QStringLiteral("Total ") + typeName, typeAmount, 1);
                if (level == 0) groupTotal(QStringLiteral("Total ") + floorName, floorAmount, 0);
            }
            haveRow = true;
            if (level < 4) {
                if (level == 0) floorAmount = 0;
                if (level <= 1) typeAmount = 0;
                floor = f, type = t, slNo = sl, work = wk;
                floorName = rs.field(1).toString();
                typeName = rs.field(3).toString();
                workNo = rs.field(4).toString();
                item = rs.field(6).toString();
                contractor = rs.field(18).toString();
                qty = rs.field(7).toDouble();
                unit = rs.field(8).toString();
                rate = rs.field(9).toDouble();
                amount = std::round(qty * rate * 100) / 100;
                floorAmount += amount, typeAmount += amount, total += amount;
                openGroups(level, rs.field(10).isNull() ? 0 : lineHeight(rs.field(11).toString()));
            }
            if (!rs.field(10).isNull()) measurementLine(rs);
        }
        if (haveRow) {
            workFigures();
            groupTotal(QStringLiteral("Total ") + typeName, typeAmount, 1);
            groupTotal(QStringLiteral("Total ") + floorName, floorAmount, 0);
        }
        band(440, [&](double at) {
            line(0, at + 20, kWidth, at + 20);
            text(floorFont, 490, at + 100, 2370, 240, Qt::AlignRight, QStringLiteral("Total"));
            text(bold, 8340, at + 100, 1270, 220, Qt::AlignRight, money(total));
            line(0, at + 420, kWidth, at + 420);
            tableEnd = at + 440;
        });
        finishPage();
        if (pdf) p.end();
        projectAmount = total;
        return page;
    }
    double amountTotal() const { return projectAmount; }

private:
    static constexpr double kWidth = 10466, left = 720, top = 720, footerTop = 16838 - 720 - 600;
    static constexpr double columns[] = {0, 450, 2900, 3800, 4300, 4900, 5500, 6100, 6950, 7450, 8300, 9650};
    static constexpr double widths[] = {450, 2450, 900, 500, 600, 600, 600, 850, 500, 850, 1350, 816};

    static QString money(double x)
    {
        static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
        return x == 0 ? QString() : grouped.toString(x, 'f', 2);
    }
    QString share(double x) const { return projectAmount == 0 || x == 0 ? QString() : QString::number(x * 100 / projectAmount, 'f', 2); }

    void text(const QFont& f, double x, double at, double w, double h, int align, const QString& t)
    {
        if (!pdf || t.isEmpty()) return;
        if (&f != current) {
            p.setFont(f);
            current = &f;
        }
        p.drawText(QRectF(left + x, at, w, h), align | Qt::AlignTop, t);
    }
    void cell(const QFont& f, int column, double at, int align, const QString& t)
    {
        text(f, columns[column] + 40, at, widths[column] - 80, 220, align, t);
    }
    void wrapText(const QFont& f, double x, double w, double at, double h, const QString& t)
    {
        if (!pdf || t.isEmpty()) return;
        if (&f != current) {
            p.setFont(f);
            current = &f;
        }
        p.drawText(QRectF(left + x, at, w, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t);
    }
    void line(double x1, double y1, double x2, double y2)
    {
        if (pdf) p.drawLine(QPointF(left + x1, y1), QPointF(left + x2, y2));
    }
    double wrapped(const QFontMetricsF& m, double width, const QString& t) const
    {
        if (m.horizontalAdvance(t) <= width) return 0;
        return std::ceil(m.boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap, t).height());
    }
    double lineHeight(const QString& desc) const { return std::max(260.0, 20 + wrapped(*bodyMetrics, 2370, desc)); }
    double workHeight() const { return std::max(500.0, 30 + wrapped(*boldMetrics, 2370, item)); }

    template <class Draw> void band(double h, Draw draw)
    {
        if (hasBody && y + h > footerTop) newPage();
        if (headerPending) pageHeader();
        draw(y);
        y += h;
        hasBody = true;
    }

    void pageHeader()
    {
        headerPending = false;
        const double at = y;
        if (pdf) {
            p.setPen(QPen(Qt::black, 15));
            p.drawRect(QRectF(left, at, kWidth, 420));
        }
        static const char* const headings[] = {"No.", "Description", "Date", "Nos", "L", "B", "H", "Quantity",
                                                "Unit", "Rate", "Amount", "% Cost"};
        for (int i = 0; i < 12; ++i)
            text(heading, columns[i] + 40, at + 100, widths[i] - 80, 230, i == 1 ? Qt::AlignLeft : Qt::AlignHCenter,
                 QString::fromLatin1(headings[i]));
        line(0, at + 420, kWidth, at + 420);
        tableTop = at;
        y += 420;
        if (open >= 1) floorHeading(true);
        if (open >= 2) typeHeading();
        if (open >= 4) workHeading();
    }

    void floorHeading(bool repeated)
    {
        text(floorFont, 490, y + 80, 2370, 240, Qt::AlignLeft, floorName);
        if (repeated) {
            const double after = QFontMetricsF(floorFont).horizontalAdvance(floorName);
            text(italic, 490 + after, y + 98, 1200, 220, Qt::AlignLeft, QStringLiteral(" (contd.)"));
        }
        line(450, y + 380, 2900, y + 380);
        y += 400;
    }
    void typeHeading()
    {
        text(typeFont, 490, y + 50, 4770, 220, Qt::AlignLeft, typeName);
        y += 300;
    }
    void workHeading()
    {
        const double h = workHeight();
        cell(bold, 0, y + 30, Qt::AlignRight, workNo);
        wrapText(bold, 490, 2370, y + 30, h - 30, item);
        text(italic, 690, y + 260, 2170, 220, Qt::AlignLeft, contractor);
        y += h;
    }

    void openGroups(int level, double firstLine)
    {
        open = level;
        const double chain = firstLine + workHeight() + (level <= 1 ? 300 : 0) + (level == 0 ? 400 : 0);
        if (hasBody && y + chain > footerTop) newPage();
        if (headerPending) pageHeader();
        if (level == 0) {
            floorHeading(false);
            open = 1;
        }
        if (level <= 1) {
            typeHeading();
            open = 2;
        }
        workHeading();
        open = 4;
        hasBody = true;
    }

    void measurementLine(const db::Recordset& rs)
    {
        const QString desc = rs.field(11).toString();
        const double h = lineHeight(desc);
        band(h, [&](double at) {
            const QDate d = rs.field(17).toDate();
            cell(body, 2, at + 20, Qt::AlignLeft, d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString());
            wrapText(body, 490, 2370, at + 20, h - 20, desc);
            for (int i = 0; i < 5; ++i) cell(body, 3 + i, at + 20, Qt::AlignRight, rs.field(12 + i).toString());
        });
    }

    void workFigures()
    {
        band(330, [&](double at) {
            line(6100, at + 20, 6950, at + 20);
            cell(bold, 7, at + 50, Qt::AlignRight, QString::number(qty, 'f', 2));
            cell(body, 8, at + 50, Qt::AlignLeft, unit);
            cell(body, 9, at + 50, Qt::AlignRight, money(rate));
            cell(body, 10, at + 50, Qt::AlignRight, money(amount));
            cell(body, 11, at + 50, Qt::AlignRight, share(amount));
        });
        open = 3;
    }

    void groupTotal(const QString& label, double figure, int openAfter)
    {
        band(360, [&](double at) {
            line(8300, at + 20, 9650, at + 20);
            text(bold, 490, at + 70, 2370, 220, Qt::AlignRight, label);
            cell(bold, 10, at + 70, Qt::AlignRight, money(figure));
            cell(bold, 11, at + 70, Qt::AlignRight, share(figure));
            line(0, at + 340, kWidth, at + 340);
        });
        open = openAfter;
    }

    void finishPage()
    {
        if (headerPending) pageHeader();
        const double bottom = tableEnd > 0 ? tableEnd : footerTop;
        for (int i = 1; i < 12; ++i) line(columns[i], tableTop, columns[i], bottom);
        if (pdf) p.drawRect(QRectF(left, tableTop, kWidth, bottom - tableTop));
        line(0, footerTop + 30, kWidth, footerTop + 30);
        text(body, kWidth - 2600, footerTop + 90, 2600, 220, Qt::AlignRight,
             QStringLiteral("Page %1 of %2").arg(page).arg(pageCount));
    }

    void newPage()
    {
        finishPage();
        if (pdf) pdf->newPage();
        ++page;
        y = top;
        hasBody = false;
        headerPending = true;
    }

    QPdfWriter* pdf;
    QPainter p;
    int pageCount;
    double projectAmount;
    QFont title, name, heading, floorFont, typeFont, body, bold, italic;
    std::optional<QFontMetricsF> bodyMetrics, boldMetrics;
    const QFont* current = nullptr;
    int page = 1;
    double y = top, tableTop = top, tableEnd = 0;
    bool hasBody = false, headerPending = false, haveRow = false;
    int open = 0;
    QString floorName, typeName, workNo, item, contractor, unit;
    double qty = 0, rate = 0, amount = 0;
};

void MeasuredLinesDrawnPlain(benchmark::State& state)
{
    Opening opening(state);
    for (auto _ : state) {
        PlainMeasured counted(nullptr, 0, 0);
        const int pages = counted.run();
        QPdfWriter pdf(outDir().filePath(QStringLiteral("plain-measured.pdf")));
        pdf.setResolution(1440);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        opening.pages = PlainMeasured(&pdf, pages, counted.amountTotal()).run();
    }
}

static bench::Suite measuredSuite("measurement_book", makeMeasuredData,
                                  {{"MeasuredDetailedWindowToPdf", "MeasuredLinesDrawnPlain"}});

CORVANTIS_BENCHMARK(measuredSuite, MeasuredDetailedWindowToPdf)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(measuredSuite, MeasuredLinesDrawnPlain)->Unit(benchmark::kMillisecond);

} // namespace mbbench
