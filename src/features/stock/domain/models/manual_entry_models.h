#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "features/stock/domain/models/stock_item.h"
#include "util/json_fwd.h"

// One goods receipt typed in by hand, as the list shows it.
struct EntryBatchModel final {
    qint64 id = 0;
    QString supplierName;
    double total = 0;
    // None when absent, null or not a date.
    std::optional<QDateTime> createdAt;

    static EntryBatchModel fromJson(const Json& json);
};

// One page of receipts.
struct EntryBatchListModel final {
    // The page's own count when the answer gives none.
    qint64 totalSize = 0;
    QList<EntryBatchModel> entries;

    static EntryBatchListModel fromJson(const Json& json);
};

// One line of a receipt as the back end keeps it.
struct EntryItemModel final {
    qint64 productId = 0;
    QString productName;
    qint64 quantity = 0;
    double unitPrice = 0;
    std::optional<double> salePrice;
    // The product's sale price now.
    std::optional<double> productPrice;
    QString stockType = QStringLiteral("unlimited");
    std::optional<qint64> availableStock;
    std::optional<QString> image;

    static EntryItemModel fromJson(const Json& json);
};

// A receipt with its lines, to be edited.
struct EntryBatchDetailModel final {
    qint64 id = 0;
    std::optional<qint64> supplierId;
    QString supplierName;
    std::optional<QDateTime> createdAt;
    QList<EntryItemModel> items;

    static EntryBatchDetailModel fromJson(const Json& json);
};

// The last unit cost paid for each product in another receipt (none where it was null).
using StockLastCosts = QHash<qint64, std::optional<double>>;

namespace ManualEntryJson {
// A JSON number as a double; anything else none.
std::optional<double> toDouble(const Json& json, const char* key);
// A JSON number as an integer, a fraction cut toward zero; anything else none.
std::optional<qint64> truncated(const Json& json, const char* key);
// The "costs" object of a previous-costs answer; a key that is not a whole number in decimal is
// left out. None when the body is not an object whose "costs" is an object.
std::optional<StockLastCosts> lastCosts(const Json& body);
}  // namespace ManualEntryJson

// One product of the draft receipt, edited in place by the entry and cost screens.
struct ManualEntryLine final {
    StockItem product;
    qint64 quantity = 0;
    double unitCost = 0;
    // Other costs, as a percentage of the unit cost.
    double otherPct = 0;
    std::optional<double> salePrice;
    // The last unit cost paid for this product in another receipt.
    std::optional<double> previousCost;

    double subtotal() const { return double(quantity) * unitCost; }
    double effectiveCost() const { return unitCost * (1 + otherPct / 100); }
    // The sale price over the effective cost, as a percentage above it; 0 without a cost, -100
    // with a cost and no sale price.
    double marginPct() const;
    // The line in a receipt's "items": the sale price only when it is above 0 and not the
    // product's own price already.
    Json toItemJson() const;
};

// What the quick product creation of an entry sends.
struct QuickProduct final {
    QString barcode;
    qint64 categoryId = 0;
    QString name;
    // "limited", "unlimited" or "daily".
    QString stockType;
    std::optional<qint64> subCategoryId;
    double salePrice = 0;
};
