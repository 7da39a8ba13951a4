/*
 * Builds the QTableView that shows the grid and translates between it and the shared state. The
 * fixed rows and columns are drawn by the Header subclass, whose sections each stack every fixed
 * cell of one column or row; body cells come from the model and Delegate. Mouse events from the
 * viewport and both headers pass through routeMouse, which turns the point into a grid cell and
 * twips and calls the control's handlers, and scroll-bar signals report user scrolling. The Impl
 * methods at the end push sizes, hidden flags and repaints to the view and read positions back,
 * calling relayout first; with no view they answer from the state alone or do nothing.
 */
#include "core/ui/FlexGridView.h"

#include "core/ui/FlexGridModel.h"
#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include <algorithm>

namespace ui {

using namespace grid;

namespace {

// The button that caused a press, release or double click, in the control's codes; any other
// button gives 0.
int buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

// For moves several buttons can be held, so this returns a mask of all of them.
int buttonsCode(Qt::MouseButtons b)
{
    int m = 0;
    if (b & Qt::LeftButton) m |= vbLeftButton;
    if (b & Qt::RightButton) m |= vbRightButton;
    if (b & Qt::MiddleButton) m |= vbMiddleButton;
    return m;
}

int shiftCode(Qt::KeyboardModifiers k)
{
    int m = 0;
    if (k & Qt::ShiftModifier) m |= vbShiftMask;
    if (k & Qt::ControlModifier) m |= vbCtrlMask;
    if (k & Qt::AltModifier) m |= vbAltMask;
    return m;
}

} // namespace

// A horizontal section stacks the fixedRows cells of one column, each rowPx(r) tall: with heights
// 20 and 16, the cells start at y and y+20. A zero-height cell is skipped but still advances by
// its height of 0.
void FlexGrid::Header::paintSection(QPainter* p, const QRect& rect, int logical) const
{
    if (!d_)
        return;
    if (orientation() == Qt::Horizontal) {
        const int c = logical + d_->fixedCols;
        int y = rect.y();
        for (int r = 0; r < d_->fixedRows; ++r) {
            const int h = d_->rowPx(r);
            if (h > 0)
                paintCell(p, QRect(rect.x(), y, rect.width(), h), r, c, logical);
            y += h;
        }
    } else {
        const int r = logical + d_->fixedRows;
        int x = rect.x();
        for (int c = 0; c < d_->fixedCols; ++c) {
            const int w = d_->colPx(c);
            if (w > 0)
                paintCell(p, QRect(x, rect.y(), w, rect.height()), r, c, logical);
            x += w;
        }
    }
}

// Cells of the fixed rows use fixedAlign, and fixed-column cells below them use colAlign. Without
// a colour of its own, the cell is drawn by the style as a header, clipped to its part of the
// section. With a colour, it is filled, given Mid lines on its right and bottom edges, and its
// text is inset 3 pixels.
void FlexGrid::Header::paintCell(QPainter* p, const QRect& cell, int r, int c, int logical) const
{
    if (r >= d_->rows() || c >= d_->cols)
        return;
    const QString& text = d_->lines[r].text[c];
    const int align = r < d_->fixedRows ? d_->fixedAlign[c] : d_->colAlign[c];
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = cell;
    opt.section = logical;
    opt.position = QStyleOptionHeader::Middle;
    opt.text = text;
    opt.textAlignment = qtAlignment(align, text);
    const Color back = d_->cellBack(r, c);
    if (back == kNoColor) {
        p->save();
        p->setClipRect(cell);
        style()->drawControl(QStyle::CE_Header, &opt, p, this);
        p->restore();
        return;
    }
    p->save();
    p->fillRect(cell, toQColor(back));
    p->setPen(palette().color(QPalette::Mid));
    p->drawLine(cell.topRight(), cell.bottomRight());
    p->drawLine(cell.bottomLeft(), cell.bottomRight());
    p->setPen(palette().color(QPalette::ButtonText));
    p->drawText(cell.adjusted(3, 0, -3, 0), int(opt.textAlignment), text);
    p->restore();
}

// Header clicks go through the same path as viewport clicks, with the header's viewport as the
// origin, so routeMouse maps them into view coordinates.
void FlexGrid::Header::mousePressEvent(QMouseEvent* e)
{
    static_cast<View*>(parentWidget())->routeMouse(e, View::Press, viewport());
}
void FlexGrid::Header::mouseReleaseEvent(QMouseEvent* e)
{
    static_cast<View*>(parentWidget())->routeMouse(e, View::Release, viewport());
}
void FlexGrid::Header::mouseDoubleClickEvent(QMouseEvent* e)
{
    static_cast<View*>(parentWidget())->routeMouse(e, View::DoubleClick, viewport());
}
void FlexGrid::Header::mouseMoveEvent(QMouseEvent* e)
{
    static_cast<View*>(parentWidget())->routeMouse(e, View::Move, viewport());
}

// Focus and selected states are cleared, so Qt draws no selection of its own; selection colours
// come from the model's Background and Foreground roles. The cell whose UserRole is true gets a
// dotted frame inset 1 pixel.
void FlexGrid::Delegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem o(option);
    o.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
    QStyledItemDelegate::paint(p, o, index);
    if (index.data(Qt::UserRole).toBool()) {
        p->save();
        p->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
        p->drawRect(option.rect.adjusted(1, 1, -2, -2));
        p->restore();
    }
}

