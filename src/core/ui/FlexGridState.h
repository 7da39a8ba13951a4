// The grid's state: its cells, shape, current cell and selection, shared by the
// control, the model that hands the cells to the view, and the view itself.
#pragma once

#include "core/ui/FlexGrid.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPointer>
#include <QRect>

#include <algorithm>
#include <array>
#include <optional>

#include <utility>
#include <vector>

namespace ui {

namespace grid {

constexpr Color kNoColor = 0xFFFFFFFFu; // a cell without a colour of its own
constexpr int kDefaultColWidth = 960;   // twips
constexpr int kTitleMargin = 8;         // pixels a fitted title column adds to its text
constexpr int kRowPadding = 4;          // pixels a default row adds to the font height

[[noreturn]] void subscriptOutOfRange();
[[noreturn]] void invalidRow();
[[noreturn]] void invalidCol();

// Whether a cell's text reads as a number (right-aligned, never cut).
bool looksNumeric(const QString& text);
// False for a text too unlike a number to convert; true does not make it one.
bool mayBeNumber(QStringView text);
// A date as the short-date rule writes it; like a number, a column shows it whole.
bool looksShortDate(QStringView text);
// A column's alignment for a cell's text; general: numbers right, texts left.
Qt::Alignment qtAlignment(int a, const QString& text);
// The alignment a FormatString mark ('<', '^', '>') asks for; -1 for none.
int markAlignment(QChar mark);

} // namespace grid

// ---- the state

struct FlexGrid::Impl {
    struct Line {
        std::vector<QString> text;
        std::vector<Color> back; // empty until a cell gets a colour of its own
        int height = -1;         // twips; -1 the default
    };

    explicit Impl(FlexGrid& grid);

    FlexGrid& g;
    std::vector<Line> lines;
    int cols = 0;
    int fixedRows = 0;
    int fixedCols = 0;
    std::vector<int> colWidth;   // twips; -1 the default
    std::vector<int> fitPx;      // pixels the column's headings and numbers need
    std::vector<int> colAlign;   // cells below the fixed rows
    std::vector<int> fixedAlign; // cells of the fixed rows
    QString format;
    int row = 0, col = 0, rowSel = 0, colSel = 0;
    int topRow = 0; // kept here only while there is no view
    Color bkg = vbApplicationWorkspace;
    bool redraw = true;
    bool dragging = false;
    bool afterDblClick = false;
    mutable int defaultPx = 0; // default row height from the font, 0 until known

    std::unique_ptr<Model> model;
    QPointer<View> view;

    int rows() const { return int(lines.size()); }
    Line blankLine() const;
    void reset();
    void checkCell(int r, int c) const;

    int widthTw(int c) const { return colWidth[c] < 0 ? grid::kDefaultColWidth : colWidth[c]; }
    int defaultHeightPx() const;
    int heightTw(int r) const
    {
        return lines[r].height < 0 ? toTwips(defaultHeightPx()) : lines[r].height;
    }
    // A shown column is at least as wide as its headings and numbers need: our fonts
    // are not the ones the widths were chosen for. ColWidth keeps the width set.
    int colPx(int c) const
    {
        const int px = toPixels(widthTw(c));
        return px > 0 ? std::max(px, fitPx[c]) : 0;
    }
    int rowPx(int r) const { return toPixels(heightTw(r)); }
    int fixedRowsPx() const;
    int fixedColsPx() const;
    bool inSelection(int r, int c) const;
    Color cellBack(int r, int c) const
    {
        const auto& b = lines[r].back;
        return size_t(c) < b.size() ? b[c] : grid::kNoColor;
    }

    // changes of shape, each announced to the view as inserts or removals
    void setRows(int n);
    void setCols(int n);
    void setFixedRows(int n);
    void setFixedCols(int n);
    void insertLines(int index, std::vector<Line> added);
    void removeLine(int index);
    void applyFormat(const QString& fmt);
    void clampCursor();
    int stepRow(int from, int dir) const;
    int stepCol(int from, int dir) const;
    int firstShownRow() const { return stepRow(fixedRows - 1, 1); }
    int lastShownRow() const { return stepRow(rows(), -1); }

    // widening: a heading (a text of the fixed rows) or a number that does not fit
    // its column widens it
    // A font's metrics and its ASCII advances, kept between cells: a look-up per cell
    // made filling a grid of thousands of rows several times slower.
    struct FitMetrics {
        QFont font;
        std::optional<QFontMetrics> fm;
        std::array<int, 128> advance{}; // 0 until measured
        QHash<QString, int> measured;   // a column's numbers repeat: each text is shaped once
        const QFontMetrics& of(const QFont& f);
        int asciiWidth(const QString& text); // -1 when a character is not ASCII
        int numberWidth(const QString& text); // -1 when the text is no number
    };
    FitMetrics headMetrics, cellMetrics;
    void fitCell(int r, int c);
    void fitLine(int r);
    void refit();

    // the view
    void cellChanged(int r, int c);
    void everythingChanged();
    void repaint();
    void pushAll();
    void pushColumn(int c);
    void pushRow(int r);
    void fontChanged();
    QRect cellRectPx(int r, int c) const;
    std::pair<int, int> cellAtPx(QPoint p) const;
    int topRowNow() const;
    QPoint scrollPos() const;
    bool scrollToTop(int r);
    bool ensureVisible(int r, int c);
    int pageRows() const;
};

} // namespace ui
