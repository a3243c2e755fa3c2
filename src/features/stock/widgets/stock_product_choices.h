#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <optional>

#include "features/stock/domain/models/stock_item.h"

// The entries of a product choice list: a first entry without a value (its text given), then one
// per product in the order given. One model serves every list of a screen that offers the same
// products, so two hundred invoice lines do not each hold the menu.
class StockProductChoices final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockProductChoices)

public:
    static constexpr int productIdRole = Qt::UserRole + 1;

    explicit StockProductChoices(QString noChoice, QObject* parent = nullptr);
    ~StockProductChoices() override;

    // Takes the products when they differ from those held (by id and name); a reset moves every
    // list on the model back to its first entry, so the caller shows its choices again.
    bool setProducts(const QList<StockItem>& products);
    qsizetype productCount() const { return _ids.size(); }
    // The row of a product, 0 (no value) when it is not offered.
    int rowOf(std::optional<qint64> productId) const;
    std::optional<qint64> productAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QString _noChoice;
    QList<qint64> _ids;
    QList<QString> _names;
};
