/*
 * Serves a filtered view of a product list without copying the products left in: _shown holds
 * positions in _products, and a row number goes through it to reach its product. New products or a
 * new filter rebuild it inside a model reset. Marks are not stored here but read from the choice
 * at each request, so the choice must outlive the model.
 */
#include "features/catalogo_online/widgets/catalogue_product_model.h"

CatalogueProductModel::CatalogueProductModel(const CatalogueProductChoice& choice, QObject* parent)
    : QAbstractListModel(parent), _choice(choice) {}

CatalogueProductModel::~CatalogueProductModel() = default;

void CatalogueProductModel::setProducts(const QList<Product>& products) {
    beginResetModel();
    _products = products;
    _shown = CatalogueProductChoice::visible(_products, _filter);
    endResetModel();
}

// An equal filter returns before the reset, which would make attached views drop their selection
// and current row for nothing.
void CatalogueProductModel::setFilter(const ProductFilter& filter) {
    if (filter == _filter) return;
    beginResetModel();
    _filter = filter;
    _shown = CatalogueProductChoice::visible(_products, _filter);
    endResetModel();
}

// Call it after the choice has changed, since the repaint reads the mark anew. The row counts the
// shown rows, not the whole list.
void CatalogueProductModel::markChanged(int row) {
    if (row < 0 || row >= rowCount()) return;
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, {Qt::CheckStateRole});
}

int CatalogueProductModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_shown.size());
}

QVariant CatalogueProductModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return product(index.row()).name.value_or(QString());
    if (role == Qt::CheckStateRole) return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
}

// With _shown = {0, 3}, row 1 is _products[3]. The row must be in range, and the reference lasts
// only until the next setProducts.
const Product& CatalogueProductModel::product(int row) const {
    return _products.at(_shown.at(row));
}

bool CatalogueProductModel::isChecked(int row) const {
    return _choice.isChecked(product(row));
}

QStringList CatalogueProductModel::names() const {
    QStringList out;
    out.reserve(_shown.size());
    for (int i : _shown) out.append(_products.at(i).name.value_or(QString()));
    return out;
}
