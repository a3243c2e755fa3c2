/*
 * Reads pages of stock movements, finding the list under one of several keys and building a record
 * from each object in it. Most fields fall back to a default when missing or of the wrong type.
 * The paging and two keys that are never stored are checked only to refuse the answer, and the
 * exception from one bad movement ends the reading of the whole page.
 */
#include "features/stock/domain/models/stock_history_item.h"

#include "features/stock/domain/models/stock_item.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// The text is tried as it stands, then with a T put in place of a blank at position 10, right
// after a yyyy-MM-dd date. The size test has to come before at(10), which must not be asked for a
// position past the end.
QDateTime stockMovementTime(const Json& json) {
    const std::optional<QString> text = StockJson::textOnly(json, "created_at");
    if (text) {
        const QString trimmed = text->trimmed();
        QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
        // The back end also writes its times with a blank between the date and the time.
        if (!parsed.isValid() && trimmed.size() > 10 && trimmed.at(10) == u' ')
            parsed =
                QDateTime::fromString(trimmed.left(10) + u'T' + trimmed.mid(11), Qt::ISODateWithMs);
        if (parsed.isValid()) return parsed.toLocalTime();
    }
    return Clock::now();
}

// Absent and null both pass; the flag chooses between requiring an integer and requiring a string.
void requireType(const Json& json, const char* key, bool integer) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    if (integer ? !it->is_number_integer() : !it->is_string())
        throw JsonReadError(std::string("stock movement.") + key,
                            integer ? "not an integer" : "not a text");
}

}  // namespace

qint64 StockHistoryItem::quantityOf(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return 0;
    if (it->is_number_integer()) return it->get<qint64>();
    // Wrapping the text in a new JSON string sends a fraction or any other value through the same
    // whole-number reading as a string.
    return json::integerOrText(Json(json::toStd(json::scalarText(*it)))).value_or(0);
}

StockHistoryItem StockHistoryItem::fromJson(const Json& json) {
    json::requireObject(json, "stock movement");
    requireType(json, "item_id", true);
    requireType(json, "user_type", false);
    StockHistoryItem item;
    item.id = StockJson::integerOnly(json, "id").value_or(0);
    item.itemType = StockJson::textOnly(json, "item_type").value_or(QString());
    const auto itemName = json.find("item_name");
    // The key's presence decides, not its value: an "item_name" of null gives an empty name even
    // when "name" is filled.
    item.itemName = (itemName == json.end() ? StockJson::textOnly(json, "name")
                                            : StockJson::textOnly(json, "item_name"))
                        .value_or(QString());
    item.movementType = StockJson::textOnly(json, "movement_type").value_or(QString());
    item.quantity = quantityOf(json, "quantity");
    item.stockBefore = quantityOf(json, "stock_before");
    item.stockAfter = quantityOf(json, "stock_after");
    item.reason = StockJson::textOnly(json, "reason");
    item.image = StockJson::textOnly(json, "image");
    item.createdAt = stockMovementTime(json);
    return item;
}

StockHistoryModel StockHistoryModel::fromJson(const Json& json) {
    json::requireObject(json, "stock history");
    StockJson::requireIntegerPaging(json, "stock history");
    StockHistoryModel page;
    const Json* list = nullptr;
    for (const char* key : {"movements", "history", "data"}) {
        const auto it = json.find(key);
        // The first key that is not null wins even if it holds no list, so a "movements" that is
        // an object hides a filled "history" and leaves the page empty.
        if (it != json.end() && !it->is_null()) {
            list = &*it;
            break;
        }
    }
    if (list && list->is_array()) {
        page.historyItems.reserve(static_cast<qsizetype>(list->size()));
        for (const Json& element : *list)
            if (element.is_object()) page.historyItems.append(StockHistoryItem::fromJson(element));
    }
    page.totalSize = StockJson::integerOnly(json, "total_size").value_or(page.historyItems.size());
    return page;
}
