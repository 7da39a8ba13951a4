// The contract rates list by contractor on 50 contractors quoting for each of 2,000
// works, a fifth of the quotes with both rates zero (100,000 rate rows, 80,000
// printed): the window opened as the Reports menu opens it (rows selected and read
// through the list's five tables, laid out) and written to PDF, against one prepared
// query of the same selected rows drawn with a plain QPainter into a QPdfWriter. The
// list should stay within twice the plain drawing.
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "reports/engine/Pages.h"
#include "reports/frmCRCRAtes.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace otherreports {

namespace {

constexpr int kContractors = 50;
// 2,000 works at size factor 1; CORVANTIS_BENCH_SCALE multiplies them
int works() { return 2000 * bench::scale(); }
constexpr int kTypes = 40;
constexpr int kCategories = 8;

QString contractor(int c) { return QStringLiteral("C%1").arg(c, 3, 10, QLatin1Char('0')); }

void makeData(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    for (int c = 1; c <= kCategories; ++c)
        gConn.execute(QStringLiteral("insert into WCats (CatID, CatName) values (?, ?)"),
                      {c, QStringLiteral("CATEGORY %1").arg(c)});
    for (int ty = 1; ty <= kTypes; ++ty)
        gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName, CatID) values (?, ?, ?)"),
                      {ty, QStringLiteral("TYPE %1").arg(ty), (ty - 1) % kCategories + 1});
    for (int w = 1; w <= works(); ++w)
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, WorkDescription, Unit, Measurement, TypeID) "
                                     "values (?, ?, ?, 'Cum', 'LBH', ?)"),
                      {w, QStringLiteral("WORK NUMBER %1").arg(w), QStringLiteral("Description %1").arg(w),
                       (w - 1) % kTypes + 1});
    for (int c = 1; c <= kContractors; ++c) {
        gConn.execute(QStringLiteral("insert into Contractors (ContractorID, CName) values (?, ?)"),
                      {contractor(c), QStringLiteral("CONTRACTOR NUMBER %1").arg(c)});
        for (int w = 1; w <= works(); ++w) {
            const bool zero = (w + c) % 5 == 0;
            gConn.execute(QStringLiteral("insert into CRates (ContractorID, WorkID, ItemRate, LRate) values (?, ?, ?, ?)"),
                          {contractor(c), w, zero ? 0.0 : 1000.0 + w * 1.25 + c, zero ? 0.0 : (w % 3 ? 150.0 + c : 0.0)});
        }
    }
    t.commit();
    gFooter1 = QStringLiteral("Hillside Builders, 12 Hill Road, Pune");
    gFooter2 = QStringLiteral("Phone 020-2555 1234");
}

QTemporaryDir& outDir()
{
    static QTemporaryDir dir;
    return dir;
}

void ContractRatesWindowToPdf(benchmark::State& state)
{
    int pages = 0;
    double openMs = 0, pdfMs = 0;
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    };
    for (auto _ : state) {
        const auto start = Clock::now();
        auto& f = ui::form<frmCRCRAtes>();
        f.showModal();
        if (!f.reportObject() || f.CRViewer1.PageCount() == 0) throw std::runtime_error("no report");
        openMs += since(start);
        pages = f.CRViewer1.PageCount();
        const auto written = Clock::now();
        f.reportObject()->exportPdf(outDir().filePath(QStringLiteral("engine-crates.pdf")));
        pdfMs += since(written);
        f.Unload();
    }
    state.counters["pages"] = pages;
    // opening (rows read and laid out) and writing the pages
    state.counters["open_ms"] = openMs / double(state.iterations());
    state.counters["pdf_ms"] = pdfMs / double(state.iterations());
}

// The list drawn by hand, with what the window prints: the title on the first page;
// on every page the shaded column headings, the outer box down to the page footer, and
// the footer lines with "Page x of N"; each contractor's ID and name as a heading
// (again at the top of a page it runs onto), then its works with unit, type, category
// and the two rates, a text too long for its column wrapping within it; a rule at the
// end. The same band heights, so the same pages. Laid out once to count the pages,
// then again to draw them.
class PlainContractRates {
public:
    struct Row {
        QString contractor, name, work, workName, unit, type, category;
        std::optional<double> itemRate, labourRate;
    };

