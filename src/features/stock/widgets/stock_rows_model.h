#pragma once

#include <QAbstractListModel>
#include <QList>

// The records a stock list paints, one row each. The view lays its cards out again on every
// change and keeps its scroll where it was while that stays in range, so a page added at the end
// leaves the user where they were.
template <class T>
class StockRowsModel final : public QAbstractListModel {
public:
    explicit StockRowsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setRows(QList<T> rows) {
        beginResetModel();
        _rows = std::move(rows);
        endResetModel();
    }
    const T& row(int index) const { return _rows.at(index); }
    const QList<T>& rows() const { return _rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(_rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        Q_UNUSED(index)
        Q_UNUSED(role)
        return {};
    }

private:
    QList<T> _rows;
};
