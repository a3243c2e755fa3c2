#pragma once

#include <QAbstractListModel>
#include <QList>

#include "features/catalogo_online/helpers/catalogue_product_choice.h"
#include "features/restaurant/domain/models/product.h"
#include "features/restaurant/helpers/product_filter.h"

// The rows of the catalogue's product choice: the catalogue's whole list, in its order, and of it
// the products the chips and the search leave, each with its check mark. The marks are the
// screen's choice; the model only shows them.
class CatalogueProductModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogueProductModel)

public:
    CatalogueProductModel(const CatalogueProductChoice& choice, QObject* parent = nullptr);
    ~CatalogueProductModel() override;

    void setProducts(const QList<Product>& products);
    void setFilter(const ProductFilter& filter);
    // A product's mark changed: its row is painted again.
    void markChanged(int row);

    const QList<Product>& products() const { return _products; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const Product& product(int row) const;
    bool isChecked(int row) const;
    // The names of the rows, in order.
    QStringList names() const;

private:
    const CatalogueProductChoice& _choice;
    QList<Product> _products;
    ProductFilter _filter;
    QList<int> _shown;
};