// Qt's selection, editing, drag and auto-scroll are all turned off. Per-item scrolling makes the
// vertical bar's value a count of rows, which scrollToTop relies on.
FlexGrid::View::View(Impl* d, QWidget* parent) : QTableView(parent), d_(d)
{
    setModel(d->model.get());
    setHorizontalHeader(new Header(Qt::Horizontal, d, this));
    setVerticalHeader(new Header(Qt::Vertical, d, this));
    setItemDelegate(new Delegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setDragEnabled(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setMouseTracking(true);

    // Scroll belongs to the user's scrolling: a scroll-bar action that will
    // move the bar marks the next value change as the user's.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        // actionTriggered comes before the value moves; a valueChanged will follow only when the
        // slider position differs from the value, so the flag is set for it.
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar](int) {
            if (bar->sliderPosition() != bar->value())
                userScrolling_ = true;
        });
        connect(bar, &QAbstractSlider::valueChanged, this, [this](int) {
            // exchange clears the flag on every change, so value changes made in code report
            // nothing. Nothing is reported while the parent form is not yet loaded.
            if (!std::exchange(userScrolling_, false) || !d_)
                return;
            FlexGrid& g = d_->g;
            if (g.Parent() && !g.Parent()->loaded())
                return;
            detail::QtEventScope scope;
            try {
                g.scrolledByUser();
            } catch (...) {
                // nothing crosses Qt's event loop; the dispatcher showed errors
            }
        });
    }
}

// Clears the state pointer in the view and both headers and drops the model, so later paints and
// events find no state and return early.
void FlexGrid::View::detach()
{
    d_ = nullptr;
    static_cast<Header*>(horizontalHeader())->d_ = nullptr;
    static_cast<Header*>(verticalHeader())->d_ = nullptr;
    setModel(nullptr);
}

// Delivers a pending resize and runs any delayed layout, so geometry read right after a change is
// current; cellRectPx, topRowNow and the scroll methods call it first.
void FlexGrid::View::relayout()
{
    ensurePolished();
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent ev(size(), QSize());
        QCoreApplication::sendEvent(this, &ev);
    }
    executeDelayedItemsLayout();
    updateGeometries();
}

