/*
 * Turns laid-out pages into output: reading-order text queries on a page, a wrap-around text
 * search across pages, a painter that draws a page's placed items, and on-screen images, PDF files
 * and printed copies of pages. Page coordinates are twips, and Qt fonts and colours are derived
 * from the layout's descriptions. Each output path takes pages through one of two page suppliers:
 * one indexes the pages a RenderedReport keeps, the other has a PagedReport lay each page out as
 * it is reached. Every page ends up in paintPage, which keeps a run-long font cache that it trims
 * only between pages.
 */
#include "engine/Formula.h"
#include "engine/Pages.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <deque>
#include <functional>
#include <cmath>

namespace report {

// ---------------------------------------------------------------- pages

std::vector<QString> Page::texts() const
{
    // Only non-empty text items are kept, as pointers into the page, so the result must not
    // outlive the page.
    std::vector<const PlacedItem*> t;
    for (auto& i : items)
        if (i.kind == PlacedItem::Kind::Text && !i.text.isEmpty()) t.push_back(&i);
    // Reading order: tops more than one unit apart decide by top, and nearer ones count as one
    // line and go by left edge. Tops of 100 and 101 at lefts 500 and 200 give the item at 200
    // first; the stable sort keeps page order for equal keys.
    std::stable_sort(t.begin(), t.end(), [](const PlacedItem* a, const PlacedItem* b) {
        if (std::abs(a->rect.top() - b->rect.top()) > 1) return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    std::vector<QString> out;
    out.reserve(t.size());
    for (auto* i : t) out.push_back(i->text);
    return out;
}

// Roles match without regard to case, and items of every kind are returned, in the same reading
// order as texts().
std::vector<const PlacedItem*> Page::itemsOf(const QString& role) const
{
    std::vector<const PlacedItem*> out;
    for (auto& i : items)
        if (compareNoCase(i.role, role) == 0) out.push_back(&i);
    std::stable_sort(out.begin(), out.end(), [](const PlacedItem* a, const PlacedItem* b) {
        if (std::abs(a->rect.top() - b->rect.top()) > 1) return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    return out;
}

// Filters itemsOf() to non-empty text items, so the result keeps its reading order.
std::vector<QString> Page::textsOf(const QString& role) const
{
    std::vector<QString> out;
    for (auto* i : itemsOf(role))
        if (i->kind == PlacedItem::Kind::Text && !i->text.isEmpty()) out.push_back(i->text);
    return out;
}

namespace {

// Pages from a first one on, each handed to a visitor until it says stop.
using Visit = std::function<bool(int, const Page&)>;
using PagesFrom = std::function<void(int first, const Visit& visit)>;

// The next printed text holding `text` after a hit, wrapping round to the start.
std::optional<RenderedReport::Hit> findText(const QString& text, RenderedReport::Hit after, int n,
                                            const PagesFrom& pagesFrom)
{
    // A negative `after.page` starts the search at page 0, item 0, and the modulo wraps a page
    // number past the end. For n = 4 and after {6, 2}, the search starts on page 2 at item 3.
    if (text.isEmpty() || n == 0) return std::nullopt;
    const int startPage = after.page < 0 ? 0 : after.page % n;
    const int startItem = after.page < 0 ? 0 : after.item + 1;
    std::optional<RenderedReport::Hit> hit;
    // Scans items [from, to) of one page and records the first text item holding `text`, ignoring
    // case; it returns false on a hit so that the page supplier stops.
    const auto look = [&](int p, const Page& page, int from, int to) {
        for (int i = from; i < to; ++i)
            if (page.items[i].kind == PlacedItem::Kind::Text && page.items[i].text.contains(text, Qt::CaseInsensitive)) {
                hit = RenderedReport::Hit{p, i};
                return false;
            }
        return true;
    };
    // First pass: from the item after `after` to the end of the last page.
    pagesFrom(startPage, [&](int p, const Page& page) {
        return look(p, page, p == startPage ? startItem : 0, int(page.items.size()));
    });
    if (!hit)
        pagesFrom(0, [&](int p, const Page& page) {
            if (p > startPage) return false;
            const int size = int(page.items.size());
            return look(p, page, 0, p == startPage ? std::min(startItem, size) : size);
        });
    return hit;
}

} // namespace

std::optional<RenderedReport::Hit> RenderedReport::find(const QString& text, Hit after) const
{
    // The supplier visits the kept pages in order and stops at the first visit that returns false.
    return findText(text, after, pageCount(), [this](int first, const Visit& visit) {
        for (int p = first; p < pageCount(); ++p)
            if (!visit(p, pages[p])) return;
    });
}

std::optional<RenderedReport::Hit> PagedReport::find(const QString& text, RenderedReport::Hit after) const
{
    // forEachPage lays each page out as it is reached. The visitor's false return is passed on to
    // it, so pages after a hit are not laid out.
    return findText(text, after, pageCount(),
                    [this](int first, const Visit& visit) {
                        forEachPage(first, [&](int p, Page& page) { return visit(p, page); });
                    });
}

// ---------------------------------------------------------------- fonts and colours

QFont fontFor(const FontSpec& font)
{
    // The faces the layouts name print in metric-compatible ones that every machine
    // running the program has, so that pagination is the same everywhere.
    static const QHash<QString, QString> faces = {
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    // Names are matched in lower case, and an unlisted family is used as given.
    QFont f(faces.value(font.family.toLower(), font.family));
    // Page units are twips, 20 to the point, so the size is set in pixels of one twip each: 10.5
    // points gives 210, and the size is never below 1.
    f.setPixelSize(std::max(1, int(std::lround(font.points * 20))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Kerning and hinting are off so that text widths do not depend on the output device.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QColor colourOf(Colour c)
{
    // `transparent` is tested before the high bit, so it never reaches the palette lookup.
    if (c == transparent) return Qt::transparent;
    // With the high bit set, the low byte picks a role of the application palette, and an unlisted
    // byte gives Window. Because of this lookup, such colours follow the current palette.
    if (c & 0x80000000u) {
        const QPalette pal = QGuiApplication::palette();
        switch (c & 0xFFu) {
        case 5: return pal.color(QPalette::Base);
        case 8: return pal.color(QPalette::Text);
        case 13: return pal.color(QPalette::Highlight);
        case 14: return pal.color(QPalette::HighlightedText);
        case 15: return pal.color(QPalette::Button);
        case 16: return pal.color(QPalette::Dark);
        case 17: return pal.color(QPalette::Disabled, QPalette::Text);
        case 18: return pal.color(QPalette::ButtonText);
        case 20: return pal.color(QPalette::Light);
        case 21: return pal.color(QPalette::Shadow);
        case 22: return pal.color(QPalette::Midlight);
        case 23: return pal.color(QPalette::ToolTipText);
        case 24: return pal.color(QPalette::ToolTipBase);
        default: return pal.color(QPalette::Window);
        }
    }
    // Otherwise the low byte is red, the next green and the third blue: 0x00FF8000 gives red 0,
    // green 128, blue 255.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// ---------------------------------------------------------------- painting

namespace {

int alignFlags(Align a)
{
    switch (a) {
    case Align::Centre: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

Qt::PenStyle penStyle(LineStyle s)
{
    switch (s) {
    case LineStyle::Dotted: return Qt::DotLine;
    case LineStyle::Dashed: return Qt::DashLine;
    default: return Qt::SolidLine;
    }
}

QPen penFor(const PlacedItem& i)
{
    QPen pen(colourOf(i.lineColour));
    // Widths below one unit still draw one unit wide, and flat caps end a line exactly at its end
    // points.
    pen.setWidthF(std::max(1.0, i.lineWidth));
    pen.setStyle(penStyle(i.lineStyle));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The fonts pages are painted in, made once per font description for the run and found
// by comparing descriptions: a font made afresh looks its face up again at its first
// text, page after page, where one kept has it at hand. Never destroyed, as a font may
// not outlive the application.
class PaintFonts {
public:
    // Called before a page is painted, while no font of the cache is in use.
    void trim()
    {
        // Clearing is allowed only here, between pages, because get() hands out references that
        // paintPage holds while it paints a page.
        if (fonts.size() > 256) fonts.clear();
    }
    // Linear search over the cached descriptions. A miss appends to the deque, which leaves
    // references to earlier entries valid, so pointers compared in paintPage stay meaningful.
    const QFont& get(const FontSpec& s)
    {
        for (const auto& [spec, font] : fonts)
            if (spec.points == s.points && spec.bold == s.bold && spec.italic == s.italic
                && spec.underline == s.underline && spec.family == s.family)
                return font;
        fonts.emplace_back(s, fontFor(s));
        return fonts.back().second;
    }

private:
    std::deque<std::pair<FontSpec, QFont>> fonts;
};

PaintFonts& paintFonts()
{
    // Allocated once and never deleted, so the QFonts are not destroyed after the application.
    static auto* fonts = new PaintFonts;
    return *fonts;
}

} // namespace

QTextOption wrapOption(Align align, bool anywhere)
{
    // Text hangs from the top of its rectangle. Wrapping "anywhere" lets a word longer than the
    // width break mid-word; otherwise it breaks only at word boundaries.
    QTextOption o(Qt::Alignment(alignFlags(align) | Qt::AlignTop));
    o.setWrapMode(anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    return o;
}

void paintPage(QPainter& painter, const Page& page)
{
    PaintFonts& fonts = paintFonts();
    fonts.trim();
    // `current` and `currentColour` record what the painter holds, so setFont and setPen are
    // called only when an item needs a change. 0xFFFFFFFF marks the pen as unknown, so the first
    // text sets its pen.
    const QFont* current = nullptr;
    Colour currentColour = 0xFFFFFFFFu;
    for (const PlacedItem& i : page.items) {
        switch (i.kind) {
        case PlacedItem::Kind::Text: {
            if (i.text.isEmpty()) break;
            const QFont& f = fonts.get(i.font);
            // The cache returns one object per description, so comparing addresses finds a font
            // change.
            if (&f != current) {
                painter.setFont(f);
                current = &f;
            }
            if (i.textColour != currentColour) {
                painter.setPen(colourOf(i.textColour));
                currentColour = i.textColour;
            }
            // Only wrap-anywhere text needs a QTextOption; plain and word-wrapped text use flag
            // drawing.
            if (i.wrap && i.wrapAnywhere) painter.drawText(i.rect, i.text, wrapOption(i.align, true));
            else painter.drawText(i.rect, alignFlags(i.align) | Qt::AlignTop | (i.wrap ? Qt::TextWordWrap : 0), i.text);
            break;
        }
        case PlacedItem::Kind::Box: {
            painter.setBrush(i.fill == transparent ? QBrush(Qt::NoBrush) : QBrush(colourOf(i.fill)));
            // A transparent line colour or a width of zero or less draws the box with no outline.
            if (i.lineColour == transparent || i.lineWidth <= 0) painter.setPen(Qt::NoPen);
            else painter.setPen(penFor(i));
            painter.drawRect(i.rect);
            // The second outline of a double box is inset by twice the line width (at least one
            // unit): a 15-twip line gives an inner box 30 twips in on each side.
            if (i.lineStyle == LineStyle::Double && i.lineColour != transparent) {
                painter.setBrush(Qt::NoBrush);
                const double d = 2 * std::max(1.0, i.lineWidth);
                painter.drawRect(i.rect.adjusted(d, d, -d, -d));
            }
            // Boxes replace the pen, so the next text must set its colour again. The font is left
            // as it is.
            currentColour = 0xFFFFFFFFu;
            break;
        }
        case PlacedItem::Kind::Line: {
            painter.setPen(penFor(i));
            const QLineF l(i.rect.topLeft(), i.rect.bottomRight());
            painter.drawLine(l);
            if (i.lineStyle == LineStyle::Double) {
                const double d = 2 * std::max(1.0, i.lineWidth);
                // The second line of a double line is shifted across the line: down for a mostly
                // horizontal line, right for a mostly vertical one, by d.
                const QPointF off = std::abs(l.dx()) >= std::abs(l.dy()) ? QPointF(0, d) : QPointF(d, 0);
                painter.drawLine(l.translated(off));
            }
            currentColour = 0xFFFFFFFFu;
            break;
        }
        case PlacedItem::Kind::Picture:
            if (!i.picture.isNull()) painter.drawImage(i.rect, i.picture);
            break;
        case PlacedItem::Kind::Chart:
            if (i.chart) {
                drawChart(painter, i.rect, *i.chart);
                // The chart may leave any font and pen on the painter, so both are marked unknown.
                current = nullptr;
                currentColour = 0xFFFFFFFFu;
            }
            break;
        }
    }
}

QImage pageImage(const Page& page, const QSizeF& pageSize, int zoom)
{
    // At zoom 100 a 12240 by 15840 twip page becomes 816 by 1056 pixels; each side is rounded up
    // and is at least 1.
    const double scale = zoom / 100.0 / 15.0; // 15 twips a pixel at 100 per cent
    const QSize size(std::max(1, int(std::ceil(pageSize.width() * scale))),
                     std::max(1, int(std::ceil(pageSize.height() * scale))));
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    paintPage(p, page);
    return img;
}

QImage pageImage(const RenderedReport& report, int page, int zoom)
{
    const bool onPage = page >= 0 && page < report.pageCount();
    // system colours follow the palette, so a new palette draws the page afresh
    const qint64 palette = QGuiApplication::palette().cacheKey();
    auto& last = report.lastDrawn;
    // One image per report is cached, keyed by page, zoom and palette key. A repeat request
    // returns it without painting.
    if (onPage && last.page == page && last.zoom == zoom && last.palette == palette && !last.image.isNull())
        return last.image;
    // A page number out of range yields a blank page of the report's size and is not cached.
    if (!onPage) return pageImage(Page(), report.pageSize, zoom);
    QImage img = pageImage(report.pages[page], report.pageSize, zoom);
    last = {page, zoom, palette, img};
    return img;
}

namespace {

// Pages from `first` to `last` (0-based, inclusive) painted in order on one painter.
using PaintPages = std::function<void(int first, int last, const std::function<void(int, const Page&)>& paint)>;

void pdfOf(const QSizeF& pageSize, int pageCount, const PaintPages& pages, const QString& path, const QString& title)
{
    {
        // Opening the file here makes an unwritable path throw Error with the file's own error
        // text before the writer is created. Opening it for writing also empties an existing file.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            throw Error(QStringLiteral("The file %1 cannot be written: %2").arg(path, probe.errorString()));
    }
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Corvantis"));
    writer.setResolution(1440); // one device unit is one twip
    // The page is sized exactly from twips, 1440 to the inch: 12240 by 15840 twips is 8.5 by 11
    // inches, with no margins, so page coordinates map one to one.
    writer.setPageSize(QPageSize(QSizeF(pageSize.width() / 1440.0, pageSize.height() / 1440.0), QPageSize::Inch,
                                 QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&writer)) throw Error(QStringLiteral("The file %1 cannot be written.").arg(path));
    // a report without pages still makes a file of one blank page
    if (pageCount > 0)
        pages(0, pageCount - 1, [&](int i, const Page& page) {
            // The writer starts on a page, so a new page is needed only before each page after the
            // first.
            if (i > 0) writer.newPage();
            paintPage(p, page);
        });
    if (!p.end()) throw Error(QStringLiteral("The file %1 cannot be written.").arg(path));
}

void printOn(const QSizeF& pageSize, int pageCount, const PaintPages& pages, QPrinter& printer, int first, int last)
{
    if (pageCount == 0) return;
    // `first` and `last` are 1-based; 0 or less means from the first page or to the last, and a
    // `last` past the end is cut to the page count.
    if (first <= 0) first = 1;
    if (last <= 0 || last > pageCount) last = pageCount;
    printer.setFullPage(true);
    // Fuzzy matching lets the printer take a nearby paper size it supports.
    printer.setPageSize(QPageSize(QSizeF(pageSize.width() / 1440.0, pageSize.height() / 1440.0), QPageSize::Inch,
                                  QString(), QPageSize::FuzzyMatch));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&printer)) throw Error(QStringLiteral("The printer cannot be opened."));
    // Converts twips to printer dots: 600 dpi gives 600 / 1440 ≈ 0.417.
    const double sx = printer.resolution() / 1440.0;
    pages(first - 1, last - 1, [&](int i, const Page& page) {
        // The first requested page uses the page the printer starts on.
        if (i > first - 1) printer.newPage();
        // The scale is saved and restored around each page, so it does not compound from page to
        // page.
        p.save();
        p.scale(sx, sx);
        paintPage(p, page);
        p.restore();
    });
    p.end();
}

PaintPages keptPages(const RenderedReport& report)
{
    // The function refers to `report` and indexes its kept pages directly, so it must run while
    // the report lives and with indices within its page count.
    return [&report](int first, int last, const std::function<void(int, const Page&)>& paint) {
        for (int i = first; i <= last; ++i) paint(i, report.pages[i]);
    };
}

PaintPages laidOutPages(const PagedReport& report)
{
    return [&report](int first, int last, const std::function<void(int, const Page&)>& paint) {
        // Pages are laid out from `first`. Returning `i < last` stops forEachPage right after page
        // `last` is painted.
        report.forEachPage(first, [&](int i, Page& page) {
            paint(i, page);
            return i < last;
        });
    };
}

} // namespace

void writePdf(const RenderedReport& report, const QString& path, const QString& title)
{
    pdfOf(report.pageSize, report.pageCount(), keptPages(report), path, title);
}

void writePdf(const PagedReport& report, const QString& path, const QString& title)
{
    pdfOf(report.pageSize, report.pageCount(), laidOutPages(report), path, title);
}

void printPages(const RenderedReport& report, QPrinter& printer, int first, int last)
{
    printOn(report.pageSize, report.pageCount(), keptPages(report), printer, first, last);
}

void printPages(const PagedReport& report, QPrinter& printer, int first, int last)
{
    printOn(report.pageSize, report.pageCount(), laidOutPages(report), printer, first, last);
}

} // namespace report
