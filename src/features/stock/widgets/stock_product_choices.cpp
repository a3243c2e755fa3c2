/*
 * Presents products as list rows shifted by one: row 0 is the entry without a value, and row n
 * stands for index n - 1 of two parallel lists, ids and names. setProducts replaces both lists
 * inside one model reset, while rowOf and productAt translate between rows and ids.
 */
#include "features/stock/widgets/stock_product_choices.h"

StockProductChoices::StockProductChoices(QString noChoice, QObject* parent)
    : QAbstractListModel(parent), _noChoice(std::move(noChoice)) {}

StockProductChoices::~StockProductChoices() = default;

bool StockProductChoices::setProducts(const QList<StockItem>& products) {
    bool same = products.size() == _ids.size();
    // Compared by position, so the same products in another order count as a change; the size test
    // before it keeps at(i) in range.
    for (qsizetype i = 0; same && i < products.size(); ++i)
        same = products.at(i).itemId == _ids.at(i) && products.at(i).name == _names.at(i);
    if (same) return false;
    beginResetModel();
    _ids.clear();
    _names.clear();
    _ids.reserve(products.size());
    _names.reserve(products.size());
    for (const StockItem& item : products) {
        _ids.append(item.itemId);
        _names.append(item.name);
    }
    endResetModel();
    return true;
}

int StockProductChoices::rowOf(std::optional<qint64> productId) const {
    if (!productId) return 0;
    const qsizetype at = _ids.indexOf(*productId);
    // An id at index 2 gives row 3; indexOf answers -1 for an unknown id.
    return at < 0 ? 0 : int(at) + 1;
}

std::optional<qint64> StockProductChoices::productAt(int row) const {
    if (row < 1 || row > _ids.size()) return std::nullopt;
    return _ids.at(row - 1);
}

int StockProductChoices::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_ids.size()) + 1;
}

QVariant StockProductChoices::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() > _ids.size()) return {};
    const int row = index.row();
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return row == 0 ? _noChoice : _names.at(row - 1);
    if (role == productIdRole && row > 0) return _ids.at(row - 1);
    return {};
}
