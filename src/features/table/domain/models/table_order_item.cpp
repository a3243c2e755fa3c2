/*
 * Reads and writes the lines of a table order and their flavours, and works out what a line costs.
 * Reading gives most missing keys a default but keeps some optional fields empty, and writing then
 * leaves the line's empty optional keys out, so absence survives a read and a write. Each type has
 * one field template that serves both its JSON tree and its streamed text; a key added there
 * reaches both, but must be added to fromJson too.
 */
#include "features/table/domain/models/table_order_item.h"

#include "features/table/domain/models/table_json_writer.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/json_text_writer.h"
#include "util/money_rounding.h"

namespace {

// A list whose entries are each taken in their text form.
QStringList lineTextsOf(const JsonReader& r, std::string_view key) {
    // A missing list gives no texts. An entry that is itself an object or a list is kept as its
    // JSON text, so it still yields one string and the result has as many entries as the list.
    const std::optional<Json> list = r.array(key);
    QStringList out;
    if (!list) return out;
    for (const Json& entry : *list)
        out.append(entry.is_object() || entry.is_array() ? json::toText(entry)
                                                         : json::scalarText(entry));
    return out;
}

// A line always gets an instant: the current time stands in both for a missing text and for one
// that does not parse.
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

namespace {

// The keys of a flavour and of a line in their order, for their tree and their text alike.
template <class Out>
void writeFlavorFields(const FlavorSplitEntry& flavor, Out& out) {
    out.field("name", flavor.name).field("note", flavor.note);
}

template <class Out>
void writeLineFields(const TableOrderItem& line, Out& out) {
    out.field("product_id", line.productId)
        .field("product_name", line.productName)
        .field("quantity", line.quantity)
        .field("price", line.price)
        .field("discounted_price", line.discountedPrice)
        .field("total_add_on_price", line.totalAddOnPrice)
        .field("note", line.note)
        .values("add_on_names", line.addOnNames)
        .values("variation_names", line.variationNames)
        .records("flavor_split", line.flavorSplit);
    // The four optional keys are written only when they hold a value; an empty text or a 0 that
    // was set is still written.
    if (line.flavorSizeLabel) out.field("flavor_size_label", *line.flavorSizeLabel);
    out.field("added_at", line.addedAt.toIsoText()).field("removed", line.removed);
    if (line.employeeId) out.field("employee_id", *line.employeeId);
    if (line.employeeName) out.field("employee_name", *line.employeeName);
    if (line.transferredFromTable) out.field("transferred_from_table", *line.transferredFromTable);
}

}  // namespace

Json FlavorSplitEntry::toJson() const {
    TableJsonWriter out(2);
    writeFlavorFields(*this, out);
    return out.take();
}

void FlavorSplitEntry::writeJson(JsonTextWriter& out) const {
    out.beginObject();
    writeFlavorFields(*this, out);
    out.endObject();
}

double TableOrderItem::lineTotal() const {
    // The add-ons already cover all units, so they are added once, after the multiplication: 3
    // units at 9.90 with 4.50 of add-ons give 29.70 + 4.50 = 34.20. Neither price nor removed is
    // looked at, so a caller that wants removed lines left out must skip them itself.
    return roundToCents(discountedPrice * static_cast<double>(quantity) + totalAddOnPrice);
}

TableOrderItem TableOrderItem::fromJson(const Json& json) {
    const JsonReader r(json);
    TableOrderItem item;
    item.productId = r.integer("product_id").value_or(0);
    item.productName = r.text("product_name").value_or(QString());
    // A line without a quantity counts as one unit, like the member's default, not as none.
    item.quantity = r.integer("quantity").value_or(1);
    item.price = r.number("price").value_or(0);
    // This does not fall back to price when the key is missing: it becomes 0, and lineTotal then
    // counts the add-ons alone.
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
    // The 16 matches a line with all its keys: 12 that are always written and the 4 optional ones.
    TableJsonWriter out(16);
    writeLineFields(*this, out);
    return out.take();
}

void TableOrderItem::writeJson(JsonTextWriter& out) const {
    out.beginObject();
    writeLineFields(*this, out);
    out.endObject();
}
