/*
 * Turns a cart line and its parts into JSON in two shapes, and sums a line's add-ons. The toJson
 * methods write the line as it is held, nested flavours, selections and product included, while
 * cartModelToOrderItemJson flattens the same line into an order item. Both only read the line.
 */
#include "features/pos/domain/models/cart_model.h"

#include "util/json.h"
#include "util/json_reader.h"

Json CartFlavor::toJson() const {
    Json out = Json::object();
    out["food_id"] = food_id;
    out["name"] = json::toStd(name);
    out["price"] = price;
    out["fraction"] = json::toStd(fraction);
    out["note"] = json::orNull(note);
    return out;
}

Json CartModel::AddOn::toJson() const {
    Json out = Json::object();
    out["id"] = json::orNull(id);
    out["quantity"] = quantity ? Json(*quantity) : Json(nullptr);
    return out;
}

// Matches each selection to the first record with an equal id. A record priced 2.5 and selected
// with quantity 2 adds 5; an absent quantity counts as 1, an absent price as 0, and a selection
// without a matching record adds nothing.
double CartModel::addOnsTotal() const {
    double total = 0;
    for (const AddOn& selection : add_on_ids) {
        for (const AddOns& record : add_ons) {
            if (record.id != selection.id) continue;
            total += record.price.value_or(0) * selection.quantity.value_or(1);
            // Stops at the first match, so a second record with the same id can't charge the
            // selection twice.
            break;
        }
    }
    return total;
}

Json CartModel::toJson() const {
    Json out = Json::object();
    out["price"] = price;
    out["discounted_price"] = discounted_price;
    out["variation"] = json::list(variation);
    out["discount_amount"] = discount_amount;
    out["quantity"] = quantity;
    out["add_on_ids"] = json::list(add_on_ids);
    out["add_ons"] = json::list(add_ons);
    out["is_campaign"] = is_campaign;
    out["note"] = json::orNull(note);
    // The key is left out when there are no extra flavours, whereas an absent note is written as
    // null.
    if (flavors) out["flavors"] = json::list(*flavors);
    out["product"] = product.toJson();
    return out;
}

Json cartModelToOrderItemJson(const CartModel& line) {
    Json out = Json::object();
    out["food_id"] = json::orNull(line.product.id);
    out["item_campaign_id"] = nullptr;
    out["price"] = line.price;
    out["quantity"] = line.quantity;
    QString variant;
    // Only the first variation's type becomes the variant; a line without variations sends one
    // empty string, still inside an array.
    if (!line.variation.isEmpty()) variant = line.variation.first().type.value_or(QString());
    out["variant"] = Json::array({json::toStd(variant)});
    out["variation"] = json::list(line.variation);
    out["discount_amount"] = line.discount_amount;
    // The product's tax is read as a percentage of the unit price: price 20 with tax 10 gives 2.
    // It is not multiplied by quantity.
    out["tax_amount"] = line.price * (line.product.tax.value_or(0) / 100);
    // Two parallel arrays: position i in both belongs to the same selection. Selections 7 without
    // a quantity and 9 with quantity 2 give [7, 9] and [1, 2], so both must be filled in the same
    // pass.
    Json ids = Json::array();
    Json qtys = Json::array();
    for (const CartModel::AddOn& selection : line.add_on_ids) {
        ids.push_back(json::orNull(selection.id));
        qtys.push_back(selection.quantity.value_or(1));
    }
    out["add_on_ids"] = ids;
    out["add_on_qtys"] = qtys;
    if (line.note && !line.note->isEmpty()) out["note"] = json::toStd(*line.note);
    if (line.flavors && !line.flavors->isEmpty()) out["flavors"] = json::list(*line.flavors);
    return out;
}
