#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// The records of a stock count (a "balanço"): the saved counts of the list, one count with the
// lines the back end worked out, the products of the draft and what a save answers.
namespace StockBalanceStatus {
inline const QString pending = QStringLiteral("pending");
inline const QString finalized = QStringLiteral("finalized");
}  // namespace StockBalanceStatus

// The label of a count that names no group.
inline const QString stockBalanceAllGroups = QStringLiteral("Todos os grupos selecionados");
// The item type of the menu's products, the only one the count screens add.
inline const QString stockBalanceFood = QStringLiteral("food");

// One saved count of the list.
struct StockBalanceListItem final {
    qint64 id = 0;
    // Local time; the moment of reading when the answer gives none that reads.
    QDateTime createdAt;
    QString status = StockBalanceStatus::pending;
    QString categoriesLabel = stockBalanceAllGroups;

    // Without a whole "id" the record cannot be read (JsonReadError).
    static StockBalanceListItem fromJson(const Json& json);
};

// One page of the list.
struct StockBalanceListModel final {
    qint64 totalSize = 0;
    QList<StockBalanceListItem> balances;

    static StockBalanceListModel fromJson(const Json& json);
};

// One product line of a count as the back end worked it out.
struct StockBalanceItemResult final {
    QString itemType = stockBalanceFood;
    qint64 itemId = 0;
    QString name;
    std::optional<QString> categoryName;
    QString unit = QStringLiteral("UN");
    double stockBefore = 0;
    // The stock before came as a fraction (5.0), which its plain form keeps.
    bool stockBeforeIsFraction = false;
    double stockCounted = 0;
    // The counted less the stock before when the answer gives none.
    double difference = 0;

    // Without a whole "item_id" the line cannot be read (JsonReadError).
    static StockBalanceItemResult fromJson(const Json& json);

    bool operator==(const StockBalanceItemResult&) const = default;
};

// One count with its lines: a saved one, or the preview of the draft, which has no id.
struct StockBalanceDetail final {
    std::optional<qint64> id;
    QString status = StockBalanceStatus::pending;
    std::optional<QDateTime> createdAt;
    // Each entry's text read as a whole number, 0 when it is not one.
    QList<qint64> categoryIds;
    QList<StockBalanceItemResult> items;

    static StockBalanceDetail fromJson(const Json& json);
};

// One counted product of the draft; the draft holds one per item type and id.
struct StockBalanceDraftItem final {
    QString itemType = stockBalanceFood;
    qint64 itemId = 0;
    // For the screens only: never sent.
    QString name;
    QString unit = QStringLiteral("UN");
    double countedQuantity = 0;

    bool sameItem(const StockBalanceDraftItem& other) const {
        return itemType == other.itemType && itemId == other.itemId;
    }
    // "item_type", "item_id", "counted_quantity"; a whole quantity as a JSON integer.
    Json toJson() const;

    bool operator==(const StockBalanceDraftItem&) const = default;
};

// What a create or an update answers: succeeded exactly when there is no error.
struct StockBalanceSaveResult final {
    std::optional<qint64> id;
    std::optional<QString> error;

    bool succeeded() const { return !error.has_value(); }
};
