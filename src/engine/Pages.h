// A laid-out report: what stands on each page, in twips from the page's top left
// corner. The same pages are painted on screen, on a printer and into a PDF file, and
// tests read their texts and figures from here rather than from pixels.
#pragma once

#include "engine/ReportDefinition.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTextOption>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;

namespace report {

struct PlacedItem {
    enum class Kind { Text, Box, Line, Picture, Chart };
    Kind kind = Kind::Text;
    QRectF rect; // a line runs from the top left to the bottom right corner
    QString text;
    FontSpec font;
    Align align = Align::Left;
    bool wrap = false;
    bool wrapAnywhere = false; // a word longer than the line is broken where it must be
    Colour textColour = black;
    Colour lineColour = black;
    double lineWidth = 15;
    LineStyle lineStyle = LineStyle::Single;
    Colour fill = transparent;
    QString role;    // the object's role in the definition
    QString section; // the section it was printed in
    QImage picture;
    std::shared_ptr<const ChartTable> chart;
};

struct Page {
    std::vector<PlacedItem> items;

    // The texts printed on the page, top to bottom and left to right.
    std::vector<QString> texts() const;
    // The texts of the objects with this role, in the same order (empty ones left out).
    std::vector<QString> textsOf(const QString& role) const;
    // Items of one kind with this role.
    std::vector<const PlacedItem*> itemsOf(const QString& role) const;
};

// A group in the tree beside the pages: where its first band stands.
struct GroupNode {
    QString caption;
    int level = 1;
    int page = 0; // 0-based
    double y = 0;
    std::vector<GroupNode> children;
};

struct RenderedReport {
    QSizeF pageSize{11906, 16838};
    std::vector<Page> pages;
    std::vector<GroupNode> groupTree;
    int recordCount = 0; // detail rows printed

    // The page last drawn by pageImage(), kept because a viewer asks for the page it
    // shows again whenever any of its settings changes. Pages are not changed once laid out.
    struct Drawn {
        int page = -1;
        int zoom = 0;
        qint64 palette = 0;
        QImage image;
    };
    mutable Drawn lastDrawn;

    int pageCount() const { return int(pages.size()); }

    // The next printed text that holds `text` (without regard to case), after the item
    // `afterItem` of page `afterPage` (-1, -1: from the start); wraps round to the start.
    struct Hit {
        int page = -1;
        int item = -1;
    };
    std::optional<Hit> find(const QString& text, Hit after) const;
    std::optional<Hit> find(const QString& text) const { return find(text, Hit{-1, -1}); }
};

// A report laid out once: how many pages it has, its group tree, and a point to lay
// out again from every few pages. A page is laid out again when it is wanted, so a
// report of any length holds only a few pages' worth, never every page.
class PagedReport {
public:
    struct State;
    explicit PagedReport(std::shared_ptr<State> state);

    QSizeF pageSize{11906, 16838};
    std::vector<GroupNode> groupTree;
    int recordCount = 0; // detail rows printed

    int pageCount() const;
    // One page (0-based), laid out again from the nearest point before it.
    Page page(int index) const;
    // The pages from `first` on, in order, each laid out once, while `visit` returns true.
    void forEachPage(int first, const std::function<bool(int index, Page& page)>& visit) const;
    // As RenderedReport::find.
    std::optional<RenderedReport::Hit> find(const QString& text, RenderedReport::Hit after) const;
    // Every page, kept.
    RenderedReport collect() const;

private:
    std::shared_ptr<State> state;
};

// The face, size and style a font description prints with. Sizes are in twips, so a
// painter working in twips draws it at its point size on any device.
QFont fontFor(const FontSpec& font);
// A colour of the definition as it is now (system colours from the current palette).
QColor colourOf(Colour c);

// How a wrapped text is laid out in its box: between words, and where `anywhere`, a word
// longer than the line broken where it must be.
QTextOption wrapOption(Align align, bool anywhere);

// Paints one page; the painter's coordinates must be twips.
void paintPage(QPainter& painter, const Page& page);
// The page as an image at `zoom` per cent of its printed size on a 96-dpi screen.
QImage pageImage(const RenderedReport& report, int page, int zoom);
QImage pageImage(const Page& page, const QSizeF& pageSize, int zoom);
// Writes every page into a PDF file; throws Error when the file cannot be written.
void writePdf(const RenderedReport& report, const QString& path, const QString& title = {});
void writePdf(const PagedReport& report, const QString& path, const QString& title = {});
// Prints pages from `first` to `last` (1-based, inclusive; 0 for all).
void printPages(const RenderedReport& report, QPrinter& printer, int first = 0, int last = 0);
void printPages(const PagedReport& report, QPrinter& printer, int first = 0, int last = 0);

} // namespace report
