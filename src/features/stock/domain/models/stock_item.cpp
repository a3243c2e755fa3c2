/*
 * Reads the stock list and its items, and holds the typed JSON lookups that the other stock
 * records share. A lookup answers none when the key is missing or the type is wrong, and the
 * reader chooses the default. Paging is the strict part: it is checked before any item is read.
 */
#include "features/stock/domain/models/stock_item.h"

#include "util/json.h"
#include "util/json_reader.h"

// The order matters: an unlimited item with a count of 0 is still unlimited. Any other type, known
// or not, goes by its count, so 5 is low and 6 is in stock.
QString StockStatus::of(const QString& stockType, std::optional<qint64> availableStock) {
    if (stockType == unlimited) return unlimited;
    if (!availableStock || *availableStock <= 0) return outOfStock;
    if (*availableStock <= 5) return lowStock;
    return inStock;
}

std::optional<qint64> StockJson::integerOnly(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<qint64>();
}

std::optional<QString> StockJson::textOnly(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return json::toQString(*it);
}

void StockJson::requireIntegerPaging(const Json& json, const char* record) {
    for (const char* key : {"limit", "offset"}) {
        const auto it = json.find(key);
        // Null passes like an absent key, but "20" as text or 20.0 throws.
        if (it != json.end() && !it->is_null() && !it->is_number_integer())
            throw JsonReadError(std::string(record) + "." + key, "not an integer");
    }
}

StockItem StockItem::fromJson(const Json& json) {
    StockItem item;
    // Anything but an object gives a default item here instead of an error.
    if (!json.is_object()) return item;
    item.itemId = StockJson::integerOnly(json, "item_id").value_or(0);
    item.itemType = StockJson::textOnly(json, "item_type").value_or(QString());
    item.name = StockJson::textOnly(json, "name").value_or(QString());
    item.stockType = StockJson::textOnly(json, "stock_type").value_or(StockStatus::unlimited);
    item.availableStock = StockJson::integerOnly(json, "available_stock");
    item.image = StockJson::textOnly(json, "image");
    const auto price = json.find("price");
    if (price != json.end() && price->is_number()) item.price = price->get<double>();
    // Needs the type and the count set above. A "limited" item whose count came as the text "8"
    // has none, and so reads as out of stock.
    item.stockStatus = StockStatus::of(item.stockType, item.availableStock);
    return item;
}

StockListModel StockListModel::fromJson(const Json& json) {
    json::requireObject(json, "stock list");
    StockJson::requireIntegerPaging(json, "stock list");
    StockListModel page;
    const auto items = json.find("stock_items");
    if (items != json.end() && items->is_array()) {
        page.stockItems.reserve(static_cast<qsizetype>(items->size()));
        for (const Json& element : *items)
            if (element.is_object()) page.stockItems.append(StockItem::fromJson(element));
    }
    page.totalSize = StockJson::integerOnly(json, "total_size").value_or(page.stockItems.size());
    return page;
}
