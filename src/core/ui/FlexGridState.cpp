/*
 * Holds the grid's cells and shape and keeps the Qt model in step with them. Each change of row or
 * column count sits between the model's begin and end insert, remove or reset calls, so the view
 * never sees counts that disagree with lines. The change is then pushed to the view as section
 * sizes and hidden flags. Column widths only grow, to fit headings and numeric cells, through
 * fitCell, which keeps font metrics and measured texts in FitMetrics. The helpers at the top sort
 * cell text into number or short date for alignment and fitting, and raise the control's errors
 * for bad subscripts.
 */
#include "core/ui/FlexGridState.h"

#include "core/ui/FlexGridModel.h"
#include "core/ui/FlexGridView.h"
#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>

namespace ui {

namespace grid {

// Each of these throws a UiError with the code and message the control reports; they are declared
// noreturn, so callers need nothing after the call.
void subscriptOutOfRange()
{
    throw UiError(381, QStringLiteral("Subscript out of range"));
}
void invalidRow()
{
    throw UiError(30009, QStringLiteral("Invalid Row value"));
}
void invalidCol()
{
    throw UiError(30010, QStringLiteral("Invalid Col value"));
}

bool mayBeNumber(QStringView text)
{
    // [sign] digits [. digits] [e [sign] digits], at least one digit before the
    // exponent, or what follows a sign starts "inf" or "nan"
    const QStringView t = text.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    // at returns NUL past the end, so every test below reads inside t and stops at the end without
    // bounds checks.
    const auto at = [&](qsizetype k) { return k < n ? t[k].unicode() : u'\0'; };
    const auto digit = [&](qsizetype k) { return at(k) >= u'0' && at(k) <= u'9'; };
    if (at(i) == u'+' || at(i) == u'-')
        ++i;
    if (const char16_t c = at(i); c == u'i' || c == u'I' || c == u'n' || c == u'N')
        return true;
    int digits = 0;
    for (; digit(i); ++i)
        ++digits;
    if (at(i) == u'.')
        for (++i; digit(i); ++i)
            ++digits;
    // A text with no digit before the exponent, such as ".e5" or an empty one, is refused here.
    if (digits == 0)
        return false;
    if (at(i) == u'e' || at(i) == u'E') {
        ++i;
        if (at(i) == u'+' || at(i) == u'-')
            ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    // Trailing characters, as in "12abc", leave i short of n.
    return i == n;
}

// Each part is one to four digits. "2026-05-03" passes, "12345/1/1" fails on its five-digit part,
// and "3/1-25" fails because its second separator differs from sep.
bool looksShortDate(QStringView text)
{
    // digits, a separator, digits, the same separator, digits: 05-03-2026, 3/1/25
    const QStringView t = text.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    QChar sep;
    for (int part = 0; part < 3; ++part) {
        const qsizetype from = i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9')
            ++i;
        if (i == from || i - from > 4)
            return false;
        if (part == 2)
            break;
        // The first two parts must each end in '-', '/' or '.'; for the second part that character
        // must equal the one saved after the first.
        if (i == n || !(t[i] == u'-' || t[i] == u'/' || t[i] == u'.') || (part == 1 && t[i] != sep))
            return false;
        sep = t[i++];
    }
    return i == n;
}

bool looksNumeric(const QString& text)
{
    // most texts are refused by their shape, without converting them
    if (!mayBeNumber(text))
        return false;
    bool ok = false;
    // Only texts that passed the shape check reach the actual conversion.
    text.trimmed().toDouble(&ok);
    return ok;
}

// Any code outside the range gets the general rule: numbers right, everything else left, both
// centred vertically. Inside the range, a/3 picks the horizontal entry and a%3 the vertical one,
// so a value of 5 gives AlignHCenter | AlignBottom.
Qt::Alignment qtAlignment(int a, const QString& text)
{
    if (a < gridAlignLeftTop || a > gridAlignRightBottom)
        return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[a / 3] | v[a % 3];
}

// Any other first character gives -1, and applyFormat then keeps that character as part of the
// title.
int markAlignment(QChar mark)
{
    switch (mark.unicode()) {
    case '<': return gridAlignLeftCenter;
    case '^': return gridAlignCenterCenter;
    case '>': return gridAlignRightCenter;
    default: return -1;
    }
}

} // namespace grid

using namespace grid;

// ---- Impl ------------------------------------------------------------------

FlexGrid::Impl::Impl(FlexGrid& grid) : g(grid)
{
    model = std::make_unique<Model>(*this);
    reset();
}

FlexGrid::Impl::Line FlexGrid::Impl::blankLine() const
{
    Line l;
    // A blank line has one empty text per column and an empty back, so it carries no cell colours.
    l.text.resize(size_t(cols));
    return l;
}

// Default shape: two rows and two columns, with the first row fixed and the cursor on row 1,
// column 0, just below the heading. No model begin or end calls are made here.
void FlexGrid::Impl::reset()
{
    cols = 2;
    fixedRows = 1;
    fixedCols = 0;
    // cols must already be 2 at this point, because blankLine sizes each line's texts by cols.
    lines.assign(2, blankLine());
    colWidth.assign(2, -1);
    fitPx.assign(2, 0);
    colAlign.assign(2, gridAlignGeneral);
    fixedAlign.assign(2, gridAlignCenterCenter);
    format.clear();
    row = rowSel = topRow = 1;
    col = colSel = 0;
    bkg = vbApplicationWorkspace;
    redraw = true;
    dragging = afterDblClick = false;
}

void FlexGrid::Impl::checkCell(int r, int c) const
{
    if (r < 0 || r >= rows() || c < 0 || c >= cols)
        subscriptOutOfRange();
}

// The height is measured once and kept in the mutable defaultPx; fontChanged sets it back to 0 so
// the next call measures again.
int FlexGrid::Impl::defaultHeightPx() const
{
    if (defaultPx == 0) {
        const QFontMetrics fm = view ? view->fontMetrics() : QFontMetrics(QApplication::font());
        defaultPx = fm.height() + kRowPadding;
    }
    return defaultPx;
}

int FlexGrid::Impl::fixedRowsPx() const
{
    int h = 0;
    for (int r = 0; r < fixedRows && r < rows(); ++r)
        h += rowPx(r);
    return h;
}

int FlexGrid::Impl::fixedColsPx() const
{
    int w = 0;
    for (int c = 0; c < fixedCols && c < cols; ++c)
        w += colPx(c);
    return w;
}

// The selection is the rectangle between the cursor (row, col) and (rowSel, colSel), in either
// direction: row 3 with rowSel 1 covers rows 1 to 3.
bool FlexGrid::Impl::inSelection(int r, int c) const
{
    return r >= std::min(row, rowSel) && r <= std::max(row, rowSel) && c >= std::min(col, colSel)
        && c <= std::max(col, colSel);
}

// The row count may not drop below fixedRows. Model rows are grid rows minus fixedRows: growing
// from 5 to 8 rows with fixedRows 1 announces model rows 4 to 6.
void FlexGrid::Impl::setRows(int n)
{
    if (n < 0 || n < fixedRows)
        invalidRow();
    const int old = rows();
    if (n > old) {
        model->beginInsertRows({}, old - fixedRows, n - 1 - fixedRows);
        lines.resize(size_t(n), blankLine());
        model->endInsertRows();
    } else if (n < old) {
        model->beginRemoveRows({}, n - fixedRows, old - 1 - fixedRows);
        lines.erase(lines.begin() + n, lines.end());
        model->endRemoveRows();
    }
    // Shrinking may leave the cursor, selection end or top row past the end, so all of them are
    // pulled back inside.
    clampCursor();
}

// Below fixedCols is refused. The same model offset applies as in setRows, using fixedCols.
void FlexGrid::Impl::setCols(int n)
{
    if (n < 0 || n < fixedCols)
        invalidCol();
    const int old = cols;
    if (n == old)
        return;
    // Every per-column vector is resized together, so all of them keep length cols. A line's back
    // grows only if it already has colours, so uncoloured lines stay empty.
    const auto resizeAll = [&] {
        for (Line& l : lines) {
            l.text.resize(size_t(n));
            if (!l.back.empty())
                l.back.resize(size_t(n), kNoColor);
        }
        colWidth.resize(size_t(n), -1);
        fitPx.resize(size_t(n), 0);
        colAlign.resize(size_t(n), gridAlignGeneral);
        fixedAlign.resize(size_t(n), gridAlignCenterCenter);
        cols = n;
    };
    if (n > old) {
        model->beginInsertColumns({}, old - fixedCols, n - 1 - fixedCols);
        resizeAll();
        model->endInsertColumns();
        // New columns are pushed after endInsertColumns, because the view has their sections only
        // from then on.
        for (int c = old; c < n; ++c)
            pushColumn(c);
    } else {
        model->beginRemoveColumns({}, n - fixedCols, old - 1 - fixedCols);
        resizeAll();
        model->endRemoveColumns();
    }
    clampCursor();
    repaint();
}

// Changing fixedRows moves rows between the header and the model body, so the model is reset
// instead of announcing inserts or removals. Headings use the header font, so the columns are
// refit. A cursor left inside the fixed area moves to the first row below it, when that row
// exists.
void FlexGrid::Impl::setFixedRows(int n)
{
    if (n < 0 || n > rows())
        invalidRow();
    if (n == fixedRows)
        return;
    model->beginResetModel();
    fixedRows = n;
    model->endResetModel();
    refit();
    if (row < fixedRows && fixedRows < rows())
        row = rowSel = fixedRows;
    pushAll();
}

void FlexGrid::Impl::setFixedCols(int n)
{
    if (n < 0 || n > cols)
        invalidCol();
    if (n == fixedCols)
        return;
    model->beginResetModel();
    fixedCols = n;
    model->endResetModel();
    if (col < fixedCols && fixedCols < cols)
        col = colSel = fixedCols;
    pushAll();
}

// The lines are moved in. An index inside the fixed area resets the model. Otherwise it announces
// model rows index-fixedRows onward, and only rows with their own height are pushed, because the
// others follow the default section size.
void FlexGrid::Impl::insertLines(int index, std::vector<Line> added)
{
    const int n = int(added.size());
    if (n == 0)
        return;
    const auto put = [&] {
        lines.insert(lines.begin() + index, std::make_move_iterator(added.begin()),
                     std::make_move_iterator(added.end()));
    };
    if (index < fixedRows) {
        // a row into the fixed area pushes a fixed row down among the others
        model->beginResetModel();
        put();
        model->endResetModel();
        pushAll();
        return;
    }
    model->beginInsertRows({}, index - fixedRows, index - fixedRows + n - 1);
    put();
    model->endInsertRows();
    for (int r = index; r < index + n; ++r)
        if (lines[size_t(r)].height >= 0)
            pushRow(r);
}

// Announces model row index-fixedRows, so index must name a row below the fixed ones.
void FlexGrid::Impl::removeLine(int index)
{
    model->beginRemoveRows({}, index - fixedRows, index - fixedRows);
    lines.erase(lines.begin() + index);
    model->endRemoveRows();
    clampCursor();
    repaint();
}

// The part before ';' gives the row 0 titles, split on '|', each of which may start with '<', '^'
// or '>'. The part after ';' gives the column 0 titles from row 1 down. For "<Name|>Qty;A|B":
// column 0 is left-aligned and column 1 right-aligned, rows grow to 3, and rows 1 and 2 get A and
// B.
void FlexGrid::Impl::applyFormat(const QString& fmt)
{
    format = fmt;
    const int semi = fmt.indexOf(QLatin1Char(';'));
    const QString colPart = semi < 0 ? fmt : fmt.left(semi);
    const QString rowPart = semi < 0 ? QString() : fmt.mid(semi + 1);
    const QFontMetrics fm = view ? view->horizontalHeader()->fontMetrics()
                                 : QFontMetrics(QApplication::font());
    if (!colPart.isEmpty()) {
        const QStringList titles = colPart.split(QLatin1Char('|'));
        const int n = int(titles.size());
        // Never asks for fewer columns than are fixed, since setCols would throw.
        setCols(std::max(n, fixedCols));
        if (rows() == 0)
            setRows(1);
        for (int c = 0; c < n; ++c) {
            QString t = titles[c];
            const int a = t.isEmpty() ? -1 : markAlignment(t[0]);
            if (a >= 0)
                t.remove(0, 1);
            lines[0].text[c] = t;
            colAlign[c] = a >= 0 ? a : gridAlignGeneral;
            fixedAlign[c] = a >= 0 ? a : gridAlignCenterCenter;
            if (!t.isEmpty())
                colWidth[c] = toTwips(fm.horizontalAdvance(t) + kTitleMargin);
        }
    }
    if (!rowPart.isEmpty()) {
        const QStringList titles = rowPart.split(QLatin1Char('|'));
        const int n = int(titles.size());
        if (cols == 0)
            setCols(1);
        if (rows() < n + 1)
            setRows(n + 1);
        for (int r = 0; r < n; ++r)
            lines[r + 1].text[0] = titles[r];
    }
    refit();
    everythingChanged();
    pushAll();
}

// topRow may not sit inside the fixed rows unless the grid has no row below them.
void FlexGrid::Impl::clampCursor()
{
    const int lastRow = std::max(0, rows() - 1);
    const int lastCol = std::max(0, cols - 1);
    row = std::clamp(row, 0, lastRow);
    rowSel = std::clamp(rowSel, 0, lastRow);
    col = std::clamp(col, 0, lastCol);
    colSel = std::clamp(colSel, 0, lastCol);
    topRow = std::clamp(topRow, std::min(fixedRows, lastRow), lastRow);
}

// Walks from one row past from in direction dir, staying below the fixed rows and skipping
// zero-height rows; when none is found it returns from. firstShownRow starts at fixedRows-1, so
// its first candidate is fixedRows.
int FlexGrid::Impl::stepRow(int from, int dir) const
{
    for (int r = from + dir; r >= fixedRows && r < rows(); r += dir)
        if (heightTw(r) != 0)
            return r;
    return from;
}

// Columns are walked the same way, skipping zero-width ones.
int FlexGrid::Impl::stepCol(int from, int dir) const
{
    for (int c = from + dir; c >= fixedCols && c < cols; c += dir)
        if (widthTw(c) != 0)
            return c;
    return from;
}

// Metrics are rebuilt only when the font changes. Both caches are cleared then, because advances
// and widths belong to one font.
const QFontMetrics& FlexGrid::Impl::FitMetrics::of(const QFont& f)
{
    if (!fm || !(f == font)) {
        font = f;
        fm.emplace(f);
        advance.fill(0);
        measured.clear();
    }
    return *fm;
}

// A result of -1 is cached too, so a text that is not a number is not converted again. Once 4096
// texts are cached, the whole cache is cleared instead of evicting entries.
int FlexGrid::Impl::FitMetrics::numberWidth(const QString& text)
{
    if (const auto it = measured.constFind(text); it != measured.cend())
        return *it;
    if (measured.size() >= 4096)
        measured.clear();
    const int w = looksNumeric(text) || looksShortDate(text) ? fm->horizontalAdvance(text) : -1;
    measured.insert(text, w);
    return w;
}

// Advances are stored as at least 1, so that 0 keeps meaning "not yet measured" even for a
// character with no advance.
int FlexGrid::Impl::FitMetrics::asciiWidth(const QString& text)
{
    int w = 0;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u >= 128)
            return -1;
        if (!advance[u])
            advance[u] = std::max(1, fm->horizontalAdvance(ch));
        w += advance[u];
    }
    return w;
}

