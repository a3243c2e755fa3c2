#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// Where an item stands, worked out once when it is read: "unlimited", "out_of_stock",
// "low_stock" or "in_stock".
namespace StockStatus {
inline const QString unlimited = QStringLiteral("unlimited");
inline const QString outOfStock = QStringLiteral("out_of_stock");
inline const QString lowStock = QStringLiteral("low_stock");
inline const QString inStock = QStringLiteral("in_stock");

// Unlimited whatever the count says; none or nothing left is out; 1 to 5 is low.
QString of(const QString& stockType, std::optional<qint64> availableStock);
}  // namespace StockStatus

// One food, add-on or variation option with the stock the back end keeps of it. The manual
// entries and the stock entry build their own records of it too.
struct StockItem final {
    qint64 itemId = 0;
    // "food", "addon" or "variation".
    QString itemType;
    QString name;
    // "unlimited", "limited" or "daily", as the catalogue says them.
    QString stockType = QStringLiteral("unlimited");
    // Only a JSON integer counts: a fraction or digits in a text read as none.
    std::optional<qint64> availableStock;
    QString stockStatus = StockStatus::unlimited;
    // A file name under the product pictures' address.
    std::optional<QString> image;
    std::optional<double> price;

    // A value of another type where a text or a number belongs reads as its default.
    static StockItem fromJson(const Json& json);
};

// One page of the stock list.
struct StockListModel final {
    // Over all pages; the page's own count when the answer gives none.
    qint64 totalSize = 0;
    QList<StockItem> stockItems;

    // A "limit" or "offset" that is present and not an integer makes the page unreadable
    // (JsonReadError).
    static StockListModel fromJson(const Json& json);
};

namespace StockJson {
// A page's "limit" and "offset", read only to refuse a page whose paging is not whole numbers.
void requireIntegerPaging(const Json& json, const char* record);
// A whole number written as a JSON integer; anything else is none.
std::optional<qint64> integerOnly(const Json& json, const char* key);
// A JSON string; anything else is none.
std::optional<QString> textOnly(const Json& json, const char* key);
}  // namespace StockJson
