#include "core/ui/FlexGrid.h"

#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace ui {

namespace {

constexpr Color kNoColor = 0xFFFFFFFFu; // a cell without a colour of its own
constexpr int kDefaultColWidth = 960;   // twips
constexpr int kTitleMargin = 8;         // pixels a fitted title column adds to its text
constexpr int kRowPadding = 4;          // pixels a default row adds to the font height

[[noreturn]] void subscriptOutOfRange()
{
    throw UiError(381, QStringLiteral("Subscript out of range"));
}
[[noreturn]] void invalidRow()
{
    throw UiError(30009, QStringLiteral("Invalid Row value"));
}
[[noreturn]] void invalidCol()
{
    throw UiError(30010, QStringLiteral("Invalid Col value"));
}

int buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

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

bool looksNumeric(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

Qt::Alignment qtAlignment(int a, const QString& text)
{
    if (a < gridAlignLeftTop || a > gridAlignRightBottom)
        return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[a / 3] | v[a % 3];
}

int markAlignment(QChar mark)
{
    switch (mark.unicode()) {
    case '<': return gridAlignLeftCenter;
    case '^': return gridAlignCenterCenter;
    case '>': return gridAlignRightCenter;
    default: return -1;
    }
}

} // namespace

// ---- the state --------------------------------------------------------------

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

    int widthTw(int c) const { return colWidth[c] < 0 ? kDefaultColWidth : colWidth[c]; }
    int defaultHeightPx() const;
    int heightTw(int r) const
    {
        return lines[r].height < 0 ? toTwips(defaultHeightPx()) : lines[r].height;
    }
    int colPx(int c) const { return toPixels(widthTw(c)); }
    int rowPx(int r) const { return toPixels(heightTw(r)); }
    int fixedRowsPx() const;
    int fixedColsPx() const;
    bool inSelection(int r, int c) const;
    Color cellBack(int r, int c) const
    {
        const auto& b = lines[r].back;
        return size_t(c) < b.size() ? b[c] : kNoColor;
    }

    // changes of shape, each announced to the view as inserts or removals
    void setRows(int n);
    void setCols(int n);
    void setFixedRows(int n);
    void setFixedCols(int n);
    void insertLine(int index, Line line);
    void removeLine(int index);
    void applyFormat(const QString& fmt);
    void clampCursor();
    int stepRow(int from, int dir) const;
    int stepCol(int from, int dir) const;
    int firstShownRow() const { return stepRow(fixedRows - 1, 1); }
    int lastShownRow() const { return stepRow(rows(), -1); }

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

// ---- the model the view shows: the rows and columns below and right of the fixed ones

class FlexGrid::Model : public QAbstractTableModel {
public:
    explicit Model(Impl& d) : d_(d) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : d_.rows() - d_.fixedRows;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : d_.cols - d_.fixedCols;
    }
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int r = index.row() + d_.fixedRows;
        const int c = index.column() + d_.fixedCols;
        if (r >= d_.rows() || c >= d_.cols)
            return {};
        const QString& text = d_.lines[r].text[c];
        const bool current = r == d_.row && c == d_.col;
        const bool selected = !current && d_.inSelection(r, c);
        switch (role) {
        case Qt::DisplayRole:
            return text;
        case Qt::TextAlignmentRole:
            return int(qtAlignment(d_.colAlign[c], text));
        case Qt::BackgroundRole: {
            if (selected)
                return palette().brush(QPalette::Highlight);
            const Color b = d_.cellBack(r, c);
            if (b != kNoColor)
                return QBrush(toQColor(b));
            return {};
        }
        case Qt::ForegroundRole:
            if (selected)
                return palette().brush(QPalette::HighlightedText);
            return {};
        case Qt::UserRole:
            return current;
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        QStringList parts;
        if (o == Qt::Horizontal) {
            const int c = section + d_.fixedCols;
            for (int r = 0; r < d_.fixedRows && c < d_.cols; ++r)
                parts << d_.lines[r].text[c];
        } else {
            const int r = section + d_.fixedRows;
            for (int c = 0; c < d_.fixedCols && r < d_.rows(); ++c)
                parts << d_.lines[r].text[c];
        }
        return parts.join(QLatin1Char('\n'));
    }

    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveColumns;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;

private:
    QPalette palette() const;
    Impl& d_;
};

// ---- the fixed rows (horizontal header) and fixed columns (vertical header)

class FlexGrid::Header : public QHeaderView {
public:
    Header(Qt::Orientation o, Impl* d, QWidget* parent) : QHeaderView(o, parent), d_(d)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setSectionsMovable(false);
        setMinimumSectionSize(0);
        setSectionResizeMode(QHeaderView::Fixed);
        setContextMenuPolicy(Qt::PreventContextMenu);
        viewport()->setMouseTracking(true);
    }

    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        if (d_) {
            if (orientation() == Qt::Horizontal)
                s.setHeight(d_->fixedRowsPx());
            else
                s.setWidth(d_->fixedColsPx());
        }
        return s;
    }

    Impl* d_;