// Only ever raises fitPx[c]. Heading text is measured line by line and the widest line wins. A
// body cell returns early when its ASCII advance sum plus a pixel of slack plus kTitleMargin
// already fits: with fitPx 40, a sum of 30 gives 39, which fits. It also returns early when the
// text cannot be a number or a date.
void FlexGrid::Impl::fitCell(int r, int c)
{
    const QString& text = lines[r].text[c];
    if (text.isEmpty())
        return;
    const bool heading = r < fixedRows;
    const QFont font = !view ? QApplication::font() : heading ? view->horizontalHeader()->font() : view->font();
    FitMetrics& metrics = heading ? headMetrics : cellMetrics;
    const QFontMetrics& fm = metrics.of(font);
    int need = 0;
    if (heading) {
        for (const QStringView line : QStringView(text).tokenize(u'\n'))
            need = std::max(need, fm.horizontalAdvance(line.toString()));
    } else {
        // a number is ASCII; the sum of its characters' advances is its width but
        // for kerning, which a pixel of slack covers, so most cells need no measuring
        const int sum = metrics.asciiWidth(text);
        if ((sum >= 0 && sum + 1 + kTitleMargin <= fitPx[c]) || !(mayBeNumber(text) || looksShortDate(text)))
            return;
        need = metrics.numberWidth(text);
        if (need < 0)
            return;
    }
    need += kTitleMargin;
    if (need <= fitPx[c])
        return;
    // colPx is the larger of the set width and fitPx, so a fit below the set width changes nothing
    // and is not pushed.
    const int before = colPx(c);
    fitPx[c] = need;
    if (colPx(c) != before)
        pushColumn(c);
}

void FlexGrid::Impl::fitLine(int r)
{
    for (int c = 0; c < cols; ++c)
        fitCell(r, c);
}

// Clears every fit and measures every cell of every row again, which costs rows times cols calls
// to fitCell.
void FlexGrid::Impl::refit()
{
    std::fill(fitPx.begin(), fitPx.end(), 0);
    for (int r = 0; r < rows(); ++r)
        fitLine(r);
    pushAll();
}

} // namespace ui