    static std::vector<Row> read()
    {
        db::Recordset rs;
        rs.open(QStringLiteral(
                    "select c.ContractorID, c.CName, w.WorkID, w.WorkName, w.Unit, wt.TypeName, wc.CatName, "
                    "r.ItemRate, r.LRate from Contractors c join CRates r on r.ContractorID = c.ContractorID "
                    "join Works w on w.WorkID = r.WorkID left join [Work Types] wt on wt.TypeID = w.TypeID "
                    "left join WCats wc on wc.CatID = wt.CatID where r.ItemRate <> ? or r.LRate <> ? "
                    "order by c.ContractorID, r.WorkID"),
                {0.0, 0.0}, db::Recordset::ForwardOnly);
        std::vector<Row> rows;
        const auto rate = [&](int i) {
            const db::Value v = rs.field(i);
            return v.isNull() ? std::optional<double>() : std::optional<double>(v.toDouble());
        };
        for (; !rs.eof(); rs.moveNext())
            rows.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                            rs.field(3).toString(), rs.field(4).toString(), rs.field(5).toString(),
                            rs.field(6).toString(), rate(7), rate(8)});
        return rows;
    }

    // Counts the pages when `pdf` is null, else draws `pages` pages into it.
    PlainContractRates(QPdfWriter* pdf, int pages) : pdf(pdf), pageCount(pages)
    {
        const auto font = [](const char* family, double points, bool bold) {
            report::FontSpec f;
            f.family = QString::fromLatin1(family);
            f.points = points;
            f.bold = bold;
            return report::fontFor(f);
        };
        title = font("Times New Roman", 14, true);
        heading = font("Arial", 8, true);
        party = font("Arial", 9, true);
        body = font("Arial", 8, false);
        partyMetrics.emplace(party);
        bodyMetrics.emplace(body);
        if (pdf) p.begin(pdf);
    }

    int run(const std::vector<Row>& rows)
    {
        text(title, 0, y + 60, kWidth, 420, Qt::AlignHCenter, QStringLiteral("CONTRACT RATES - CONTRACTORWISE"));
        y += 780;
        pageHeader();
        QString current;
        for (const Row& r : rows) {
            if (r.contractor != current) {
                current = r.contractor;
                id = r.contractor;
                name = r.name;
                // the heading moves on with its first line when they do not fit
                if (y + 340 + 260 > footerTop) newPage();
                else partyHeading();
            }
            // the texts wrap within their columns where they are too long for one line
            const QString* texts[] = {&r.workName, &r.unit, &r.type, &r.category};
            double grown = 0;
            bool wraps[4] = {};
            for (int i = 0; i < 4; ++i) {
                const double w = widths[i + 1] - 120;
                if (texts[i]->isEmpty() || bodyMetrics->horizontalAdvance(*texts[i]) <= w) continue;
                wraps[i] = true;
                grown = std::max(grown, std::ceil(bodyMetrics->boundingRect(QRectF(0, 0, w, 1e7), Qt::TextWordWrap,
                                                                            *texts[i]).height()) - 220);
            }
            const double h = 260 + std::max(0.0, grown);
            if (y + h > footerTop) newPage();
            if (pdf) {
                cell(0, Qt::AlignRight, r.work);
                for (int i = 0; i < 4; ++i)
                    text(body, columns[i + 1] + 60, y + 30, widths[i + 1] - 120, 220 + std::max(0.0, grown),
                         Qt::AlignLeft | (wraps[i] ? Qt::TextWordWrap : 0), *texts[i]);
                cell(5, Qt::AlignRight, money(r.itemRate));
                cell(6, Qt::AlignRight, money(r.labourRate));
            }
            y += h;
        }
        if (y + 120 > footerTop) newPage();
        line(0, y + 60, kWidth, y + 60);
        pageFooter();
        if (pdf) p.end();
        return page;
    }

