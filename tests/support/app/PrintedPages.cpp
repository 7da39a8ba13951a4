#include "support/app/PrintedPages.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

using report::PlacedItem;
using report::RenderedReport;

namespace printed {

namespace {

// Less than a hair's breadth on paper: a twip is 1/1440 inch.
constexpr double kTolerance = 1;

bool isText(const PlacedItem& i) { return i.kind == PlacedItem::Kind::Text && !i.text.trimmed().isEmpty(); }

QString named(const PlacedItem& i) { return QStringLiteral("'%1' (%2)").arg(i.text, i.role); }

// Where each line of a text stands as the painter lays it out in its box, uncut: one line
// for a text that does not wrap.
std::vector<QRectF> laidOut(const PlacedItem& i)
{
    const QFontMetricsF fm(report::fontFor(i.font));
    if (!i.wrap) {
        std::vector<QRectF> lines;
        double y = 0;
        for (const QString& text : i.text.split(u'\n')) {
            const double w = fm.horizontalAdvance(text);
            const double x = i.align == report::Align::Right    ? i.rect.width() - w
                           : i.align == report::Align::Centre ? (i.rect.width() - w) / 2
                                                               : 0;
            lines.push_back(QRectF(i.rect.left() + x, i.rect.top() + y, w, fm.height()));
            y += fm.lineSpacing();
        }
        return lines;
    }
    QString text = i.text;
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, report::fontFor(i.font));
    layout.setTextOption(report::wrapOption(i.align, i.wrapAnywhere));
    std::vector<QRectF> lines;
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(i.rect.width());
        line.setLeadingIncluded(true);
        const double w = line.naturalTextWidth();
        const double x = i.align == report::Align::Right    ? i.rect.width() - w
                       : i.align == report::Align::Centre ? (i.rect.width() - w) / 2
                                                           : 0;
        lines.push_back(QRectF(i.rect.left() + x, i.rect.top() + y, w, line.height()));
        y += line.height();
    }
    layout.endLayout();
    return lines;
}

QRectF bounds(const std::vector<QRectF>& lines)
{
    QRectF all;
    for (const QRectF& l : lines) all = all.isNull() ? l : all.united(l);
    return all;
}

// Why a text does not print whole in its box; empty when it does.
QString cut(const PlacedItem& i)
{
    const std::vector<QRectF> lines = laidOut(i);
    if (lines.empty()) return {};
    const QRectF all = bounds(lines);
    if (all.left() < i.rect.left() - kTolerance || all.right() > i.rect.right() + kTolerance)
        return QStringLiteral("cut: %1 is %2 wide in a box of %3")
            .arg(named(i))
            .arg(std::ceil(all.width()))
            .arg(i.rect.width());
    // a line lost at the foot of the box; a descender's few twips are not a line
    if (i.wrap && all.bottom() > i.rect.bottom() + lines.back().height() / 2)
        return QStringLiteral("cut: %1 is %2 high in a box of %3")
            .arg(named(i))
            .arg(std::ceil(all.height()))
            .arg(i.rect.height());
    return {};
}

bool drawn(const PlacedItem& box)
{
    return box.lineColour != report::transparent && box.lineWidth > 0;
}

// Where the letters of each line of a text stand, cut to its box as the painter cuts
// them: a wrapped text's short last line leaves room beside it.
std::vector<QRectF> inkedLines(const PlacedItem& i)
{
    std::vector<QRectF> lines;
    for (const QRectF& l : laidOut(i))
        if (const QRectF r = l.intersected(i.rect); !r.isEmpty()) lines.push_back(r);
    return lines;
}

// The part of a line's height where its letters' bodies stand: a rule just under the
// tops of the capitals or over the descenders crosses none.
QRectF body(const QRectF& line, const PlacedItem& i)
{
    const double height = QFontMetricsF(report::fontFor(i.font)).height();
    const double inset = std::min(line.height() / 2 - 1, height / 4);
    return line.adjusted(0, inset, 0, -inset);
}

bool meet(const std::vector<QRectF>& a, const std::vector<QRectF>& b)
{
    for (const QRectF& x : a)
        for (const QRectF& y : b) {
            const QRectF both = x.intersected(y);
            if (both.width() > kTolerance && both.height() > kTolerance) return true;
        }
    return false;
}

