/*
 * Builds, copies, compares and serialises one table of the floor together with the order it owns.
 * Reading goes through a JsonReader and is strict about wrong kinds but fills missing keys with
 * defaults. Writing goes through one template that lists the fields once, so the tree and the
 * direct text cannot drift apart. The order is held by shared pointer, which is why copying and
 * comparing treat it separately from the plain fields.
 */
#include "features/table/domain/models/restaurant_table_model.h"

#include "features/table/domain/models/table_json_writer.h"
#include "features/table/domain/models/table_order_data.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/json_text_writer.h"

RestaurantTableModel RestaurantTableModel::freeTable(qint64 number) {
    RestaurantTableModel table;
    table.id = number;
    table.number = number;
    return table;
}

RestaurantTableModel RestaurantTableModel::deepCopy() const {
    // The member-wise copy still shares the order with this table; the next line gives the copy
    // its own, so edits to one do not show in the other.
    RestaurantTableModel copy = *this;
    if (currentOrder) copy.currentOrder = currentOrder->deepCopy();
    return copy;
}

namespace {

// Two empty lists may both have no storage at all; QList's own comparison then hands a null
// pointer to memcmp.
bool sameIds(const QList<qint64>& a, const QList<qint64>& b) {
    return a.size() == b.size() && (a.isEmpty() || a == b);
}

}  // namespace

bool RestaurantTableModel::sameContent(const RestaurantTableModel& o) const {
    // Once both sides agree on having an order, the next line can dereference the other pointer
    // safely. Orders are compared by content, so two separate copies can be equal. The grouped ids
    // compare in sequence: 2, 3 differs from 3, 2.
    if (bool(currentOrder) != bool(o.currentOrder)) return false;
    if (currentOrder && !currentOrder->sameContent(*o.currentOrder)) return false;
    return id == o.id && number == o.number && status == o.status && orderId == o.orderId &&
           sameIds(groupedTableIds, o.groupedTableIds) &&
           groupedWithTableId == o.groupedWithTableId && tableNote == o.tableNote &&
           isAvulso == o.isAvulso && clienteAvulso == o.clienteAvulso;
}

RestaurantTableModel RestaurantTableModel::fromJson(const Json& json) {
    const JsonReader r(json);
    RestaurantTableModel table;
    table.id = r.integer("id").value_or(0);
    table.number = r.integer("number").value_or(0);
    // Without a status the table keeps the struct's default, free.
    if (const std::optional<QString> status = r.text("status"))
        table.status = TableStatusText::fromJson(*status);
    table.orderId = r.integer("order_id");
    // A null order counts as no order, just like a missing key; any other value that is not an
    // object rejects the whole table.
    if (const Json* order = r.value("current_order"); order && !order->is_null()) {
        if (!order->is_object()) throw JsonReadError("current_order", "object expected");
        table.currentOrder = TableOrderData::sharedFromJson(*order);
    }
    if (const Json* ids = r.value("grouped_table_ids"); ids && !ids->is_null()) {
        if (!ids->is_array()) throw JsonReadError("grouped_table_ids", "list expected");
        for (const Json& id : *ids) {
            // One bad entry fails the whole read instead of being skipped: 3 is accepted, while
            // 3.0 and "3" throw.
            if (!id.is_number_integer())
                throw JsonReadError("grouped_table_ids", "list of integers expected");
            table.groupedTableIds.append(id.get<qint64>());
        }
    }
    table.groupedWithTableId = r.integer("grouped_with_table_id");
    table.tableNote = r.text("table_note").value_or(QString());
    table.isAvulso = r.boolean("is_avulso").value_or(false);
    table.clienteAvulso = r.text("cliente_avulso");
    return table;
}

std::shared_ptr<RestaurantTableModel> RestaurantTableModel::sharedFromJson(const Json& json) {
    return std::make_shared<RestaurantTableModel>(fromJson(json));
}

namespace {

// The table's keys in their order, for its tree and its text alike.
template <class Out>
void writeTableFields(const RestaurantTableModel& table, Out& out) {
    out.field("id", table.id)
        .field("number", table.number)
        .field("status", TableStatusText::json(table.status))
        .field("order_id", table.orderId);
    // The key is written as null when there is no order, so the output has the same ten keys for
    // every table.
    if (table.currentOrder)
        out.object("current_order", *table.currentOrder);
    else
        out.field("current_order", nullptr);
    out.values("grouped_table_ids", table.groupedTableIds)
        .field("grouped_with_table_id", table.groupedWithTableId)
        .field("table_note", table.tableNote)
        .field("is_avulso", table.isAvulso)
        .field("cliente_avulso", table.clienteAvulso);
}

}  // namespace

Json RestaurantTableModel::toJson() const {
    // Ten is the number of keys written below; it only sizes the storage, so keep it in step when
    // a field is added.
    TableJsonWriter out(10);
    writeTableFields(*this, out);
    return out.take();
}

void RestaurantTableModel::writeJson(JsonTextWriter& out) const {
    // The shared template writes fields only, so the text form has to open and close the object
    // itself.
    out.beginObject();
    writeTableFields(*this, out);
    out.endObject();
}
