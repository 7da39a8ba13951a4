// The model the grid's view shows: the cells below and right of the fixed ones, and
// the fixed rows and columns as header texts.
#pragma once

#include "core/ui/FlexGridState.h"

#include <QAbstractTableModel>
#include <QPalette>

namespace ui {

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

    QVariant data(const QModelIndex& index, int role) const override;

    QVariant headerData(int section, Qt::Orientation o, int role) const override;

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

} // namespace ui