// The event is accepted even when ignored, so it does not spread to parent widgets. A point
// outside every cell gives row and column -1. x and y are twips from the view widget's top left.
void FlexGrid::View::routeMouse(QMouseEvent* e, What what, QWidget* from)
{
    e->accept();
    if (!d_)
        return;
    FlexGrid& g = d_->g;
    if (g.Parent() && !g.Parent()->loaded())
        return;
    const QPoint p = from->mapTo(this, e->position().toPoint());
    const auto [r, c] = d_->cellAtPx(p);
    const float x = float(toTwips(p.x()));
    const float y = float(toTwips(p.y()));
    const int shift = shiftCode(e->modifiers());
    // a handler may unload the form: the widgets then go once this event is over
    detail::QtEventScope scope;
    try {
        switch (what) {
        case Press: g.userPress(r, c, buttonCode(e->button()), shift, x, y); break;
        case Release: g.userRelease(r, c, buttonCode(e->button()), shift, x, y); break;
        case DoubleClick: g.userDblClick(r, c, buttonCode(e->button()), shift, x, y); break;
        case Move: g.userMove(r, c, buttonsCode(e->buttons()), shift, x, y); break;
        }
    } catch (...) {
        // nothing crosses Qt's event loop; the dispatcher showed errors
    }
}

// right and bottom are where the columns and rows end in the viewport, after scrolling. The strip
// below the rows is cut at right, so the area to the right is not filled twice.
void FlexGrid::View::paintEvent(QPaintEvent* e)
{
    if (d_) {
        // the area outside the cells takes BackColorBkg
        QPainter p(viewport());
        const QRect vp = viewport()->rect();
        const int right = horizontalHeader()->length() - horizontalHeader()->offset();
        const int bottom = verticalHeader()->length() - verticalHeader()->offset();
        const QColor bk = toQColor(d_->bkg);
        if (right < vp.width())
            p.fillRect(QRect(right, 0, vp.width() - right, vp.height()), bk);
        if (bottom < vp.height())
            p.fillRect(QRect(0, bottom, std::min(right, vp.width()), vp.height() - bottom), bk);
    }
    QTableView::paintEvent(e);
}

// A new font changes the default row height and every text width, so the cached height is cleared
// and the columns refit.
void FlexGrid::View::changeEvent(QEvent* e)
{
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange && d_)
        d_->fontChanged();
}

// ---- the state's side towards the view

void FlexGrid::Impl::cellChanged(int r, int c)
{
    // Body cells report one changed index. Fixed cells live only in the headers, so their header
    // viewports are repainted instead.
    if (r >= fixedRows && c >= fixedCols) {
        const QModelIndex i = model->index(r - fixedRows, c - fixedCols);
        emit model->dataChanged(i, i, {Qt::DisplayRole});
    } else if (view) {
        view->horizontalHeader()->viewport()->update();
        view->verticalHeader()->viewport()->update();
    }
}

void FlexGrid::Impl::everythingChanged()
{
    // One dataChanged covers the whole body. An empty model has no valid index, so the signal is
    // skipped then.
    const int mr = model->rowCount(), mc = model->columnCount();
    if (mr > 0 && mc > 0)
        emit model->dataChanged(model->index(0, 0), model->index(mr - 1, mc - 1));
    if (view) {
        view->horizontalHeader()->viewport()->update();
        view->verticalHeader()->viewport()->update();
    }
}

void FlexGrid::Impl::repaint()
{
    if (view)
        view->viewport()->update();
}

// Minimum section size is set to 0 so columns and rows can be narrower than Qt's minimum. Rows
// with the default height follow the default section size and are not pushed one by one. A header
// is hidden when there are no fixed rows, or no fixed columns, for it to show.
void FlexGrid::Impl::pushAll()
{
    if (!view)
        return;
    QHeaderView* hh = view->horizontalHeader();
    QHeaderView* vh = view->verticalHeader();
    hh->setMinimumSectionSize(0);
    vh->setMinimumSectionSize(0);
    hh->setDefaultSectionSize(toPixels(kDefaultColWidth));
    vh->setDefaultSectionSize(defaultHeightPx());
    for (int c = 0; c < cols; ++c)
        pushColumn(c);
    for (int r = fixedRows; r < rows(); ++r)
        if (lines[r].height >= 0)
            pushRow(r);
    hh->setVisible(fixedRows > 0);
    vh->setVisible(fixedCols > 0);
    view->setUpdatesEnabled(redraw);
    view->updateGeometries();
    view->viewport()->update();
    hh->viewport()->update();
    vh->viewport()->update();
}

