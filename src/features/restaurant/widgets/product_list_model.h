#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <optional>

#include "features/restaurant/domain/models/product.h"
#include "features/restaurant/helpers/product_filter.h"
#include "interface/category_directory.h"

// The rows of the product lists: the catalogue's products (the multi-flavour ones left out), each
// with its category label, and of them the ones the filter keeps. A filter or a search changes
// which rows there are and nothing else; the records are copied in once per change of the
// catalogue.
class ProductListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductListModel)

public:
    explicit ProductListModel(QObject* parent = nullptr);
    ~ProductListModel() override;

    static bool isListed(const Product& product) { return !product.multiSaborSlot.has_value(); }

    void setProducts(const QList<Product>& products,
                     const std::optional<QList<CategoryDirectoryEntry>>& categories,
                     const std::optional<QList<CategoryDirectoryEntry>>& flat);
    void setFilter(ProductFilter filter);
    const ProductFilter& filter() const { return _filter; }

    // The products listed before any filter.
    qsizetype total() const { return _products.size(); }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const Product& product(int row) const;
    const std::optional<QString>& categoryLabel(int row) const;
    // The names of the rows, in order.
    QStringList names() const;

private:
    void refilter();

    QList<Product> _products;
    QList<std::optional<QString>> _labels;
    ProductFilter _filter;
    // The products of the rows, as positions in _products.
    QList<int> _shown;
};
