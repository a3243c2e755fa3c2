#include "features/table/domain/models/table_order_item.h"

#include "features/table/domain/models/table_json_writer.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/money_rounding.h"

namespace {

// A list whose entries are each taken in their text form.
QStringList lineTextsOf(const JsonReader& r, std::string_view key) {
    const std::optional<Json> list = r.array(key);
    QStringList out;
    if (!list) return out;
    for (const Json& entry : *list)
        out.append(entry.is_object() || entry.is_array() ? json::toText(entry)
                                                         : json::scalarText(entry));
    return out;
}

Json lineTextList(const QStringList& texts) {
    Json out = Json::array();
    for (const QString& t : texts) out.push_back(json::toStd(t));
    return out;
}

TableMoment lineMomentOr(const JsonReader& r, std::string_view key) {
    const std::optional<QString> text = r.text(key);
    if (!text) return TableMoment::now();
    return TableMoment::parse(*text).value_or(TableMoment::now());
}

}  // namespace

FlavorSplitEntry FlavorSplitEntry::fromJson(const Json& json) {
    const JsonReader r(json);
    return FlavorSplitEntry{anyText(r, "name"), anyText(r, "note")};
}

Json FlavorSplitEntry::toJson() const {
    Json out = Json::object();
    out["name"] = json::orNull(name);
    out["note"] = json::orNull(note);
    return out;
}

double TableOrderItem::lineTotal() const {
    return roundToCents(discountedPrice * static_cast<double>(quantity) + totalAddOnPrice);
}

TableOrderItem TableOrderItem::fromJson(const Json& json) {
    const JsonReader r(json);
    TableOrderItem item;
    item.productId = r.integer("product_id").value_or(0);
    item.productName = r.text("product_name").value_or(QString());
    item.quantity = r.integer("quantity").value_or(1);
    item.price = r.number("price").value_or(0);
    item.discountedPrice = r.number("discounted_price").value_or(0);
    item.totalAddOnPrice = r.number("total_add_on_price").value_or(0);
    item.note = r.text("note").value_or(QString());
    item.addOnNames = lineTextsOf(r, "add_on_names");
    item.variationNames = lineTextsOf(r, "variation_names");
    item.flavorSplit =
        r.records<FlavorSplitEntry>("flavor_split").value_or(QList<FlavorSplitEntry>{});
    item.flavorSizeLabel = anyText(r, "flavor_size_label");
    item.addedAt = lineMomentOr(r, "added_at");
    item.removed = r.boolean("removed").value_or(false);
    item.employeeId = r.integer("employee_id");
    item.employeeName = anyText(r, "employee_name");
    item.transferredFromTable = r.integer("transferred_from_table");
    return item;
}

Json TableOrderItem::toJson() const {
    TableJsonWriter out(16);
    out.add("product_id", productId)
        .add("product_name", json::toStd(productName))
        .add("quantity", quantity)
        .add("price", price)
        .add("discounted_price", discountedPrice)
        .add("total_add_on_price", totalAddOnPrice)
        .add("note", json::toStd(note))
        .add("add_on_names", lineTextList(addOnNames))
        .add("variation_names", lineTextList(variationNames))
        .add("flavor_split", json::list(flavorSplit));
    if (flavorSizeLabel) out.add("flavor_size_label", json::toStd(*flavorSizeLabel));
    out.add("added_at", json::toStd(addedAt.toIsoText())).add("removed", removed);
    if (employeeId) out.add("employee_id", *employeeId);
    if (employeeName) out.add("employee_name", json::toStd(*employeeName));
    if (transferredFromTable) out.add("transferred_from_table", *transferredFromTable);
    return out.take();
}