// A fixed column has no model section and is drawn inside the vertical header, so geometries are
// recomputed and that header repainted. A body column of width 0 is hidden; otherwise it gets
// colPx.
void FlexGrid::Impl::pushColumn(int c)
{
    if (!view)
        return;
    if (c < fixedCols) {
        view->updateGeometries();
        view->verticalHeader()->viewport()->update();
        return;
    }
    const int mc = c - fixedCols;
    if (widthTw(c) == 0) {
        view->setColumnHidden(mc, true);
    } else {
        view->setColumnHidden(mc, false);
        view->setColumnWidth(mc, colPx(c));
    }
}

// The same as pushColumn, for rows: a fixed row repaints the horizontal header, and a zero-height
// body row is hidden.
void FlexGrid::Impl::pushRow(int r)
{
    if (!view)
        return;
    if (r < fixedRows) {
        view->updateGeometries();
        view->horizontalHeader()->viewport()->update();
        return;
    }
    const int mr = r - fixedRows;
    if (heightTw(r) == 0) {
        view->setRowHidden(mr, true);
    } else {
        view->setRowHidden(mr, false);
        view->setRowHeight(mr, rowPx(r));
    }
}

void FlexGrid::Impl::fontChanged()
{
    defaultPx = 0;
    refit();
}

// Returns pixels from the view widget's top left. With no view, cells are summed from the origin.
// A fixed cell starts at its header's position plus the sizes before it. A hidden body column gets
// width 0 at the place it would start: with columns 0 and 2 at 50 pixels, hidden column 1 lies at
// vg.x()+50.
QRect FlexGrid::Impl::cellRectPx(int r, int c) const
{
    if (!view) {
        // no view: the cells as they would lie unscrolled from the top left
        int x = 0, y = 0;
        for (int i = 0; i < c; ++i)
            x += colPx(i);
        for (int i = 0; i < r; ++i)
            y += rowPx(i);
        return QRect(x, y, colPx(c), rowPx(r));
    }
    view->relayout();
    const QRect vg = view->viewport()->geometry();
    int x = 0, w = 0, y = 0, h = 0;
    if (c < fixedCols) {
        x = view->verticalHeader()->geometry().x();
        for (int i = 0; i < c; ++i)
            x += colPx(i);
        w = colPx(c);
    } else {
        const int mc = c - fixedCols;
        QHeaderView* hh = view->horizontalHeader();
        if (view->isColumnHidden(mc)) {
            int pos = 0;
            for (int i = 0; i < mc; ++i)
                if (!view->isColumnHidden(i))
                    pos += view->columnWidth(i);
            x = vg.x() + pos - hh->offset();
        } else {
            x = vg.x() + view->columnViewportPosition(mc);
            w = view->columnWidth(mc);
        }
    }
    if (r < fixedRows) {
        y = view->horizontalHeader()->geometry().y();
        for (int i = 0; i < r; ++i)
            y += rowPx(i);
        h = rowPx(r);
    } else {
        const int mr = r - fixedRows;
        QHeaderView* vh = view->verticalHeader();
        if (view->isRowHidden(mr)) {
            int pos = 0;
            for (int i = 0; i < mr; ++i)
                if (!view->isRowHidden(i))
                    pos += view->rowHeight(i);
            y = vg.y() + pos - vh->offset();
        } else {
            y = vg.y() + view->rowViewportPosition(mr);
            h = view->rowHeight(mr);
        }
    }
    // the inside of the cell: its grid line is drawn on the right and bottom edges
    if (view->showGrid()) {
        w = std::max(0, w - 1);
        h = std::max(0, h - 1);
    }
    return QRect(x, y, w, h);
}