protected:
    void paintSection(QPainter* p, const QRect& rect, int logical) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void paintCell(QPainter* p, const QRect& cell, int r, int c, int logical) const;
};

// ---- cell painting: the current cell gets a dotted frame wherever the focus is

class FlexGrid::Delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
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
};

// ---- the view: shows the cells and hands the user's mouse to the control

class FlexGrid::View : public QTableView {
public:
    enum What { Press, Release, DoubleClick, Move };

    View(Impl* d, QWidget* parent) : QTableView(parent), d_(d)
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
            connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar](int) {
                if (bar->sliderPosition() != bar->value())
                    userScrolling_ = true;
            });
            connect(bar, &QAbstractSlider::valueChanged, this, [this](int) {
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

    // The control is going away: the view shows nothing more of it.
    void detach()
    {
        d_ = nullptr;
        static_cast<Header*>(horizontalHeader())->d_ = nullptr;
        static_cast<Header*>(verticalHeader())->d_ = nullptr;
        setModel(nullptr);
    }

    // Brings sizes and scroll ranges up to date now, also for a window never
    // shown (whose resize events Qt holds back until it is shown).
    void relayout()
    {
        ensurePolished();
        if (testAttribute(Qt::WA_PendingResizeEvent)) {
            QResizeEvent ev(size(), QSize());
            QCoreApplication::sendEvent(this, &ev);
        }
        executeDelayedItemsLayout();
        updateGeometries();
    }

    using QTableView::updateGeometries;

    void routeMouse(QMouseEvent* e, What what, QWidget* from)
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

    Impl* d_;

protected:
    void mousePressEvent(QMouseEvent* e) override { routeMouse(e, Press, viewport()); }
    void mouseReleaseEvent(QMouseEvent* e) override { routeMouse(e, Release, viewport()); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { routeMouse(e, DoubleClick, viewport()); }
    void mouseMoveEvent(QMouseEvent* e) override { routeMouse(e, Move, viewport()); }
    // Keys go to the form, which hands them to its active control.
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
    void keyReleaseEvent(QKeyEvent* e) override { e->ignore(); }

    void paintEvent(QPaintEvent* e) override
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

    void changeEvent(QEvent* e) override
    {
        QTableView::changeEvent(e);
        if (e->type() == QEvent::FontChange && d_)
            d_->fontChanged();
    }

private:
    bool userScrolling_ = false;
};

QPalette FlexGrid::Model::palette() const
{
    return d_.view ? d_.view->palette() : QApplication::palette();
}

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

// ---- Impl ------------------------------------------------------------------

FlexGrid::Impl::Impl(FlexGrid& grid) : g(grid)
{
    model = std::make_unique<Model>(*this);
    reset();
}

FlexGrid::Impl::Line FlexGrid::Impl::blankLine() const
{
    Line l;
    l.text.resize(size_t(cols));
    return l;
}

void FlexGrid::Impl::reset()
{
    cols = 2;
    fixedRows = 1;
    fixedCols = 0;
    lines.assign(2, blankLine());
    colWidth.assign(2, -1);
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

bool FlexGrid::Impl::inSelection(int r, int c) const
{
    return r >= std::min(row, rowSel) && r <= std::max(row, rowSel) && c >= std::min(col, colSel)
        && c <= std::max(col, colSel);
}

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
    clampCursor();
}

void FlexGrid::Impl::setCols(int n)
{
    if (n < 0 || n < fixedCols)
        invalidCol();
    const int old = cols;
    if (n == old)
        return;
    const auto resizeAll = [&] {
        for (Line& l : lines) {
            l.text.resize(size_t(n));
            if (!l.back.empty())
                l.back.resize(size_t(n), kNoColor);
        }
        colWidth.resize(size_t(n), -1);
        colAlign.resize(size_t(n), gridAlignGeneral);
        fixedAlign.resize(size_t(n), gridAlignCenterCenter);
        cols = n;
    };
    if (n > old) {
        model->beginInsertColumns({}, old - fixedCols, n - 1 - fixedCols);
        resizeAll();
        model->endInsertColumns();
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

void FlexGrid::Impl::setFixedRows(int n)
{
    if (n < 0 || n > rows())
        invalidRow();
    if (n == fixedRows)
        return;
    model->beginResetModel();
    fixedRows = n;
    model->endResetModel();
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

void FlexGrid::Impl::insertLine(int index, Line line)
{
    if (index < fixedRows) {
        // a row into the fixed area pushes a fixed row down among the others
        model->beginResetModel();
        lines.insert(lines.begin() + index, std::move(line));
        model->endResetModel();
        pushAll();
        return;
    }
    model->beginInsertRows({}, index - fixedRows, index - fixedRows);
    lines.insert(lines.begin() + index, std::move(line));
    model->endInsertRows();
    if (lines[size_t(index)].height >= 0)
        pushRow(index);
}

void FlexGrid::Impl::removeLine(int index)
{
    model->beginRemoveRows({}, index - fixedRows, index - fixedRows);
    lines.erase(lines.begin() + index);
    model->endRemoveRows();
    clampCursor();
    repaint();
}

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
    everythingChanged();
    pushAll();
}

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

int FlexGrid::Impl::stepRow(int from, int dir) const
{
    for (int r = from + dir; r >= fixedRows && r < rows(); r += dir)
        if (heightTw(r) != 0)
            return r;
    return from;
}

int FlexGrid::Impl::stepCol(int from, int dir) const
{
    for (int c = from + dir; c >= fixedCols && c < cols; c += dir)
        if (widthTw(c) != 0)
            return c;
    return from;
}

void FlexGrid::Impl::cellChanged(int r, int c)
{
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
    pushAll();
}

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

QPoint FlexGrid::Impl::scrollPos() const
{
    if (!view)
        return QPoint(0, topRow);
    return QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
}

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

int FlexGrid::Impl::pageRows() const
{
    if (!view)
        return 1;
    view->relayout();
    return std::max(1, view->viewport()->height() / std::max(1, defaultHeightPx()));
}

// ---- FlexGrid ----------------------------------------------------------------

FlexGrid::FlexGrid() : d(std::make_unique<Impl>(*this)) {}

FlexGrid::~FlexGrid()
{
    if (d->view)
        d->view->detach();
}

void FlexGrid::load() const
{
    if (Parent())
        ensureLoaded();
}

bool FlexGrid::alive() const
{
    const FormBase* f = Parent();
    return !f || f->loaded();
}

void FlexGrid::fire(const Event& e)
{
    if (e)
        raise(e);
}

void FlexGrid::fireMouse(const MouseEvent& e, int button, int shift, float x, float y)
{
    if (!e)
        return;
    MouseEvent h = e; // a handler may rebind its own event
    dispatch(Parent(), [&] { h(button, shift, x, y); });
}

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
    return d->lines[row].text[col];
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    load();
    d->checkCell(row, col);
    d->lines[row].text[col] = text;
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
    const int n = d->rows();
    if (index == -1)
        index = n;
    if (index < 0 || index > n)
        subscriptOutOfRange();
    Impl::Line line = d->blankLine();
    int c = 0;
    for (const QStringView field : QStringView(tabText).tokenize(u'\t')) {
        if (c >= d->cols)
            break;
        line.text[size_t(c++)] = field.toString();
    }
    d->insertLine(index, std::move(line));
}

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
    if (row < 0 || col < 0)
        return QPoint(-1, -1);
    d->checkCell(row, col);
    const QRect r = d->cellRectPx(row, col);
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
    UserAction act(Parent());
    FormBase* f = Parent();
    if (f && f->ActiveControl() != this && focusable()) {
        f->setActiveControl(this);
        if (!alive())
            return;
    }
    d->afterDblClick = false;
    const bool onCell = row >= d->fixedRows && col >= d->fixedCols && row < d->rows() && col < d->cols;
    if (onCell) {
        if (button == vbLeftButton && (shift & vbShiftMask)) {
            d->rowSel = row;
            d->colSel = col;
            d->repaint();
        } else {
            if (!moveCurrent(row, col))
                return;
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
    if (onCell && (row != d->row || col != d->col) && !moveCurrent(row, col))
        return;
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
    if (d->scrollToTop(std::clamp(topRow, std::min(d->fixedRows, last), last)))
        fire(Scroll);
}

void FlexGrid::userClick()
{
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
    raiseKey(KeyDown, k, shift);
    if (!alive())
        return;
    if (k != 0) {
        navigate(k, shift);
        if (!alive())
            return;
    }
    int up = keyCode;
    raiseKey(KeyUp, up, shift);
}

void FlexGrid::userChar(int ch)
{
    if (!Enabled())
        return;
    UserAction act(Parent());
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
    if (d->rows() <= d->fixedRows || d->cols <= d->fixedCols)
        return;
    const bool extend = shift & vbShiftMask;
    const bool ctrl = shift & vbCtrlMask;
    int r = extend ? d->rowSel : d->row;
    int c = extend ? d->colSel : d->col;
    switch (keyCode) {
    case vbKeyUp: r = d->stepRow(r, -1); break;
    case vbKeyDown: r = d->stepRow(r, 1); break;
    case vbKeyLeft: c = d->stepCol(c, -1); break;
    case vbKeyRight: c = d->stepCol(c, 1); break;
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
    if (!moveCurrent(r, c))
        return;
    if (d->ensureVisible(d->row, d->col))
        fire(Scroll);
}

// -- the widget

QWidget* FlexGrid::createWidget(QWidget* parent)
{
    auto* v = new View(d.get(), parent);
    d->view = v;
    d->defaultPx = 0;
    d->pushAll();
    return v;
}

void FlexGrid::applyDesign(const ControlSpec& design)
{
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
    d->model->beginResetModel();
    d->reset();
    d->model->endResetModel();
    d->pushAll();
}

void FlexGrid::syncWidget()
{
    d->defaultPx = 0;
    d->pushAll();
}

} // namespace ui
