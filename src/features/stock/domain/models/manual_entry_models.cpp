/*
 * Turns the back end's answers about hand-typed goods receipts into records, and a draft line back
 * into the JSON that a receipt sends. The page and the detail walk their arrays and hand each
 * object to that record's own fromJson, which takes numbers through ManualEntryJson and texts
 * through StockJson. Those helpers answer none for a missing key or a wrong type, and the caller
 * then picks the default, so a badly typed number does not stop the reading.
 */
#include "features/stock/domain/models/manual_entry_models.h"

#include <cmath>

#include "util/json.h"
#include "util/json_reader.h"

std::optional<double> ManualEntryJson::toDouble(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

std::optional<qint64> ManualEntryJson::truncated(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number()) return std::nullopt;
    // An integer skips the double below, which cannot hold every whole number above 2^53, so large
    // ids keep all their digits.
    if (it->is_number_integer()) return it->get<qint64>();
    const double value = it->get<double>();
    // The limit lies just inside the qint64 range (about 9.22e18), because casting a double beyond
    // that range is undefined. Within it 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(value) || std::fabs(value) > 9e18) return std::nullopt;
    return static_cast<qint64>(std::trunc(value));
}

std::optional<StockLastCosts> ManualEntryJson::lastCosts(const Json& body) {
    if (!body.is_object()) return std::nullopt;
    const auto costs = body.find("costs");
    if (costs == body.end() || !costs->is_object()) return std::nullopt;
    StockLastCosts out;
    for (auto it = costs->begin(); it != costs->end(); ++it) {
        bool whole = false;
        // Product ids arrive as object keys, hence as text: {"12": 3.5, "13": null, "x": 1} gives
        // 12 with 3.5 and 13 with none, and "x" is skipped.
        const qint64 id = QString::fromStdString(it.key()).toLongLong(&whole);
        if (!whole) continue;
        out.insert(id, it->is_number() ? std::optional<double>(it->get<double>()) : std::nullopt);
    }
    return out;
}

EntryBatchModel EntryBatchModel::fromJson(const Json& json) {
    json::requireObject(json, "entry batch");
    EntryBatchModel batch;
    batch.id = ManualEntryJson::truncated(json, "id").value_or(0);
    batch.supplierName = StockJson::textOnly(json, "supplier_name").value_or(QString());
    batch.total = ManualEntryJson::toDouble(json, "total").value_or(0);
    batch.createdAt = StockJson::dateTime(json, "created_at");
    return batch;
}

EntryBatchListModel EntryBatchListModel::fromJson(const Json& json) {
    json::requireObject(json, "entry batch list");
    EntryBatchListModel page;
    const auto entries = json.find("entries");
    if (entries != json.end() && entries->is_array()) {
        page.entries.reserve(static_cast<qsizetype>(entries->size()));
        for (const Json& element : *entries)
            if (element.is_object()) page.entries.append(EntryBatchModel::fromJson(element));
    }
    // Must follow the loop, since the fallback counts the entries kept: three elements of which
    // one is null give 2.
    page.totalSize = ManualEntryJson::truncated(json, "total_size").value_or(page.entries.size());
    return page;
}

EntryItemModel EntryItemModel::fromJson(const Json& json) {
    json::requireObject(json, "entry item");
    EntryItemModel item;
    item.productId = ManualEntryJson::truncated(json, "product_id").value_or(0);
    item.productName = StockJson::textOnly(json, "product_name").value_or(QString());
    item.quantity = ManualEntryJson::truncated(json, "quantity").value_or(0);
    item.unitPrice = ManualEntryJson::toDouble(json, "unit_price").value_or(0);
    // Both prices stay optional, so that a missing price is not mistaken for a price of 0.
    item.salePrice = ManualEntryJson::toDouble(json, "sale_price");
    item.productPrice = ManualEntryJson::toDouble(json, "product_price");
    item.stockType = StockJson::textOnly(json, "stock_type").value_or(StockStatus::unlimited);
    item.availableStock = ManualEntryJson::truncated(json, "available_stock");
    item.image = StockJson::textOnly(json, "image");
    return item;
}

EntryBatchDetailModel EntryBatchDetailModel::fromJson(const Json& json) {
    json::requireObject(json, "entry batch detail");
    EntryBatchDetailModel detail;
    detail.id = ManualEntryJson::truncated(json, "id").value_or(0);
    detail.supplierId = ManualEntryJson::truncated(json, "supplier_id");
    detail.supplierName = StockJson::textOnly(json, "supplier_name").value_or(QString());
    detail.createdAt = StockJson::dateTime(json, "created_at");
    const auto items = json.find("items");
    if (items != json.end() && items->is_array())
        for (const Json& element : *items)
            if (element.is_object()) detail.items.append(EntryItemModel::fromJson(element));
    return detail;
}

double ManualEntryLine::marginPct() const {
    const double cost = effectiveCost();
    // Keeps the division below from a zero cost. With a unit cost of 10 and 10% of other costs the
    // effective cost is 11, so a sale price of 16.5 gives a margin of 50.
    if (cost <= 0) return 0;
    return (salePrice.value_or(0) / cost - 1) * 100;
}

Json ManualEntryLine::toItemJson() const {
    Json item = Json::object();
    item["product_id"] = product.itemId;
    item["quantity"] = quantity;
    item["unit_price"] = unitCost;
    // The prices are compared exactly, so the smallest change is sent. A product without a price
    // of its own gets any sale price above 0.
    if (salePrice && *salePrice > 0 && (!product.price || *product.price != *salePrice))
        item["sale_price"] = *salePrice;
    return item;
}