// Whether a rule is drawn through the letters of a line.
bool crosses(const PlacedItem& rule, const QRectF& line, const PlacedItem& text)
{
    const QLineF l(rule.rect.topLeft(), rule.rect.bottomRight());
    const QRectF core = body(line, text);
    const double top = std::min(l.y1(), l.y2()), bottom = std::max(l.y1(), l.y2());
    const double from = std::min(l.x1(), l.x2()), to = std::max(l.x1(), l.x2());
    if (std::abs(l.dx()) < kTolerance)
        return l.x1() > line.left() + kTolerance && l.x1() < line.right() - kTolerance && top < core.bottom()
            && bottom > core.top();
    if (std::abs(l.dy()) < kTolerance)
        return l.y1() > core.top() && l.y1() < core.bottom() && from < line.right() - kTolerance
            && to > line.left() + kTolerance;
    return false;
}

} // namespace

QRectF inked(const PlacedItem& i) { return bounds(inkedLines(i)); }

QStringList overprints(const RenderedReport& r)
{
    QStringList out;
    for (int p = 0; p < r.pageCount(); ++p) {
        std::vector<std::pair<const PlacedItem*, std::vector<QRectF>>> texts;
        for (const PlacedItem& i : r.pages[p].items)
            if (isText(i)) texts.push_back({&i, inkedLines(i)});
        for (size_t a = 0; a < texts.size(); ++a)
            for (size_t b = a + 1; b < texts.size(); ++b)
                if (meet(texts[a].second, texts[b].second))
                    out << QStringLiteral("page %1: %2 over %3").arg(p + 1).arg(named(*texts[a].first),
                                                                               named(*texts[b].first));
    }
    return out;
}

QStringList faults(const RenderedReport& r, const report::PageSetup& setup)
{
    QStringList out;
    const double left = setup.left, right = setup.width - setup.right;
    for (int p = 0; p < r.pageCount(); ++p) {
        const auto& items = r.pages[p].items;
        const auto fault = [&](const QString& what) { out << QStringLiteral("page %1: %2").arg(p + 1).arg(what); };
        for (const PlacedItem& t : items) {
            if (!isText(t)) continue;
            if (const QString c = cut(t); !c.isEmpty()) fault(c);
            const std::vector<QRectF> lines = inkedLines(t);
            // a figure is read whole: one broken over lines is given the room of a line
            static const QRegularExpression figure(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)?( ?%)?$"));
            if (lines.size() > 1 && figure.match(t.text.trimmed()).hasMatch())
                fault(QStringLiteral("broken: the figure %1 is wider than its box of %2").arg(named(t)).arg(t.rect.width()));
            if (lines.empty()) continue;
            const QRectF ink = bounds(lines);
            // a wrapped text's lines may run to either side of its box
            const QRectF extent = t.wrap ? t.rect : ink;
            if (extent.left() < left - kTolerance || extent.right() > right + kTolerance)
                fault(QStringLiteral("outside the margins: %1 from %2 to %3")
                          .arg(named(t))
                          .arg(extent.left())
                          .arg(extent.right()));
            const QRectF first = body(lines.front(), t);
            for (const PlacedItem& o : items) {
                if (o.kind == PlacedItem::Kind::Box && drawn(o)) {
                    // a text that starts inside a drawn box ends inside it
                    const QRectF& b = o.rect.normalized();
                    const bool startsInside = ink.left() >= b.left() - kTolerance && ink.left() < b.right()
                                           && first.top() >= b.top() && first.top() < b.bottom();
                    if (startsInside && (ink.right() > b.right() + kTolerance || body(lines.back(), t).bottom() > b.bottom()))
                        fault(QStringLiteral("past its frame: %1 ends at %2, %3 in a box (%4) ending at %5, %6")
                                  .arg(named(t))
                                  .arg(ink.right())
                                  .arg(ink.bottom())
                                  .arg(o.role)
                                  .arg(b.right())
                                  .arg(b.bottom()));
                } else if (o.kind == PlacedItem::Kind::Line) {
                    if (std::any_of(lines.begin(), lines.end(), [&](const QRectF& l) { return crosses(o, l, t); }))
                        fault(QStringLiteral("across a rule: %1 under the rule (%2)").arg(named(t), o.role));
                }
            }
        }
    }
    out << overprints(r);
    return out;
}

bool printsWhole(const RenderedReport& r, const QString& text)
{
    for (const auto& page : r.pages)
        for (const PlacedItem& i : page.items)
            if (i.kind == PlacedItem::Kind::Text && i.text.contains(text)) return true;
    return false;
}

} // namespace printed
