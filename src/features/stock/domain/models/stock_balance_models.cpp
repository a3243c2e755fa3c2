/*
 * Reads the stock counts the back end answers, as a page of saved counts or as one count with its
 * lines, and writes the draft's lines for sending. Ids go through a strict reader that throws,
 * while quantities, dates and texts go through lenient helpers whose none becomes a default. The
 * list and the detail catch nothing and do not filter their elements, so one line without a whole
 * id makes the entire answer unreadable.
 */
#include "features/stock/domain/models/stock_balance_models.h"

#include <cmath>

#include "features/stock/domain/models/stock_item.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// A quantity with the form it came in: 5 and 5.0 have the same value as a double, so the flag is
// what tells them apart.
struct BalanceNumber {
    double value = 0;
    bool isFraction = false;
};

// A quantity as the count's lines carry it: a JSON number as it is, a text that reads fully as
// a number as that number; absent, null or anything else is none.
std::optional<BalanceNumber> balanceNumber(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return std::nullopt;
    if (it->is_number_integer()) return BalanceNumber{double(it->get<qint64>()), false};
    if (it->is_number()) return BalanceNumber{it->get<double>(), true};
    if (!it->is_string()) return std::nullopt;
    const QString text = json::toQString(*it).trimmed();
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok) return BalanceNumber{double(whole), false};
    const double fraction = text.toDouble(&ok);
    if (ok) return BalanceNumber{fraction, true};
    return std::nullopt;
}

// The value's text, whatever its type, as the dates are read from it.
std::optional<QDateTime> balanceMoment(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return StockJson::dateTime(json, key);
    // StockJson::dateTime reads by key, so a value that is not a string is turned into text and
    // wrapped in a one-key object to go through the same parsing.
    const Json asText{{"at", json::toStd(json::scalarText(*it))}};
    return StockJson::dateTime(asText, "at");
}

// Absent, null, 5.0 and "5" are all refused. The error names the record and the key, as in "stock
// balance.id".
qint64 balanceRequiredId(const Json& json, const char* key, const char* record) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer())
        throw JsonReadError(std::string(record) + "." + key, "not an integer");
    return it->get<qint64>();
}

QString balanceText(const Json& json, const char* key, const QString& whenAbsent) {
    return StockJson::textOnly(json, key).value_or(whenAbsent);
}

}  // namespace

StockBalanceListItem StockBalanceListItem::fromJson(const Json& json) {
    json::requireObject(json, "stock balance");
    StockBalanceListItem item;
    item.id = balanceRequiredId(json, "id", "stock balance");
    // Only this list item falls back to the present moment; the detail leaves its date empty.
    item.createdAt = balanceMoment(json, "created_at").value_or(Clock::now());
    item.status = balanceText(json, "status", StockBalanceStatus::pending);
    item.categoriesLabel = balanceText(json, "categories_label", stockBalanceAllGroups);
    return item;
}

StockBalanceListModel StockBalanceListModel::fromJson(const Json& json) {
    json::requireObject(json, "stock balances");
    StockBalanceListModel page;
    // Without a total this stays 0, whatever number of balances the page holds.
    page.totalSize = StockJson::integerOnly(json, "total_size").value_or(0);
    const auto list = json.find("balances");
    if (list != json.end() && list->is_array()) {
        page.balances.reserve(qsizetype(list->size()));
        for (const Json& element : *list)
            page.balances.append(StockBalanceListItem::fromJson(element));
    }
    return page;
}

StockBalanceItemResult StockBalanceItemResult::fromJson(const Json& json) {
    json::requireObject(json, "stock balance line");
    StockBalanceItemResult line;
    line.itemType = balanceText(json, "item_type", stockBalanceFood);
    line.itemId = balanceRequiredId(json, "item_id", "stock balance line");
    line.name = balanceText(json, "name", QString());
    line.categoryName = StockJson::textOnly(json, "category_name");
    line.unit = balanceText(json, "unit", QStringLiteral("UN"));
    // A missing stock before counts as a plain 0, not as a fraction.
    const BalanceNumber before = balanceNumber(json, "stock_before").value_or(BalanceNumber{});
    line.stockBefore = before.value;
    line.stockBeforeIsFraction = before.isFraction;
    line.stockCounted = balanceNumber(json, "stock_counted").value_or(BalanceNumber{}).value;
    const std::optional<BalanceNumber> difference = balanceNumber(json, "difference");
    // Presence decides, not the value, so a difference of 0 from the back end is kept. When there
    // is none, 10 before and 7 counted give -3; this needs both stocks read first.
    line.difference = difference ? difference->value : line.stockCounted - line.stockBefore;
    return line;
}

StockBalanceDetail StockBalanceDetail::fromJson(const Json& json) {
    json::requireObject(json, "stock balance detail");
    StockBalanceDetail detail;
    detail.id = StockJson::integerOnly(json, "id");
    detail.status = balanceText(json, "status", StockBalanceStatus::pending);
    detail.createdAt = balanceMoment(json, "created_at");
    const auto ids = json.find("category_ids");
    if (ids != json.end() && ids->is_array()) {
        for (const Json& id : *ids) {
            bool ok = false;
            const qint64 value = json::scalarText(id).trimmed().toLongLong(&ok);
            // An unreadable entry still takes its place as 0, so the list is as long as the
            // answer's: ["7", "x"] gives 7 and 0.
            detail.categoryIds.append(ok ? value : 0);
        }
    }
    const auto items = json.find("items");
    if (items != json.end() && items->is_array()) {
        detail.items.reserve(qsizetype(items->size()));
        for (const Json& element : *items)
            detail.items.append(StockBalanceItemResult::fromJson(element));
    }
    return detail;
}

Json StockBalanceDraftItem::toJson() const {
    Json out = Json::object();
    out["item_type"] = json::toStd(itemType);
    out["item_id"] = itemId;
    // The limit is just under 2^53 (about 9.007e15), where a double still holds each whole number
    // exactly and the cast to qint64 loses nothing. So 12.0 goes out as 12, while 2.5 stays a
    // double.
    const bool whole = std::isfinite(countedQuantity) &&
                       countedQuantity == std::trunc(countedQuantity) &&
                       std::fabs(countedQuantity) < 9.0e15;
    if (whole)
        out["counted_quantity"] = qint64(countedQuantity);
    else
        out["counted_quantity"] = countedQuantity;
    return out;
}