private:
    static constexpr double kWidth = 10466, left = 720, top = 720, footerTop = 16838 - 720 - 560;
    static constexpr double columns[] = {0, 800, 3800, 4500, 6300, 8066, 9266};
    static constexpr double widths[] = {800, 3000, 700, 1800, 1766, 1200, 1200};

    static QString money(const std::optional<double>& x)
    {
        static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
        return x ? grouped.toString(*x, 'f', 2) : QString();
    }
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
    void cell(int column, int align, const QString& t)
    {
        text(body, columns[column] + 60, y + 30, widths[column] - 120, 220, align, t);
    }
    void line(double x1, double y1, double x2, double y2)
    {
        if (pdf) p.drawLine(QPointF(left + x1, y1), QPointF(left + x2, y2));
    }

    void pageHeader()
    {
        if (pdf) {
            p.setPen(QPen(Qt::black, 15));
            p.fillRect(QRectF(left, y, kWidth, 400), QColor(225, 225, 225));
            p.drawRect(QRectF(left, y, kWidth, 400));
        }
        static const char* const headings[] = {"Work ID", "Work", "Unit", "Type", "Category", "Item Rate", "Labour Rate"};
        for (int i = 0; i < 7; ++i)
            text(heading, columns[i] + 60, y + 90, widths[i] - 120, 240, i == 0 || i >= 5 ? Qt::AlignRight : Qt::AlignLeft,
                 QString::fromLatin1(headings[i]));
        tableTop = y;
        y += 400;
    }
    void partyHeading()
    {
        text(party, 60, y + 90, 1880, 230, Qt::AlignLeft, id);
        const double after = pdf ? std::min(1880.0, partyMetrics->horizontalAdvance(id + u' ')) : 0;
        text(party, 60 + after, y + 90, 7880, 230, Qt::AlignLeft, name);
        y += 340;
    }
    void pageFooter()
    {
        if (pdf) {
            p.setPen(QPen(Qt::black, 20));
            p.drawRect(QRectF(left, tableTop, kWidth, footerTop - tableTop));
            p.setPen(QPen(Qt::black, 15));
        }
        text(body, 0, footerTop + 90, 7400, 220, Qt::AlignLeft, gFooter1);
        text(body, 0, footerTop + 320, 7400, 220, Qt::AlignLeft, gFooter2);
        text(body, kWidth - 3000, footerTop + 90, 3000, 220, Qt::AlignRight,
             QStringLiteral("Page %1 of %2").arg(page).arg(pageCount));
    }
    void newPage()
    {
        pageFooter();
        if (pdf) pdf->newPage();
        ++page;
        y = top;
        pageHeader();
        partyHeading();
    }

    QPdfWriter* pdf;
    QPainter p;
    int pageCount;
    QFont title, heading, party, body;
    std::optional<QFontMetricsF> partyMetrics, bodyMetrics;
    const QFont* current = nullptr;
    int page = 1;
    double y = top, tableTop = top;
    QString id, name;
};

void PreparedRatesDrawnPlain(benchmark::State& state)
{
    int pages = 0;
    double openMs = 0, pdfMs = 0;
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    };
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto rows = PlainContractRates::read();
        const int counted = PlainContractRates(nullptr, 0).run(rows);
        openMs += since(start);
        const auto written = Clock::now();
        QPdfWriter pdf(outDir().filePath(QStringLiteral("plain-crates.pdf")));
        pdf.setResolution(1440);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pages = PlainContractRates(&pdf, counted).run(rows);
        pdfMs += since(written);
    }
    state.counters["pages"] = pages;
    state.counters["open_ms"] = openMs / double(state.iterations());
    state.counters["pdf_ms"] = pdfMs / double(state.iterations());
}

} // namespace

static bench::Suite suite("other_reports", makeData, {{"ContractRatesWindowToPdf", "PreparedRatesDrawnPlain"}});

CORVANTIS_BENCHMARK(suite, ContractRatesWindowToPdf)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, PreparedRatesDrawnPlain)->Unit(benchmark::kMillisecond);

} // namespace otherreports
