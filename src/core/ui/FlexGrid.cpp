/*
 * Implements the grid control's properties and user input on top of Impl (d), which holds the
 * cells, the shape, the current cell, the selection and the view. The properties call load()
 * first, so a grid on a form is loaded before its state is read or written, then change d and tell
 * the view through d's helpers (cellChanged, repaint, pushRow, everythingChanged). The user-input
 * entries hold the form with UserAction, raise events through fire and fireMouse, and check
 * alive() after each handler, because a handler may unload the form. Every change of the current
 * cell goes through moveCurrent, which raises LeaveCell and then EnterCell.
 */
#include "core/ui/FlexGrid.h"

#include "core/ui/FlexGridModel.h"
#include "core/ui/FlexGridState.h"
#include "core/ui/FlexGridView.h"
#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

#include <QHeaderView>

#include <algorithm>
#include <utility>

namespace ui {

using namespace grid;

// ---- FlexGrid ----------------------------------------------------------------

FlexGrid::FlexGrid() : d(std::make_unique<Impl>(*this)) {}

// The view was built with a pointer to d and may still exist after the grid goes, so it is
// detached before d is destroyed.
FlexGrid::~FlexGrid()
{
    if (d->view)
        d->view->detach();
}

// Only a grid on a form loads it; a grid without a parent keeps working on its own state.
void FlexGrid::load() const
{
    if (Parent())
        ensureLoaded();
}

// True without a form or while the form is still loaded; a handler that unloads the form makes it
// false.
bool FlexGrid::alive() const
{
    const FormBase* f = Parent();
    return !f || f->loaded();
}

// An event with no handler bound raises nothing.
void FlexGrid::fire(const Event& e)
{
    if (e)
        raise(e);
}

void FlexGrid::fireMouse(const MouseEvent& e, int button, int shift, float x, float y)
{
    if (!e)
        return;
    // The copy keeps the callable in being even if the handler rebinds MouseDown and the others
    // while it runs.
    MouseEvent h = e; // a handler may rebind its own event
    dispatch(Parent(), [&] { h(button, shift, x, y); });
}

// On the current cell itself no events are raised: the selection only collapses onto it and the
// result is true.
bool FlexGrid::moveCurrent(int r, int c)
{
    if (r == d->row && c == d->col) {
        d->rowSel = r;
        d->colSel = c;
        d->repaint();
        return true;
    }
    fire(LeaveCell);
    if (!alive())
        return false;
    // the handler may have changed the grid's shape
    d->row = d->rowSel = std::clamp(r, 0, std::max(0, d->rows() - 1));
    d->col = d->colSel = std::clamp(c, 0, std::max(0, d->cols - 1));
    d->repaint();
    fire(EnterCell);
    return alive();
}

void FlexGrid::scrolledByUser()
{
    if (!Enabled())
        return;
    // Scroll is raised only while the grid is enabled.
    fire(Scroll);
}

// -- shape

int FlexGrid::Rows() const
{
    load();
    return d->rows();
}

void FlexGrid::setRows(int rows)
{
    load();
    d->setRows(rows);
}

int FlexGrid::Cols() const
{
    load();
    return d->cols;
}

void FlexGrid::setCols(int cols)
{
    load();
    d->setCols(cols);
}

int FlexGrid::FixedRows() const
{
    load();
    return d->fixedRows;
}

void FlexGrid::setFixedRows(int rows)
{
    load();
    d->setFixedRows(rows);
}

int FlexGrid::FixedCols() const
{
    load();
    return d->fixedCols;
}

void FlexGrid::setFixedCols(int cols)
{
    load();
    d->setFixedCols(cols);
}

// -- cells

QString FlexGrid::TextMatrix(int row, int col) const
{
    load();
    d->checkCell(row, col);
    // checkCell rejects indexes outside the grid before lines is indexed.
    return d->lines[row].text[col];
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    load();
    d->checkCell(row, col);
    d->lines[row].text[col] = text;
    d->fitCell(row, col);
    d->cellChanged(row, col);
}

QString FlexGrid::Text() const
{
    load();
    return TextMatrix(d->row, d->col);
}

void FlexGrid::setText(const QString& text)
{
    load();
    setTextMatrix(d->row, d->col, text);
}

void FlexGrid::AddItem(const QString& tabText, int index)
{
    load();
    QStringList cells;
    // tokenize keeps empty fields, so with 3 columns "a<tab><tab>b" fills a, empty, b; with 2
    // columns "a<tab>b<tab>c" drops c.
    for (const QStringView field : QStringView(tabText).tokenize(u'\t')) {
        if (cells.size() >= d->cols)
            break;
        cells << field.toString();
    }
    AddItems({std::move(cells)}, index);
}

// index -1 becomes n, and n itself appends. A bad index raises the error even when rows is empty.
void FlexGrid::AddItems(const std::vector<QStringList>& rows, int index)
{
    load();
    const int n = d->rows();
    if (index == -1)
        index = n;
    if (index < 0 || index > n)
        subscriptOutOfRange();
    if (rows.empty())
        return;
    std::vector<Impl::Line> lines;
    lines.reserve(rows.size());
    for (const QStringList& cells : rows) {
        Impl::Line line = d->blankLine();
        // Example: 5 cells in a 3-column grid fill columns 0 to 2; 1 cell leaves columns 1 and 2
        // as blankLine made them.
        const qsizetype shown = std::min<qsizetype>(cells.size(), d->cols);
        for (qsizetype c = 0; c < shown; ++c)
            line.text[size_t(c)] = cells[c];
        lines.push_back(std::move(line));
    }
    // All rows go to d in one insertion, and only then is each new row, from index to index +
    // count - 1, fitted.
    d->insertLines(index, std::move(lines));
    for (int r = index; r < index + int(rows.size()); ++r)
        d->fitLine(r);
}

// Example: with 3 rows and 1 fixed row, row 1 or 2 may go; with 2 rows and 1 fixed, error 30015
// follows, since one non-fixed row must stay.
void FlexGrid::RemoveItem(int index)
{
    load();
    if (index < 0 || index >= d->rows() || index < d->fixedRows)
        subscriptOutOfRange();
    if (d->rows() - d->fixedRows <= 1)
        throw UiError(30015, QStringLiteral("Cannot remove last non-fixed row"));
    d->removeLine(index);
}

void FlexGrid::Clear()
{
    // Only texts are cleared: cell colours, row heights and widths stay.
    load();
    for (Impl::Line& l : d->lines)
        for (QString& t : l.text)
            t.clear();
    d->everythingChanged();
}

QString FlexGrid::FormatString() const
{
    load();
    return d->format;
}

void FlexGrid::setFormatString(const QString& format)
{
    load();
    d->applyFormat(format);
}

// -- current cell, selection, scrolling

int FlexGrid::Row() const
{
    load();
    return d->row;
}

void FlexGrid::setRow(int row)
{
    load();
    if (row < 0 || row >= d->rows())
        invalidRow();
    // Goes through moveCurrent with the current column, so LeaveCell and EnterCell are raised and
    // the selection collapses.
    moveCurrent(row, d->col);
}

int FlexGrid::Col() const
{
    load();
    return d->col;
}

void FlexGrid::setCol(int col)
{
    load();
    if (col < 0 || col >= d->cols)
        invalidCol();
    moveCurrent(d->row, col);
}

int FlexGrid::RowSel() const
{
    load();
    return d->rowSel;
}

void FlexGrid::setRowSel(int row)
{
    load();
    if (row < 0 || row >= d->rows())
        invalidRow();
    // Moving the selection corner raises no cell events, only a repaint.
    d->rowSel = row;
    d->repaint();
}

int FlexGrid::ColSel() const
{
    load();
    return d->colSel;
}

void FlexGrid::setColSel(int col)
{
    load();
    if (col < 0 || col >= d->cols)
        invalidCol();
    d->colSel = col;
    d->repaint();
}

int FlexGrid::TopRow() const
{
    load();
    return d->topRowNow();
}

void FlexGrid::setTopRow(int row)
{
    load();
    if (row < 0 || row >= d->rows())
        invalidRow();
    // A row inside the fixed area is raised to the first non-fixed row; Scroll follows only when
    // scrollToTop reports that the view moved.
    if (d->scrollToTop(std::max(row, d->fixedRows)))
        fire(Scroll);
}

// -- columns and rows

int FlexGrid::ColWidth(int col) const
{
    load();
    if (col < 0 || col >= d->cols)
        subscriptOutOfRange();
    return d->widthTw(col);
}

void FlexGrid::setColWidth(int col, int twips)
{
    load();
    if (col < 0 || col >= d->cols)
        subscriptOutOfRange();
    // Every negative width is kept as -1, the mark for the default width.
    d->colWidth[size_t(col)] = twips < 0 ? -1 : twips;
    d->pushColumn(col);
}

int FlexGrid::RowHeight(int row) const
{
    load();
    if (row < 0 || row >= d->rows())
        subscriptOutOfRange();
    return d->heightTw(row);
}

void FlexGrid::setRowHeight(int row, int twips)
{
    load();
    if (row < 0 || row >= d->rows())
        subscriptOutOfRange();
    d->lines[size_t(row)].height = twips < 0 ? -1 : twips;
    d->pushRow(row);
}

int FlexGrid::ColAlignment(int col) const
{
    load();
    if (col < 0 || col >= d->cols)
        subscriptOutOfRange();
    return d->colAlign[size_t(col)];
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    load();
    if (col < 0 || col >= d->cols)
        subscriptOutOfRange();
    // Alignments run from gridAlignLeftTop (0) to gridAlignGeneral (9); anything else is error
    // 380.
    if (alignment < gridAlignLeftTop || alignment > gridAlignGeneral)
        throw UiError(380, QStringLiteral("Invalid property value"));
    d->colAlign[size_t(col)] = alignment;
    d->everythingChanged();
}

// -- colours and drawing

Color FlexGrid::BackColorBkg() const
{
    load();
    return d->bkg;
}

void FlexGrid::setBackColorBkg(Color c)
{
    load();
    d->bkg = c;
    d->repaint();
}

Color FlexGrid::CellBackColor() const
{
    load();
    return cellBackColor(d->row, d->col);
}

void FlexGrid::setCellBackColor(Color c)
{
    load();
    setCellBackColor(d->row, d->col, c);
}

Color FlexGrid::cellBackColor(int row, int col) const
{
    load();
    d->checkCell(row, col);
    const Color b = d->cellBack(row, col);
    return b == kNoColor ? BackColor() : b;
}

void FlexGrid::setCellBackColor(int row, int col, Color c)
{
    load();
    d->checkCell(row, col);
    // A row's colour list stays empty until a colour is set in it, then holds kNoColor for each
    // column; kNoColor shows BackColor, as cellBackColor returns it.
    auto& back = d->lines[size_t(row)].back;
    if (back.empty())
        back.assign(size_t(d->cols), kNoColor);
    back[size_t(col)] = c;
    d->cellChanged(row, col);
}

bool FlexGrid::Redraw() const
{
    load();
    return d->redraw;
}

void FlexGrid::setRedraw(bool on)
{
    load();
    d->redraw = on;
    if (d->view) {
        d->view->setUpdatesEnabled(on);
        // The viewport and both headers are repainted at once, since the updates missed while
        // Redraw was off will not come again.
        if (on) {
            d->view->viewport()->update();
            d->view->horizontalHeader()->viewport()->update();
            d->view->verticalHeader()->viewport()->update();
        }
    }
}

// -- geometry

int FlexGrid::CellLeft() const
{
    load();
    // cellRectPx works in pixels; the four geometry properties turn it into twips.
    return toTwips(d->cellRectPx(d->row, d->col).x());
}

int FlexGrid::CellTop() const
{
    load();
    return toTwips(d->cellRectPx(d->row, d->col).y());
}

int FlexGrid::CellWidth() const
{
    load();
    return toTwips(d->cellRectPx(d->row, d->col).width());
}

int FlexGrid::CellHeight() const
{
    load();
    return toTwips(d->cellRectPx(d->row, d->col).height());
}

QPoint FlexGrid::cellCentre(int row, int col) const
{
    load();
    // A negative row or column (the test helpers' outside place) gives (-1, -1) without an error.
    if (row < 0 || col < 0)
        return QPoint(-1, -1);
    d->checkCell(row, col);
    const QRect r = d->cellRectPx(row, col);
    // Example: a cell at x 100 px, 51 px wide, has its centre at 100 + 25 = 125 px before the
    // conversion to twips.
    return QPoint(toTwips(r.x() + r.width() / 2), toTwips(r.y() + r.height() / 2));
}

// -- user input

namespace {
// Holds the form's handler count over a whole user action, so that a form
// unloaded by one of the action's handlers goes only once the action is over.
class UserAction {
public:
    explicit UserAction(FormBase* f) : f_(f)
    {
        if (f_)
            f_->handlerStarted();
    }
    ~UserAction()
    {
        if (f_)
            f_->handlerFinished();
    }
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

private:
    FormBase* f_;
};
} // namespace

void FlexGrid::userPress(int row, int col, int button, int shift, float x, float y)
{
    if (!Enabled())
        return;
    // The form stays loaded until this action returns, even if a handler below unloads it.
    UserAction act(Parent());
    FormBase* f = Parent();
    // Focus comes first, so the control left gets LostFocus before any cell event; its handler may
    // unload the form.
    if (f && f->ActiveControl() != this && focusable()) {
        f->setActiveControl(this);
        if (!alive())
            return;
    }
    d->afterDblClick = false;
    // Only cells below the fixed rows and right of the fixed columns; the fixed area and (-1, -1)
    // leave the current cell, and MouseDown still follows.
    const bool onCell = row >= d->fixedRows && col >= d->fixedCols && row < d->rows() && col < d->cols;
    if (onCell) {
        // A Shift+left press moves the selection corner only, with no LeaveCell or EnterCell.
        if (button == vbLeftButton && (shift & vbShiftMask)) {
            d->rowSel = row;
            d->colSel = col;
            d->repaint();
        } else {
            if (!moveCurrent(row, col))
                return;
            // Only a left press starts the drag that userMove uses to extend the selection.
            d->dragging = button == vbLeftButton;
        }
    }
    fireMouse(MouseDown, button, shift, x, y);
}

void FlexGrid::userRelease(int row, int col, int button, int shift, float x, float y)
{
    if (!Enabled())
        return;
    UserAction act(Parent());
    d->dragging = false;
    // Reads and clears the mark in one step: the release of a double click raises MouseUp without
    // Click.
    const bool dbl = std::exchange(d->afterDblClick, false);
    if (button == vbLeftButton && !dbl) {
        fire(Click);
        if (!alive())
            return;
    }
    fireMouse(MouseUp, button, shift, x, y);
}

void FlexGrid::userDblClick(int row, int col, int button, int shift, float x, float y)
{
    if (!Enabled())
        return;
    UserAction act(Parent());
    const bool onCell = row >= d->fixedRows && col >= d->fixedCols && row < d->rows() && col < d->cols;
    // A double click on another cell moves there first; a handler unloading the form stops it.
    if (onCell && (row != d->row || col != d->col) && !moveCurrent(row, col))
        return;
    // Set after the move, so the coming userRelease skips Click.
    d->afterDblClick = true;
    if (button == vbLeftButton)
        fire(DblClick);
}

void FlexGrid::userMove(int row, int col, int buttons, int shift, float x, float y)
{
    if (!Enabled())
        return;
    UserAction act(Parent());
    const bool onCell = row >= d->fixedRows && col >= d->fixedCols && row < d->rows() && col < d->cols;
    // The selection follows a left-button drag only over non-fixed cells, and repaints only when
    // its corner changes.
    if (d->dragging && (buttons & vbLeftButton) && onCell && (row != d->rowSel || col != d->colSel)) {
        d->rowSel = row;
        d->colSel = col;
        d->repaint();
    }
    fireMouse(MouseMove, buttons, shift, x, y);
}

void FlexGrid::userScroll(int topRow)
{
    if (!Enabled())
        return;
    UserAction act(Parent());
    const int last = std::max(0, d->rows() - 1);
    // The lower bound is min(fixedRows, last) so that std::clamp keeps low <= high: with 3 rows
    // and 1 fixed the range is 1 to 2; with 1 row and 1 fixed it is 0 to 0.
    if (d->scrollToTop(std::clamp(topRow, std::min(d->fixedRows, last), last)))
        fire(Scroll);
}

void FlexGrid::userClick()
{
    // A press and a release at the centre of the current cell; the release is skipped if the
    // press's handlers unloaded the form.
    const QPoint p = cellCentre(d->row, d->col);
    userPress(d->row, d->col, vbLeftButton, 0, float(p.x()), float(p.y()));
    if (alive())
        userRelease(d->row, d->col, vbLeftButton, 0, float(p.x()), float(p.y()));
}

void FlexGrid::userKey(int keyCode, int shift)
{
    if (!Enabled())
        return;
    UserAction act(Parent());
    int k = keyCode;
    // A KeyDown handler may set k to 0, which skips the move but not KeyUp.
    raiseKey(KeyDown, k, shift);
    if (!alive())
        return;
    if (k != 0) {
        navigate(k, shift);
        if (!alive())
            return;
    }
    // KeyUp gets a fresh copy of the original key, whatever KeyDown's handler did to k.
    int up = keyCode;
    raiseKey(KeyUp, up, shift);
}

void FlexGrid::userChar(int ch)
{
    if (!Enabled())
        return;
    UserAction act(Parent());
    // Only A to Z count as shifted; KeyPress changes nothing in the grid, since no cell is edited
    // in it.
    const int shift = (ch >= 'A' && ch <= 'Z') ? vbShiftMask : 0;
    int k = keyCodeOfChar(ch);
    raiseKey(KeyDown, k, shift);
    if (!alive())
        return;
    int key = ch;
    raiseKeyPress(key);
    if (!alive())
        return;
    int up = keyCodeOfChar(ch);
    raiseKey(KeyUp, up, shift);
}

void FlexGrid::navigate(int keyCode, int shift)
{
    // With no non-fixed row or column there is no cell to move to.
    if (d->rows() <= d->fixedRows || d->cols <= d->fixedCols)
        return;
    const bool extend = shift & vbShiftMask;
    const bool ctrl = shift & vbCtrlMask;
    // With Shift the move starts from the selection corner, not the current cell.
    int r = extend ? d->rowSel : d->row;
    int c = extend ? d->colSel : d->col;
    switch (keyCode) {
    case vbKeyUp: r = d->stepRow(r, -1); break;
    case vbKeyDown: r = d->stepRow(r, 1); break;
    case vbKeyLeft: c = d->stepCol(c, -1); break;
    case vbKeyRight: c = d->stepCol(c, 1); break;
    // A page is pageRows single steps, each through stepRow, so a short last page stops where
    // stepRow stops.
    case vbKeyPageUp: {
        const int page = d->pageRows();
        int target = r;
        for (int i = 0; i < page; ++i)
            target = d->stepRow(target, -1);
        r = target;
        break;
    }
    case vbKeyPageDown: {
        const int page = d->pageRows();
        int target = r;
        for (int i = 0; i < page; ++i)
            target = d->stepRow(target, 1);
        r = target;
        break;
    }
    case vbKeyHome:
        // Stepping forward from the column before the first non-fixed one gives the first column
        // stepRow/stepCol accept; End steps back from one past the last column.
        c = d->stepCol(d->fixedCols - 1, 1);
        if (ctrl)
            r = d->firstShownRow();
        break;
    case vbKeyEnd:
        c = d->stepCol(d->cols, -1);
        if (ctrl)
            r = d->lastShownRow();
        break;
    default:
        return;
    }
    // a target in the fixed area or past the end means there was nowhere to go
    if (r < d->fixedRows || r >= d->rows() || c < d->fixedCols || c >= d->cols)
        return;
    if (extend) {
        d->rowSel = r;
        d->colSel = c;
        d->repaint();
        if (d->ensureVisible(r, c))
            fire(Scroll);
        return;
    }
    // ensureVisible is then asked about d->row and d->col, the cell moveCurrent left current after
    // its handlers and clamping, not r and c.
    if (!moveCurrent(r, c))
        return;
    if (d->ensureVisible(d->row, d->col))
        fire(Scroll);
}

// -- the widget

QWidget* FlexGrid::createWidget(QWidget* parent)
{
    // The view gets d; defaultPx is zeroed before refit here and in syncWidget alike.
    auto* v = new View(d.get(), parent);
    d->view = v;
    d->defaultPx = 0;
    d->refit();
    return v;
}

void FlexGrid::applyDesign(const ControlSpec& design)
{
    // An empty caption leaves the format as it is.
    if (!design.caption.isEmpty())
        d->applyFormat(design.caption);
}

void FlexGrid::resetState()
{
    // a view thrown away with its form (perhaps deleted later) shows nothing more
    if (d->view && d->view != widget()) {
        d->view->detach();
        d->view = nullptr;
    }
    // The reset goes between beginResetModel and endResetModel so that any view drops its cached
    // indexes before the rows change under it.
    d->model->beginResetModel();
    d->reset();
    d->model->endResetModel();
    d->pushAll();
}

void FlexGrid::syncWidget()
{
    d->defaultPx = 0;
    d->refit();
}

} // namespace ui

