/*
 * Copies, compares and reads a table's order and writes it out as JSON. Reading fills gaps with
 * defaults and hands each entry of "items" to TableOrderItem::fromJson; both writers run the same
 * field template, so the tree and the streamed text get the same keys in the same order. Lines are
 * held by shared pointer, and totalItems, deepCopy and sameContent dereference them unchecked, so
 * the list must hold no null pointer.
 */
#include "features/table/domain/models/table_order_data.h"

#include "features/table/domain/models/table_json_writer.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/json_text_writer.h"

qint64 TableOrderData::totalItems() const {
    qint64 units = 0;
    for (const auto& item : items) units += item->quantity;
    return units;
}

std::shared_ptr<TableOrderData> TableOrderData::deepCopy() const {
    // Copying the order copies only the pointers, so until the loop has run both orders point at
    // the same lines. Without the loop a change to a line of the copy would show in the original.
    auto copy = std::make_shared<TableOrderData>(*this);
    for (auto& item : copy->items) item = std::make_shared<TableOrderItem>(*item);
    return copy;
}

bool TableOrderData::sameContent(const TableOrderData& o) const {
    // The sizes must match before the loop, which indexes both lists by the same i. Lines are
    // compared by position, so the same lines in another order count as different.
    if (items.size() != o.items.size()) return false;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (!(*items[i] == *o.items[i])) return false;
    return tableNumber == o.tableNumber && orderNote == o.orderNote && subtotal == o.subtotal &&
           discount == o.discount && tax == o.tax && total == o.total &&
           deliveryFee == o.deliveryFee && createdAt == o.createdAt && status == o.status &&
           createdBy == o.createdBy && headerLabel == o.headerLabel && troco == o.troco;
}

TableOrderData TableOrderData::fromJson(const Json& json) {
    const JsonReader r(json);
    TableOrderData order;
    order.tableNumber = r.integer("table_number").value_or(0);
    // A missing or null "items" leaves an empty list. Another kind of value, or a single entry
    // that is not an object, throws, and no partly read order is returned.
    if (const Json* items = r.value("items"); items && !items->is_null()) {
        if (!items->is_array()) throw JsonReadError("items", "list of objects expected");
        for (const Json& entry : *items) {
            if (!entry.is_object()) throw JsonReadError("items", "list of objects expected");
            order.items.append(std::make_shared<TableOrderItem>(TableOrderItem::fromJson(entry)));
        }
    }
    order.orderNote = r.text("order_note").value_or(QString());
    order.subtotal = r.number("subtotal").value_or(0);
    order.discount = r.number("discount").value_or(0);
    order.tax = r.number("tax").value_or(0);
    order.total = r.number("total").value_or(0);
    order.deliveryFee = r.number("delivery_fee").value_or(0);
    // Without the key the order keeps the current time from its member default; a text that does
    // not parse gives the current time as well.
    if (const std::optional<QString> created = r.text("created_at"))
        order.createdAt = TableMoment::parse(*created).value_or(TableMoment::now());
    order.status = r.text("status").value_or(QStringLiteral("active"));
    order.createdBy = r.text("created_by");
    order.headerLabel = r.text("header_label");
    order.troco = r.number("troco").value_or(0);
    return order;
}

std::shared_ptr<TableOrderData> TableOrderData::sharedFromJson(const Json& json) {
    return std::make_shared<TableOrderData>(fromJson(json));
}

namespace {

// The order's keys in their order, for its tree and its text alike.
template <class Out>
void writeOrderFields(const TableOrderData& order, Out& out) {
    out.field("table_number", order.tableNumber)
        .records("items", order.items)
        .field("order_note", order.orderNote)
        .field("subtotal", order.subtotal)
        .field("discount", order.discount)
        .field("tax", order.tax)
        .field("total", order.total)
        .field("delivery_fee", order.deliveryFee)
        .field("created_at", order.createdAt.toIsoText())
        .field("status", order.status)
        .field("created_by", order.createdBy)
        .field("header_label", order.headerLabel)
        .field("troco", order.troco);
}

}  // namespace

Json TableOrderData::toJson() const {
    TableJsonWriter out(13);
    writeOrderFields(*this, out);
    return out.take();
}

void TableOrderData::writeJson(JsonTextWriter& out) const {
    out.beginObject();
    writeOrderFields(*this, out);
    out.endObject();
}
