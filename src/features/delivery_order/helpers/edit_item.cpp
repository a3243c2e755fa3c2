/*
 * Turns a stored order line into an editable one and an edited line into the JSON that is sent.
 * fromOrderLine keeps the stored add-ons as shown entries and leaves the chosen ids and quantities
 * empty, because the record is matched to a product only later. toCartJson writes what the line
 * holds at that moment and checks nothing, so before the choices are resolved the add-on lists go
 * out empty.
 */
#include "features/delivery_order/helpers/edit_item.h"

#include "features/restaurant/domain/models/product.h"

namespace {

Json idList(const QList<qint64>& values) {
    Json list = Json::array();
    for (qint64 value : values) list.push_back(value);
    return list;
}

// The unknown keys are written as null rather than left out, so the entry has the same keys as one
// built from a fresh selection.
Json oldFormEntry(const OldVariation& old) {
    Json entry = Json::object();
    entry["variation_id"] = nullptr;
    entry["name"] = nullptr;
    entry["type"] = old.type ? Json(old.type->toStdString()) : Json(nullptr);
    entry["min"] = nullptr;
    entry["max"] = nullptr;
    entry["required"] = nullptr;
    return entry;
}

}  // namespace

Json EditItem::toCartJson() const {
    Json entry = Json::object();
    entry["food_id"] = foodId ? Json(*foodId) : Json(nullptr);
    entry["price"] = price;
    entry["quantity"] = quantity;
    Json variants = Json::array();
    for (const QString& text : variant) variants.push_back(text.toStdString());
    entry["variant"] = std::move(variants);
    Json entries = Json::array();
    for (const Json& one : variation) entries.push_back(one);
    entry["variation"] = std::move(entries);
    // Ids and quantities are matched by position: the second quantity belongs to the second id.
    entry["add_on_ids"] = idList(addOnIds);
    entry["add_on_qtys"] = idList(addOnQtys);
    entry["tax_amount"] = taxAmount;
    entry["discount_amount"] = discountAmount;
    entry["note"] = note.toStdString();
    return entry;
}

EditItem EditItem::fromOrderLine(const OrderDetailsModel& line) {
    EditItem item;
    QStringList labels;
    // The old form is read only when the record has no entry of the new form, so the two never mix
    // in one line.
    if (!line.variation.isEmpty()) {
        for (const Variation& entry : line.variation) {
            item.variation.append(entry.toJson());
            if (!entry.type.value_or(QString()).isEmpty()) labels.append(*entry.type);
        }
    } else {
        for (const OldVariation& entry : line.oldVariation) {
            item.variation.append(oldFormEntry(entry));
            if (!entry.type.value_or(QString()).isEmpty()) labels.append(*entry.type);
        }
    }
    // Types "Grande" and "Calabresa-Mussarela" give "Grande / Calabresa-Mussarela", the shape
    // matchVariationLabel cuts apart again.
    item.currentVariationLabel = labels.join(QStringLiteral(" / "));
    if (!line.variant.value_or(QString()).isEmpty()) item.variant = QStringList{*line.variant};
    item.foodId = line.foodId;
    item.name = line.foodDetails && line.foodDetails->name ? *line.foodDetails->name
                                                           : QStringLiteral("Item");
    item.price = line.price.value_or(0);
    item.quantity = line.quantity.value_or(1);
    item.taxAmount = line.taxAmount.value_or(0);
    item.discountAmount = line.discountOnFood.value_or(0);
    item.orderAddOns = line.addOns.value_or(QList<AddOn>());
    item.note = line.note.value_or(QString());
    item.noteInput = item.note;
    item.resolving = !item.orderAddOns.isEmpty() || item.foodId.has_value();
    return item;
}
