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
#include "engine/Pages.h"
#include "support/BenchSession.h"
#include "support/PdfRounds.h"
#include "support/PlainListPages.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QPainter>
#include <QPdfWriter>

#include <QFile>
#include <QFontMetricsF>

#include <malloc.h>

#include <chrono>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <vector>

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

// The process's memory at a benchmark's start and its peak during it, as counters.
struct PeakMemory {
    benchmark::State& state;
    double startMB = resetPeakMemory();
    ~PeakMemory()
    {
        state.counters["start_MB"] = startMB;
        state.counters["peak_MB"] = memoryMB("VmHWM:");
    }
};

// Opens the report window from its criteria window, as the criteria window's report
// button does, and writes its report to PDF.
template <class Viewer, class Criteria> void openAndWrite(benchmark::State& state, Criteria& criteria, const QString& file)
{
    const PeakMemory memory{state};
    bench::openedToPdf<Viewer>(state, file, [&] { criteria.cmdRep_Click(); });
}

// A plain side that reads its rows as it lays them out: laid out once to count the
// pages, then again to draw them.
template <class Count, class Draw> void plainRounds(benchmark::State& state, const QString& file, Count count, Draw draw)
{
    const PeakMemory memory{state};
    int pages = 0;
    bench::pdfRounds(state, [&] { pages = count(); },
                     [&] { return bench::drawnToPdf(file, [&](QPdfWriter& pdf) { return draw(pdf, pages); }); });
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

// The estimate reports drawn by hand: their fonts, the report's title and project above
// the first page's table, the column headings at the top of every page's table, bands
// that go to a new page when they do not fit below the body already there, and the
// table's rules and box with "Page x of N" at every page's foot.
class EstimatePages : public bench::PlainDrawing {
public:
    // Counts the pages when `pdf` is null, else draws `pages` pages into it; the pages'
    // bodies end at `footerTop`.
    EstimatePages(QPdfWriter* pdf, int pages, double footerTop) : PlainDrawing(pdf, pages), footerTop(footerTop) {}

protected:
    // Sets headerPending off and draws the page's column headings and the groups running on.
    virtual void pageHeader() = 0;
    // Closes the page's table; `last` on the report's last page.
    virtual void finishPage(bool last) = 0;

    void reportHeading(const QString& title, const QString& project)
    {
        text(titleFont, 0, y + 60, kWidth, 360, Qt::AlignHCenter, title);
        text(name, 0, y + 460, kWidth, 260, Qt::AlignHCenter, project);
        line(0, y + 900, kWidth, y + 900);
        y += 980;
        headerPending = true;
    }
    // The headings of `n` columns, centred but for those of the bits of `leftColumns`;
    // the table starts here.
    void columnHeadings(const double* columns, const double* widths, const char* const* headings, int n,
                        unsigned leftColumns)
    {
        headerPending = false;
        for (int i = 0; i < n; ++i)
            text(heading, columns[i] + 40, y + 100, widths[i] - 80, 230,
                 (leftColumns >> i) & 1 ? Qt::AlignLeft : Qt::AlignHCenter, QString::fromLatin1(headings[i]));
        line(0, y + 420, kWidth, y + 420);
        tableTop = y;
        y += 420;
    }
    // The rules of columns 1 to n - 1 and the table's box, down to its end or the foot;
    // the box `heavy` where the report draws it so.
    void closeTable(const double* columns, int n, bool heavy)
    {
        if (headerPending) pageHeader();
        const double bottom = tableEnd > 0 ? tableEnd : footerTop;
        for (int i = 1; i < n; ++i) line(columns[i], tableTop, columns[i], bottom);
        if (!pdf) return;
        if (heavy) p.setPen(QPen(Qt::black, 20));
        p.drawRect(QRectF(left, tableTop, kWidth, bottom - tableTop));
        if (heavy) p.setPen(QPen(Qt::black, 15));
    }
    // A box filled white, over what is below it.
    void box(double x, double at, double w, double h)
    {
        if (!pdf) return;
        p.fillRect(QRectF(left + x, at, w, h), Qt::white);
        p.drawRect(QRectF(left + x, at, w, h));
    }
    // The report's total, its label in `labelFont`, ruled above and below; the table
    // ends with it.
    void reportTotal(const QFont& labelFont, double labelX, double labelW, double figureX, double figureW,
                     const QString& figure, bool boxed = false)
    {
        band(440, [&](double at) {
            if (boxed) box(0, at, kWidth, 440);
            line(0, at + 20, kWidth, at + 20);
            text(labelFont, labelX, at + 100, labelW, 240, Qt::AlignRight, QStringLiteral("Total"));
            text(bold, figureX, at + 100, figureW, 220, Qt::AlignRight, figure);
            line(0, at + 420, kWidth, at + 420);
            tableEnd = at + 440;
        });
    }
    // The last page closed; the number of pages.
    int finish()
    {
        finishPage(true);
        if (pdf) p.end();
        return page;
    }
    // A rule at `at` with the page's number below it.
    void pageNumber(double at)
    {
        line(0, at, kWidth, at);
        text(body, kWidth - 2600, at + 60, 2600, 220, Qt::AlignRight, QStringLiteral("Page %1 of %2").arg(page).arg(pageCount));
    }
    template <class Draw> void band(double h, Draw draw)
    {
        if (hasBody && y + h > footerTop) newPage();
        if (headerPending) pageHeader();
        draw(y);
        y += h;
        hasBody = true;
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

    const double footerTop;
    QFont titleFont = font(13, true), name = font(10, true), heading = font(8, true), floorFont = font(9, true),
          typeFont = font(8, true, true), body = font(8, false), bold = font(8, true), italic = font(8, false, true),
          boldItalic = font(8, true, true);
    QFontMetricsF bodyMetrics{body}, boldMetrics{bold};
    double tableTop = top, tableEnd = 0;
    bool hasBody = false, headerPending = false;
};

// The abstracts drawn by hand, with what the report prints: the title and the project's
// name, the column headings with the table's box and column rules on every page, floor
// and type headings (repeated at the top of a page a group runs onto, the floor's with
// "(contd.)"), the lines with their numbers, descriptions, quantities, units, rates and
// amounts, type, floor and project totals, the amount brought forward at a page's head
// and carried over at its foot, and "Page x of N"; the same band heights, so the same
// pages. The work-wise one prints a line per work and rate from one query that sums the
// floors. Laid out once to count the pages, then again to draw them.
class PlainAbstract : public EstimatePages {
public:
    // Counts the pages when `pdf` is null, else draws `pages` pages into it.
    PlainAbstract(bool perWork, QPdfWriter* pdf, int pages) : EstimatePages(pdf, pages, 16838 - 720 - 900), perWork(perWork)
    {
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
        projectName = in.projectName;
        reportHeading(QStringLiteral("ABSTRACT OF ESTIMATE"), projectName);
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
            const double h = std::max(perWork ? 300.0 : 280.0, 30 + wrapped(bodyMetrics, 4220, item));
            if (level <= 1) openGroups(level, h);
            band(h, [&](double at) {
                if (perWork) line(600, at + 5, kWidth, at + 5);
                cell(body, 0, at + 30, Qt::AlignRight, number);
                wrapText(body, 640, at + 30, 4220, h - 30, item);
                cell(body, 2, at + 30, Qt::AlignRight, perWork && qty == 0 ? QString() : QString::number(qty, 'f', 2));
                cell(body, 3, at + 30, Qt::AlignLeft, r.unit);
                cell(body, 4, at + 30, Qt::AlignRight, moneyOrBlank(rate));
                cell(body, 5, at + 30, Qt::AlignRight, moneyOrBlank(amount));
            });
            carried += amount, floorAmount += amount, typeAmount += amount;
        }
        if (haveRow) {
            typeTotal(typeAmount);
            if (!perWork) floorTotal(floorAmount);
        }
        reportTotal(floorFont, 640, 4220, 8040, 1420, money(carried), true);
        return finish();
    }

private:
    static constexpr double columns[] = {0, 600, 4900, 6100, 6900, 8000, 9500};
    static constexpr double widths[] = {600, 4300, 1200, 800, 1100, 1500, 966};

    void cell(const QFont& f, int column, double at, int align, const QString& t)
    {
        text(f, columns[column] + 40, at, widths[column] - 80, 220, align, t);
    }
    void pageHeader() override
    {
        box(0, y, kWidth, 420);
        static const char* const headings[] = {"No.", "Description", "Quantity", "Unit", "Rate", "Amount", "% Cost"};
        columnHeadings(columns, widths, headings, 7, 1u << 1);
        if (page > 1) {
            // the labels of the amounts carried from page to page in bold italic, as printed
            text(boldItalic, 640, y + 40, 4220, 220, Qt::AlignRight, QStringLiteral("Brought forward"));
            text(bold, 8040, y + 40, 1420, 220, Qt::AlignRight, moneyOrBlank(carried));
        }
        y += 300;
        // the work-wise abstract has no floors: a type running on repeats its heading alone
        if (open >= 1 && !perWork) floorHeading(true);
        if (open >= 2) typeHeading();
    }

    void floorHeading(bool repeated)
    {
        text(floorFont, 640, y + 80, 4220, 240, Qt::AlignLeft, floorName);
        if (repeated && pdf) {
            const double after = QFontMetricsF(floorFont).horizontalAdvance(floorName);
            text(italic, 640 + after, y + 98, 1200, 220, Qt::AlignLeft, QStringLiteral(" (contd.)"));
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
            text(bold, 8040, at + 70, 1420, 220, Qt::AlignRight, moneyOrBlank(figure));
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

    void finishPage(bool last) override
    {
        closeTable(columns, 7, true);
        if (!last) {
            text(boldItalic, 640, footerTop + 40, 4220, 220, Qt::AlignRight, QStringLiteral("Carried over"));
            text(bold, 8040, footerTop + 40, 1420, 220, Qt::AlignRight, moneyOrBlank(carried));
        }
        pageNumber(footerTop + 330);
    }

    bool perWork;
    double carried = 0;
    bool haveRow = false;
    int open = 0; // the group headings open: 1 the floor's, 2 the type's too
    QString projectName, floorName, typeName;
};

void drawAbstractPlain(benchmark::State& state, bool perWork, const QString& file)
{
    PlainAbstract::Rows rows;
    plainRounds(
        state, file,
        [&] {
            rows = PlainAbstract::read(perWork);
            return PlainAbstract(perWork, nullptr, 0).run(rows);
        },
        [&](QPdfWriter& pdf, int pages) { return PlainAbstract(perWork, &pdf, pages).run(rows); });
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
    const PeakMemory memory{state};
    std::vector<double> ms;
    for (auto _ : state)
        for (int i = 0; i < 2; ++i) {
            const auto start = std::chrono::steady_clock::now();
            criteria.cmdRep_Click();
            frmDetailed& viewer = ui::form<frmDetailed>();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (viewer.CRViewer1.PageCount() == 0) throw std::runtime_error("no report");
            state.counters["pages"] = viewer.CRViewer1.PageCount();
            viewer.Unload();
        }
    if (ms.size() > 1) {
        state.counters["first_open_ms"] = ms.front();
        state.counters["open_ms"] = std::accumulate(ms.begin() + 1, ms.end(), 0.0) / double(ms.size() - 1);
    }
    criteria.optabs.setValue(true);
}

// The detailed reports drawn by hand, with what the report prints: the title and the
// project's name, the column headings with the table's box and column rules on every
// page, floor, type and work headings (repeated at the top of a page a group runs onto,
// the floor's with "(contd.)"), each work's measurement lines with their descriptions
// wrapped in the description column, its quantity, unit, rate, amount and share of the
// cost (the estimate's only while the "% Cost" option is on, as the report shows them),
// type, floor and project totals, and "Page x of N"; the same band heights, so the same
// pages. A measurement book prints its client under the title, a date on each line and
// the contractor under each work, and its amounts to two decimals. Laid out once to
// count the pages and total the cost, then again to draw them.
class PlainDetailed : public EstimatePages {
public:
    // What one detailed report draws: its table (No. and Description first, then a
    // measurement book's Date, then Nos, L, B, H, Quantity, Unit, Rate, Amount and
    // % Cost), its band heights, and its rows: `sql` of the project gives floor, its
    // name, type, its name, serial number, work, description, quantity, unit, rate,
    // line, its description, Nos, L, B, H, the line's quantity and the project's name;
    // a measurement book's further the line's date, the contractor and the client's
    // name, address and city.
    struct Table {
        const char* title;
        std::vector<double> columns, widths; // lefts and widths, in twips
        std::vector<const char*> headings;
        double typeHeight, typeTop, typeWidth; // the type heading's band, its name's top and width
        double workMin;                        // a work heading's least height
        bool book;                             // a measurement book
        bool sharesByOption;                   // the shares print only while gOptPerCost is on
        QString sql, project;
    };

    // Counts the pages when `pdf` is null, else draws `pages` pages into it with the
    // shares of `projectAmount`.
    PlainDetailed(const Table& t, QPdfWriter* pdf, int pages, double projectAmount)
        : EstimatePages(pdf, pages, 16838 - 720 - 600), t(t), descX(t.columns[1] + 40), descWidth(t.widths[1] - 80),
          lineColumn(t.book ? 3 : 2), qtyColumn(lineColumn + 4), shares(!t.sharesByOption || gOptPerCost),
          projectAmount(projectAmount)
    {
    }

    int run()
    {
        db::Recordset rs;
        rs.open(t.sql, {t.project}, db::Recordset::ForwardOnly);
        reportHeading(QString::fromLatin1(t.title), rs.eof() ? QString() : rs.field(17).toString());
        if (t.book && !rs.eof()) {
            text(bold, 0, y + 60, 900, 220, Qt::AlignLeft, QStringLiteral("Client:"));
            text(bold, 900, y + 60, 5000, 220, Qt::AlignLeft, rs.field(20).toString());
            text(body, 900, y + 290, 5000, 220, Qt::AlignLeft, rs.field(21).toString());
            text(body, 900, y + 520, 5000, 220, Qt::AlignLeft, rs.field(22).toString());
            line(0, y + 780, kWidth, y + 780);
            y += 820;
        }
        double floorAmount = 0, typeAmount = 0, total = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const int level = changed(rs);
            if (haveRow && level < 4) {
                workFigures();
                if (level <= 1) groupTotal(QStringLiteral("Total ") + typeName, typeAmount, 1);
                if (level == 0) groupTotal(QStringLiteral("Total ") + floorName, floorAmount, 0);
            }
            haveRow = true;
            if (level < 4) {
                if (level == 0) floorAmount = 0;
                if (level <= 1) typeAmount = 0;
                floorName = rs.field(1).toString();
                typeName = rs.field(3).toString();
                workNo = rs.field(4).toString();
                item = rs.field(6).toString();
                qty = rs.field(7).toDouble();
                unit = rs.field(8).toString();
                rate = rs.field(9).toDouble();
                if (t.book) contractor = rs.field(19).toString();
                amount = t.book ? std::round(qty * rate * 100) / 100 : qty * rate;
                floorAmount += amount, typeAmount += amount, total += amount;
                // a work without lines prints none
                openGroups(level, rs.field(10).isNull() ? 0 : lineHeight(rs.field(11).toString()));
            }
            if (!rs.field(10).isNull()) measurementLine(rs);
        }
        if (haveRow) {
            workFigures();
            groupTotal(QStringLiteral("Total ") + typeName, typeAmount, 1);
            groupTotal(QStringLiteral("Total ") + floorName, floorAmount, 0);
        }
        const int amountColumn = qtyColumn + 3;
        reportTotal(floorFont, descX, descWidth, t.columns[amountColumn] + 40, t.widths[amountColumn] - 80,
                    moneyOrBlank(total), true);
        projectAmount = total;
        return finish();
    }
    double amountTotal() const { return projectAmount; }

private:
    // The first group level that changes at this row of floor, type, serial number and
    // work (fields 0, 2, 4 and 5): 0 the floor to 3 the work, 4 none.
    int changed(const db::Recordset& rs)
    {
        const QString f = rs.field(0).toString(), ty = rs.field(2).toString(), sl = rs.field(4).toString(),
                      wk = rs.field(5).toString();
        int level = 4;
        if (!haveRow || f != floor) level = 0;
        else if (ty != type) level = 1;
        else if (sl != slNo) level = 2;
        else if (wk != work) level = 3;
        if (level < 4) floor = f, type = ty, slNo = sl, work = wk;
        return level;
    }
    double lineHeight(const QString& desc) const { return std::max(260.0, 20 + wrapped(bodyMetrics, descWidth, desc)); }
    double workHeight() const { return std::max(t.workMin, 30 + wrapped(boldMetrics, descWidth, item)); }
    QString share(double x) const
    {
        return !shares || projectAmount == 0 || x == 0 ? QString()
                                                       : QString::number(x * 100 / projectAmount, 'f', 2);
    }
    void cell(const QFont& f, size_t column, double at, int align, const QString& text)
    {
        this->text(f, t.columns[column] + 40, at, t.widths[column] - 80, 220, align, text);
    }

    // Groups from `level` on start: their headings go to a new page with the first line
    // when they do not fit on this one.
    void openGroups(int level, double firstLine)
    {
        open = level;
        const double chain = firstLine + workHeight() + (level <= 1 ? t.typeHeight : 0) + (level == 0 ? 400 : 0);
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

    void pageHeader() override
    {
        if (pdf) {
            p.setPen(QPen(Qt::black, 15));
            p.drawRect(QRectF(left, y, kWidth, 420));
        }
        columnHeadings(t.columns.data(), t.widths.data(), t.headings.data(), int(t.columns.size()), 1u << 1);
        // the open groups' headings again
        if (open >= 1) floorHeading(true);
        if (open >= 2) typeHeading();
        if (open >= 4) workHeading();
    }

    void floorHeading(bool repeated)
    {
        text(floorFont, descX, y + 80, descWidth, 240, Qt::AlignLeft, floorName);
        if (repeated && pdf) {
            const double after = QFontMetricsF(floorFont).horizontalAdvance(floorName);
            text(italic, descX + after, y + 98, 1200, 220, Qt::AlignLeft, QStringLiteral(" (contd.)"));
        }
        line(t.columns[1], y + 380, t.columns[2], y + 380);
        y += 400;
    }
    void typeHeading()
    {
        text(typeFont, descX, y + t.typeTop, t.typeWidth, 220, Qt::AlignLeft, typeName);
        y += t.typeHeight;
    }
    void workHeading()
    {
        const double h = workHeight();
        cell(bold, 0, y + 30, Qt::AlignRight, workNo);
        wrapText(bold, descX, y + 30, descWidth, h - 30, item);
        if (t.book) text(italic, descX + 200, y + 260, descWidth - 200, 220, Qt::AlignLeft, contractor);
        y += h;
    }

    void measurementLine(const db::Recordset& rs)
    {
        const QString desc = rs.field(11).toString();
        const double h = lineHeight(desc);
        band(h, [&](double at) {
            if (t.book) {
                const QDate d = rs.field(18).toDate();
                cell(body, 2, at + 20, Qt::AlignLeft, d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString());
            }
            wrapText(body, descX, at + 20, descWidth, h - 20, desc);
            for (int i = 0; i < 5; ++i) cell(body, lineColumn + i, at + 20, Qt::AlignRight, rs.field(12 + i).toString());
        });
    }

    void workFigures()
    {
        band(330, [&](double at) {
            line(t.columns[qtyColumn], at + 20, t.columns[qtyColumn + 1], at + 20);
            cell(bold, qtyColumn, at + 50, Qt::AlignRight, QString::number(qty, 'f', 2));
            cell(body, qtyColumn + 1, at + 50, Qt::AlignLeft, unit);
            cell(body, qtyColumn + 2, at + 50, Qt::AlignRight, moneyOrBlank(rate));
            cell(body, qtyColumn + 3, at + 50, Qt::AlignRight, moneyOrBlank(amount));
            cell(body, qtyColumn + 4, at + 50, Qt::AlignRight, share(amount));
        });
        open = 3;
    }

    void groupTotal(const QString& label, double figure, int openAfter)
    {
        band(360, [&](double at) {
            line(t.columns[qtyColumn + 3], at + 20, t.columns[qtyColumn + 4], at + 20);
            text(bold, descX, at + 70, descWidth, 220, Qt::AlignRight, label);
            cell(bold, qtyColumn + 3, at + 70, Qt::AlignRight, moneyOrBlank(figure));
            cell(bold, qtyColumn + 4, at + 70, Qt::AlignRight, share(figure));
            line(0, at + 340, kWidth, at + 340);
        });
        open = openAfter;
    }

    void finishPage(bool) override
    {
        closeTable(t.columns.data(), int(t.columns.size()), false);
        pageNumber(footerTop + 30);
    }

    const Table& t;
    const double descX, descWidth;
    const size_t lineColumn, qtyColumn; // the first of a line's five figures; the work's quantity
    const bool shares;                  // the "% Cost" column prints
    double projectAmount;
    int open = 0; // group levels open: 1 floor, 2 type, 3 serial, 4 work
    bool haveRow = false;
    QString floorName, typeName, workNo, item, unit, contractor;
    double qty = 0, rate = 0, amount = 0;
    QString floor, type, slNo, work;
};

// A detailed report drawn plainly: laid out once to count its pages and total its
// cost, then drawn with the shares of that total.
void drawDetailedPlain(benchmark::State& state, const PlainDetailed::Table& table, const QString& file)
{
    double total = 0;
    plainRounds(
        state, file,
        [&] {
            PlainDetailed counted(table, nullptr, 0, 0);
            const int pages = counted.run();
            total = counted.amountTotal();
            return pages;
        },
        [&](QPdfWriter& pdf, int pages) { return PlainDetailed(table, &pdf, pages, total).run(); });
}

void PreparedLinesDrawnPlain(benchmark::State& state)
{
    static const PlainDetailed::Table estimate{
        "DETAILED ESTIMATE",
        {0, 500, 3400, 4000, 4650, 5300, 5950, 6850, 7350, 8250, 9700},
        {500, 2900, 600, 650, 650, 650, 900, 500, 900, 1450, 766},
        {"No.", "Description", "Nos", "L", "B", "H", "Quantity", "Unit", "Rate", "Amount", "% Cost"},
        560, 60, 4820, 280, false, true,
        QStringLiteral("select ps.SectionID, s.SectionName, w.TypeID, wt.TypeName, pw.SlNo, pw.WorkID, "
                       "pw.WorkDescription, pw.Quantity, w.Unit, coalesce(pw.ConfRate, 0), g.SegmentID, "
                       "g.SegmentDesc, g.Nos, g.L, g.B, g.H, g.Quantity, p.ProjectName "
                       "from Projects p left join Customers c on c.CustomerID = p.CustomerID "
                       "join [Project Sections] ps on ps.ProjectID = p.ProjectID "
                       "join [Project Works] pw on pw.ProjectID = ps.ProjectID and pw.SectionID = ps.SectionID "
                       "left join Works w on w.WorkID = pw.WorkID left join Sections s on s.SectionID = ps.SectionID "
                       "left join [Work Types] wt on wt.TypeID = w.TypeID "
                       "left join [PWork Segments] g on g.ProjectID = pw.ProjectID and g.SectionID = pw.SectionID "
                       "and g.WorkID = pw.WorkID "
                       "where p.ProjectID = ? order by ps.SectionID, w.TypeID, pw.SlNo, pw.WorkID, g.SegmentID"),
        kProject};
    drawDetailedPlain(state, estimate, QStringLiteral("plain-detailed.pdf"));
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
class PlainComparison : public EstimatePages {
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
    PlainComparison(QPdfWriter* pdf, int pages) : EstimatePages(pdf, pages, 16838 - 720 - 600) {}

    int run(const Rows& in)
    {
        reportHeading(QStringLiteral("QUANTITY COMPARISON REPORT"), in.projectName);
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
                // blank only where nothing is estimated; nothing measured is 0.00
                cell(6, at, Qt::AlignRight,
                     r.estimated == 0 ? QString() : QString::number(r.measured * 100 / r.estimated, 'f', 2));
            });
        }
        if (typeOpen) typeFooter();
        band(80, [&](double at) {
            line(0, at + 60, kWidth, at + 60);
            tableEnd = at + 60;
        });
        return finish();
    }

private:
    static constexpr double columns[] = {0, 600, 4500, 5200, 6500, 7800, 9100};
    static constexpr double widths[] = {600, 3900, 700, 1300, 1300, 1300, 1366};

    void cell(int column, double at, int align, const QString& t)
    {
        text(body, columns[column] + 40, at + 30, widths[column] - 80, 220, align, t);
    }

    void pageHeader() override
    {
        box(0, y, kWidth, 420);
        static const char* const headings[] = {"No.", "Description", "Unit", "Estimated", "Measured", "Difference",
                                               "% Done"};
        columnHeadings(columns, widths, headings, 7, 1u << 1 | 1u << 2);
        if (typeOpen) typeHeading();
    }
    void typeHeading()
    {
        text(typeFont, 640, y + 60, 3820, 220, Qt::AlignLeft, typeName);
        text(italic, 640, y + 300, 3820, 220, Qt::AlignLeft, typeDesc);
        y += 560;
    }
    void typeFooter()
    {
        band(120, [](double) {});
        typeOpen = false;
    }

    void finishPage(bool) override
    {
        closeTable(columns, 7, true);
        pageNumber(footerTop + 30);
    }

    bool typeOpen = false;
    QString typeName, typeDesc;
};

void PreparedComparisonDrawnPlain(benchmark::State& state)
{
    PlainComparison::Rows rows;
    plainRounds(
        state, QStringLiteral("plain-qty.pdf"),
        [&] {
            rows = PlainComparison::read();
            return PlainComparison(nullptr, 0).run(rows);
        },
        [&](QPdfWriter& pdf, int pages) { return PlainComparison(&pdf, pages).run(rows); });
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
    openAndWrite<frmDetailedMB>(state, criteria, QStringLiteral("engine-measured.pdf"));
}

// The detailed measurement book drawn by hand at the report's band heights, so on the
// same pages.
void MeasuredLinesDrawnPlain(benchmark::State& state)
{
    static const PlainDetailed::Table book{
        "DETAILED MEASUREMENTS",
        {0, 450, 2900, 3800, 4300, 4900, 5500, 6100, 6950, 7450, 8300, 9650},
        {450, 2450, 900, 500, 600, 600, 600, 850, 500, 850, 1350, 816},
        {"No.", "Description", "Date", "Nos", "L", "B", "H", "Quantity", "Unit", "Rate", "Amount", "% Cost"},
        300, 50, 4770, 500, true, false,
        QStringLiteral("select ps.SectionID, s.SectionName, w.TypeID, wt.TypeName, pw.SlNo, pw.WorkID, "
                       "pw.WorkDescription, pw.Quantity, w.Unit, pw.ConfRate, g.SegmentID, g.SegmentDesc, g.Nos, g.L, "
                       "g.B, g.H, g.Quantity, p.ProjectName, g.MDate1, k.CName, c.CName, c.Address, c.City "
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
        kMbProject};
    drawDetailedPlain(state, book, QStringLiteral("plain-measured.pdf"));
}

static bench::Suite measuredSuite("measurement_book", makeMeasuredData,
                                  {{"MeasuredDetailedWindowToPdf", "MeasuredLinesDrawnPlain"}});

CORVANTIS_BENCHMARK(measuredSuite, MeasuredDetailedWindowToPdf)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(measuredSuite, MeasuredLinesDrawnPlain)->Unit(benchmark::kMillisecond);

} // namespace mbbench
