// The grid's view: a table view over the grid's model, whose headers paint the fixed
// rows and columns, and which hands the user's mouse to the control.
#pragma once

#include "core/ui/FlexGridState.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableView>

namespace ui {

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

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// ---- the view: shows the cells and hands the user's mouse to the control

class FlexGrid::View : public QTableView {
public:
    enum What { Press, Release, DoubleClick, Move };

    View(Impl* d, QWidget* parent);

    // The control is going away: the view shows nothing more of it.
    void detach();

    // Brings sizes and scroll ranges up to date now, also for a window never
    // shown (whose resize events Qt holds back until it is shown).
    void relayout();

    using QTableView::updateGeometries;

    void routeMouse(QMouseEvent* e, What what, QWidget* from);

    Impl* d_;

protected:
    void mousePressEvent(QMouseEvent* e) override { routeMouse(e, Press, viewport()); }
    void mouseReleaseEvent(QMouseEvent* e) override { routeMouse(e, Release, viewport()); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { routeMouse(e, DoubleClick, viewport()); }
    void mouseMoveEvent(QMouseEvent* e) override { routeMouse(e, Move, viewport()); }
    // Keys go to the form, which hands them to its active control.
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
    void keyReleaseEvent(QKeyEvent* e) override { e->ignore(); }
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    bool userScrolling_ = false;
};

} // namespace ui
