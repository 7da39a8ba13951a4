/*
 * Answers the view's questions about cells and headers by reading the shared grid state through
 * d_. Each model index is shifted past the fixed rows and columns, so model row 0 is grid row
 * fixedRows. Cell data gives text, alignment, selection or cell colours, and a current-cell flag
 * under UserRole that the delegate reads to draw its dotted frame. Header data joins the fixed
 * cells of one column or row into lines. Colours come from the view's palette, or the
 * application's when there is no view.
 */
#include "core/ui/FlexGridModel.h"

#include "core/ui/FlexGridView.h"

#include <QApplication>

namespace ui {

using namespace grid;

QVariant FlexGrid::Model::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Model coordinates leave out the fixed area: with fixedRows 1 and fixedCols 0, model (0,0)
    // reads lines[1].text[0].
    const int r = index.row() + d_.fixedRows;
    const int c = index.column() + d_.fixedCols;
    if (r >= d_.rows() || c >= d_.cols)
        return {};
    const QString& text = d_.lines[r].text[c];
    const bool current = r == d_.row && c == d_.col;
    // The current cell never takes the selection colours, even inside the selection, so only its
    // dotted frame marks it.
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

QVariant FlexGrid::Model::headerData(int section, Qt::Orientation o, int role) const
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

QPalette FlexGrid::Model::palette() const
{
    return d_.view ? d_.view->palette() : QApplication::palette();
}

} // namespace ui