// p is in view coordinates. A row inside the header band is found by adding rowPx until passing
// p.y(); elsewhere rowAt measures from the viewport top. Columns are found the same way, and a
// miss on either axis gives (-1, -1).
std::pair<int, int> FlexGrid::Impl::cellAtPx(QPoint p) const
{
    if (!view)
        return {-1, -1};
    const QRect vg = view->viewport()->geometry();
    int r = -1, c = -1;
    QHeaderView* hh = view->horizontalHeader();
    QHeaderView* vh = view->verticalHeader();
    if (fixedRows > 0 && !hh->isHidden() && p.y() >= hh->geometry().top()
        && p.y() <= hh->geometry().bottom()) {
        int y = hh->geometry().top();
        for (int i = 0; i < fixedRows; ++i) {
            y += rowPx(i);
            if (p.y() < y) {
                r = i;
                break;
            }
        }
    } else if (p.y() >= vg.top() && p.y() <= vg.bottom()) {
        const int mr = view->rowAt(p.y() - vg.top());
        if (mr >= 0)
            r = mr + fixedRows;
    }
    if (fixedCols > 0 && !vh->isHidden() && p.x() >= vh->geometry().left()
        && p.x() <= vh->geometry().right()) {
        int x = vh->geometry().left();
        for (int i = 0; i < fixedCols; ++i) {
            x += colPx(i);
            if (p.x() < x) {
                c = i;
                break;
            }
        }
    } else if (p.x() >= vg.left() && p.x() <= vg.right()) {
        const int mc = view->columnAt(p.x() - vg.left());
        if (mc >= 0)
            c = mc + fixedCols;
    }
    if (r < 0 || c < 0)
        return {-1, -1};
    return {r, c};
}

// The row at the top of the viewport. When none is there, as in an empty body, it gives fixedRows,
// limited to the last row.
int FlexGrid::Impl::topRowNow() const
{
    if (!view)
        return topRow;
    view->relayout();
    const int mr = view->rowAt(0);
    if (mr >= 0)
        return mr + fixedRows;
    return std::min(fixedRows, std::max(0, rows() - 1));
}

// With no view, the stored topRow stands in as the vertical position, so callers comparing
// positions still see changes.
QPoint FlexGrid::Impl::scrollPos() const
{
    if (!view)
        return QPoint(0, topRow);
    return QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
}

// With per-item scrolling, the value is the number of shown rows above r: with fixedRows 1, r 5
// and row 3 at zero height, rows 1, 2 and 4 give 3. Returns whether the position actually moved.
bool FlexGrid::Impl::scrollToTop(int r)
{
    if (!view) {
        const bool moved = r != topRow;
        topRow = r;
        return moved;
    }
    view->relayout();
    const QPoint before = scrollPos();
    // per-item scrolling counts the rows shown above the first one in view
    int value = 0;
    for (int i = fixedRows; i < r; ++i)
        if (heightTw(i) != 0)
            ++value;
    view->verticalScrollBar()->setValue(value);
    return scrollPos() != before;
}

// Fixed, out-of-range or hidden cells return false without scrolling; otherwise the result says
// whether scrollTo moved the view.
bool FlexGrid::Impl::ensureVisible(int r, int c)
{
    if (!view || r < fixedRows || c < fixedCols || r >= rows() || c >= cols)
        return false;
    const int mr = r - fixedRows, mc = c - fixedCols;
    view->relayout();
    if (view->isRowHidden(mr) || view->isColumnHidden(mc))
        return false;
    const QPoint before = scrollPos();
    view->scrollTo(model->index(mr, mc), QAbstractItemView::EnsureVisible);
    return scrollPos() != before;
}

// Viewport height divided by the default row height, at least 1, so a 200-pixel viewport with
// 20-pixel rows gives 10. Rows with their own heights are not counted.
int FlexGrid::Impl::pageRows() const
{
    if (!view)
        return 1;
    view->relayout();
    return std::max(1, view->viewport()->height() / std::max(1, defaultHeightPx()));
}

} // namespace ui
