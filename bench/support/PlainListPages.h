// Pages drawn by hand for the plain sides of the report benchmarks. PlainDrawing draws
// in twips on an A4 page without margins: texts in fonts set only when they change, and
// nothing at all without a writer, for the pass that counts the pages. PlainListPages
// draws the frame of the program's list reports: the title on the first page, the column
// headings in a shaded box and the outer box down to the page footer on every page,
// bands that go to a new page when they do not fit, and the footer lines with "Page x of
// N". Run once without a writer to count the pages, then again to draw them.
#pragma once

#include "core/globals.h"
#include "engine/Pages.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

class PlainDrawing {
public:
    static constexpr double kWidth = 10466, left = 720, top = 720;

    // In the reports' own face, or in `family`.
    static QFont font(double points, bool bold, bool italic = false)
    {
        report::FontSpec f;
        f.points = points;
        f.bold = bold;
        f.italic = italic;
        return report::fontFor(f);
    }
    static QFont font(const char* family, double points, bool bold, bool italic = false)
    {
        report::FontSpec f;
        f.family = QString::fromLatin1(family);
        f.points = points;
        f.bold = bold;
        f.italic = italic;
        return report::fontFor(f);
    }
    static const QLocale& grouped()
    {
        static const QLocale l(QLocale::English, QLocale::UnitedStates);
        return l;
    }
    static QString money(double x) { return grouped().toString(x, 'f', 2); }
    static QString qty(double x) { return grouped().toString(x, 'f', 3); }
    // Nothing for a zero amount.
    static QString moneyOrBlank(double x) { return x == 0 ? QString() : money(x); }

    // Counts the pages when `pdf` is null, else draws into it.
    PlainDrawing(QPdfWriter* pdf, int pages) : pdf(pdf), pageCount(pages)
    {
        if (pdf) p.begin(pdf);
    }
    virtual ~PlainDrawing() = default;

protected:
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
    // Left aligned, wrapped onto further lines where it is longer than `w`.
    void wrapText(const QFont& f, double x, double at, double w, double h, const QString& t)
    {
        text(f, x, at, w, h, Qt::AlignLeft | Qt::TextWordWrap, t);
    }
    void line(double x1, double y1, double x2, double y2)
    {
        if (pdf) p.drawLine(QPointF(left + x1, y1), QPointF(left + x2, y2));
    }
    // The height of a text wrapped within `width`; 0 when it fits on one line.
    static double wrapped(const QFontMetricsF& m, double width, const QString& t)
    {
        if (t.isEmpty() || m.horizontalAdvance(t) <= width) return 0;
        return std::ceil(m.boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap, t).height());
    }

    QPdfWriter* pdf;
    int pageCount;
    QPainter p;
    int page = 1;
    double y = top;

private:
    const QFont* current = nullptr;
};

class PlainListPages : public PlainDrawing {
public:
    struct Column {
        const char* heading;
        double x, w;
        int align; // Qt::AlignLeft or Qt::AlignRight
    };
    static constexpr double footerTop = 16838 - 720 - 560;

    // `family` is the face of the headings, the lines and the footer; the title is in
    // Times New Roman, as every list prints it.
    PlainListPages(QPdfWriter* pdf, int pages, const char* family, std::vector<Column> columns)
        : PlainDrawing(pdf, pages), titleFont(font("Times New Roman", 14, true)), bold(font(family, 8, true)),
          body(font(family, 8, false)), columns(std::move(columns))
    {
    }

protected:
    // The headings of the groups running on, at the top of a new page.
    virtual void headingsAgain() {}

    void title(const QString& t)
    {
        text(titleFont, 0, y + 60, kWidth, 420, Qt::AlignHCenter, t);
        y += 780;
        pageHeader();
    }
    // The last page's footer; the number of pages.
    int finish()
    {
        pageFooter();
        if (pdf) p.end();
        return page;
    }

    const Column& column(int i) const { return columns[size_t(i)]; }
    void cell(int column, const QString& t)
    {
        const Column& c = columns[size_t(column)];
        text(body, c.x + 60, y + 30, c.w - 120, 220, c.align, t);
    }
    // The left-aligned texts of a line in the columns from `first` on, each wrapping
    // within its column where too long for one line: which wrap, and the line's height.
    template <size_t N> double lineHeight(const QString* const (&texts)[N], int first, bool (&wraps)[N]) const
    {
        double grown = 0;
        for (size_t i = 0; i < N; ++i) {
            const Column& c = columns[size_t(first) + i];
            const double h = wrapped(bodyMetrics, c.w - 120, *texts[i]);
            wraps[i] = h > 0;
            grown = std::max(grown, h - 220);
        }
        return 260 + grown;
    }
    template <size_t N> void wrappedCells(const QString* const (&texts)[N], int first, const bool (&wraps)[N], double h)
    {
        for (size_t i = 0; i < N; ++i) {
            const Column& c = columns[size_t(first) + i];
            text(body, c.x + 60, y + 30, c.w - 120, h - 40, Qt::AlignLeft | (wraps[i] ? Qt::TextWordWrap : 0), *texts[i]);
        }
    }
    // A group heading of an ID with a name after it, in `f` measured by `m`.
    void idAndName(const QFont& f, const QFontMetricsF& m, double at, const QString& id, const QString& name)
    {
        text(f, 60, y + at, 1880, 230, Qt::AlignLeft, id);
        const double after = pdf ? std::min(1880.0, m.horizontalAdvance(id + u' ')) : 0;
        text(f, 60 + after, y + at, 7880, 230, Qt::AlignLeft, name);
    }
    template <class F> void band(double h, F draw)
    {
        if (y + h > footerTop) newPage();
        draw();
        y += h;
    }
    void newPage()
    {
        pageFooter();
        if (pdf) pdf->newPage();
        ++page;
        y = top;
        pageHeader();
        headingsAgain();
    }

    QFont titleFont, bold, body;
    QFontMetricsF bodyMetrics{body};

private:
    void pageHeader()
    {
        if (pdf) {
            p.setPen(QPen(Qt::black, 15));
            p.fillRect(QRectF(left, y, kWidth, 400), QColor(225, 225, 225));
            p.drawRect(QRectF(left, y, kWidth, 400));
            for (const Column& c : columns)
                text(bold, c.x + 60, y + 90, c.w - 120, 240, c.align | Qt::TextWordWrap, QString::fromLatin1(c.heading));
        }
        tableTop = y;
        y += 400;
    }
    void pageFooter()
    {
        if (pdf) {
            p.setPen(QPen(Qt::black, 20));
            p.drawRect(QRectF(left, tableTop, kWidth, footerTop - tableTop));
            p.setPen(QPen(Qt::black, 15));
            text(body, 0, footerTop + 90, 7400, 220, Qt::AlignLeft, gFooter1);
            text(body, 0, footerTop + 320, 7400, 220, Qt::AlignLeft, gFooter2);
            text(body, kWidth - 3000, footerTop + 90, 3000, 220, Qt::AlignRight,
                 QStringLiteral("Page %1 of %2").arg(page).arg(pageCount));
        }
    }

    std::vector<Column> columns;
    double tableTop = top;
};

} // namespace bench
