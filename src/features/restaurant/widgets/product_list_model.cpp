/*
 * Keeps the listed products and shows a filtered part of them through a list of positions, so
 * filtering copies no record. New products and new filters both rebuild those positions inside a
 * model reset, which tells the views to read the rows anew. A row number is good only until the
 * next reset.
 */
#include "features/restaurant/widgets/product_list_model.h"

#include <algorithm>

#include "features/restaurant/helpers/product_category_label.h"

ProductListModel::ProductListModel(QObject* parent) : QAbstractListModel(parent) {}

ProductListModel::~ProductListModel() = default;

void ProductListModel::setProducts(const QList<Product>& products,
                                   const std::optional<QList<CategoryDirectoryEntry>>& categories,
                                   const std::optional<QList<CategoryDirectoryEntry>>& flat) {
    beginResetModel();
    _products.clear();
    _labels.clear();
    _products.reserve(products.size());
    _labels.reserve(products.size());
    // Products and labels are appended together, so one position serves both lists; skipping must
    // come before either append.
    for (const Product& p : products) {
        if (!isListed(p)) continue;
        _products.append(p);
        _labels.append(rotuloCategoria(p, categories, flat));
    }
    refilter();
    endResetModel();
}

void ProductListModel::setFilter(ProductFilter filter) {
    // An equal filter causes no reset, which would cost the view its selection and a new layout.
    if (filter == _filter) return;
    beginResetModel();
    _filter = std::move(filter);
    refilter();
    endResetModel();
}

void ProductListModel::refilter() {
    _shown.clear();
    const ProductFilterMatch match(_filter);
    for (int i = 0; i < int(_products.size()); ++i)
        if (match.keeps(_products.at(i))) _shown.append(i);
}

int ProductListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_shown.size());
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return product(index.row()).name.value_or(QString());
    return {};
}

const Product& ProductListModel::product(int row) const {
    // The row goes through the positions: if products 0 and 2 are kept, row 1 is product 2. The
    // reference lasts until the products are next set.
    return _products.at(_shown.at(row));
}

const std::optional<QString>& ProductListModel::categoryLabel(int row) const {
    return _labels.at(_shown.at(row));
}

QStringList ProductListModel::names() const {
    QStringList out;
    out.reserve(_shown.size());
    for (int i : _shown) out.append(_products.at(i).name.value_or(QString()));
    return out;
}
