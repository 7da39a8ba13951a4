// The frame of the program's list reports drawn by hand, for the plain sides of their
// benchmarks: the title on the first page, the column headings in a shaded box and
// the outer box down to the page footer on every page, bands that go to a new page
// when they do not fit, and the footer lines with "Page x of N". Run once without a
// writer to count the pages, then again to draw them.
#pragma once

#include "core/globals.h"
#include "reports/engine/Pages.h"

#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include <vector>

namespace bench {

class PlainListPages {
public:
    struct Column {
        const char* heading;
        double x, w;
        int align; // Qt::AlignLeft or Qt::AlignRight
    };
    static constexpr double kWidth = 10466, left = 720, top = 720, footerTop = 16838 - 720 - 560;

    static QFont font(const char* family, double points, bool bold, bool italic = false)
    {
        report::FontSpec f;
        f.family = QString::fromLatin1(family);
        f.points = points;
        f.bold = bold;
        f.italic = italic;
        return report::fontFor(f);
    }
    static QString money(double x)
    {
        static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
        return grouped.toString(x, 'f', 2);
    }
    static QString qty(double x)
    {
        static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
        return grouped.toString(x, 'f', 3);
    }

    // `family` is the face of the headings, the lines and the footer; the title is in
    // Times New Roman, as every list prints it.
    PlainListPages(QPdfWriter* pdf, int pages, const char* family, std::vector<Column> columns)
        : pdf(pdf), pageCount(pages), columns(std::move(columns))
    {
        titleFont = font("Times New Roman", 14, true);
        bold = font(family, 8, true);
        body = font(family, 8, false);
        if (pdf) p.begin(pdf);
    }
    virtual ~PlainListPages() = default;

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
    void cell(int column, const QString& t)
    {
        const Column& c = columns[size_t(column)];
        text(body, c.x + 60, y + 30, c.w - 120, 220, c.align, t);
    }
    void line(double x1, double y1, double x2, double y2)
    {
        if (pdf) p.drawLine(QPointF(left + x1, y1), QPointF(left + x2, y2));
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

    QPdfWriter* pdf;
    int pageCount;
    QPainter p;
    QFont titleFont, bold, body;
    int page = 1;
    double y = top;

private:
    void pageHeader()
    {
        if (pdf) {
            p.fillRect(QRectF(left, y, kWidth, 400), QColor(225, 225, 225));
            p.drawRect(QRectF(left, y, kWidth, 400));
            for (const Column& c : columns)
                text(bold, c.x + 60, y + 90, c.w - 120, 240, c.align, QString::fromLatin1(c.heading));
        }
        tableTop = y;
        y += 400;
    }
    void pageFooter()
    {
        if (pdf) {
            p.drawRect(QRectF(left, tableTop, kWidth, footerTop - tableTop));
            text(body, 0, footerTop + 90, 7400, 220, Qt::AlignLeft, gFooter1);
            text(body, 0, footerTop + 320, 7400, 220, Qt::AlignLeft, gFooter2);
            text(body, kWidth - 3000, footerTop + 90, 3000, 220, Qt::AlignRight,
                 QStringLiteral("Page %1 of %2").arg(page).arg(pageCount));
        }
    }

    std::vector<Column> columns;
    const QFont* current = nullptr;
    double tableTop = top;
};

} // namespace bench
