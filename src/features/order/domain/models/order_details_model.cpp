/*
 * Converts one product line of an order, with its add-ons, flavours and variations, between JSON
 * and records. The line's reader hands nested objects to the readers of their own types, so an
 * error in one of them ends the whole read. Two keys arrive in more than one form: "variation" is
 * sorted into one of two lists, and "flavors" may be a list or a text holding one. Writing uses a
 * single form for each.
 */
#include "features/order/domain/models/order_details_model.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {}  // namespace

AddOn AddOn::fromJson(const Json& json) {
    json::requireObject(json, "add_on");
    const JsonReader r(json);
    AddOn a;
    a.name = r.text("name");
    a.price = r.number("price");
    const Json* quantity = r.value("quantity");
    // Stays false when the value is missing, null, an object or a list, because the conversion is
    // then skipped. Those cases and text that does not parse, such as "two", so meet in the one
    // throw below.
    bool ok = false;
    const qint64 q =
        quantity && !quantity->is_null() && !quantity->is_object() && !quantity->is_array()
            ? json::scalarText(*quantity).toLongLong(&ok)
            : 0;
    if (!ok) throw JsonReadError("quantity", "expected a whole number");
    a.quantity = q;
    return a;
}

Json AddOn::toJson() const {
    return Json{
        {"name", json::orNull(name)}, {"price", json::orNull(price)}, {"quantity", quantity}};
}

Flavor Flavor::fromJson(const Json& json) {
    json::requireObject(json, "flavor");
    const JsonReader r(json);
    Flavor f;
    f.name = r.text("name");
    // Unlike the other prices here, this one may also come as text; it is kept as a number and
    // written back as one.
    f.price = r.numberOrText("price");
    f.fraction = r.text("fraction");
    f.note = r.text("note");
    return f;
}

Json Flavor::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["name"] = orNull(name);
    out["price"] = orNull(price);
    out["fraction"] = orNull(fraction);
    out["note"] = orNull(note);
    return out;
}

OldVariation OldVariation::fromJson(const Json& json) {
    json::requireObject(json, "variation");
    const JsonReader r(json);
    OldVariation v;
    v.type = r.text("type");
    v.price = r.number("price");
    return v;
}

Json OldVariation::toJson() const {
    return Json{{"type", json::orNull(type)}, {"price", json::orNull(price)}};
}

OrderDetailsModel OrderDetailsModel::fromJson(const Json& json) {
    json::requireObject(json, "order_details");
    const JsonReader r(json);
    OrderDetailsModel d;
    d.id = r.integer("id");
    d.foodId = r.integer("food_id");
    d.orderId = r.integer("order_id");
    d.price = r.number("price");
    d.foodDetails = r.record<Product>("food_details");
    // A missing or empty list leaves both variation lists empty.
    if (const auto variations = r.array("variation"); variations && !variations->empty()) {
        // All elements are checked before the first one is inspected, because the key lookups
        // below rely on it being an object.
        for (const Json& e : *variations) {
            if (!e.is_object()) throw JsonReadError("variation", "expected a list of objects");
        }
        // The first element tells the form: options under "values" mean the catalogue's form.
        const Json& first = variations->front();
        // The choice holds for the whole list: a first element with only "type" and "price" sends
        // every element to the old form, and so does "values": null. The contains test has to come
        // first, since [] on a const object must not be used with a missing key.
        const bool newForm = first.contains("values") && !first["values"].is_null();
        for (const Json& e : *variations) {
            if (newForm)
                d.variation.append(Variation::fromJson(e));
            else
                d.oldVariation.append(OldVariation::fromJson(e));
        }
    }
    d.addOns = r.records<AddOn>("add_ons");
    d.discountOnFood = r.number("discount_on_food");
    d.discountType = r.text("discount_type");
    d.quantity = r.integer("quantity");
    d.taxAmount = r.number("tax_amount");
    d.variant = r.text("variant");
    d.createdAt = r.text("created_at");
    d.updatedAt = r.text("updated_at");
    d.itemCampaignId = r.integer("item_campaign_id");
    d.totalAddOnPrice = r.number("total_add_on_price");
    d.note = r.text("note");
    // Both forms end up in one value: a list is taken as it is, a text is parsed first. An empty
    // text leaves the value unset and so counts as no flavours, while text that is not JSON is an
    // error.
    if (const Json* flavors = r.value("flavors"); flavors && !flavors->is_null()) {
        std::optional<Json> value;
        if (flavors->is_string()) {
            const std::string& text = flavors->get_ref<const std::string&>();
            if (!text.empty()) {
                value = json::parse(text);
                if (!value) throw JsonReadError("flavors", "expected JSON text");
            }
        } else {
            value = *flavors;
        }
        // Parsed content that is not a list, such as the text "5", leaves the flavours absent
        // without an error. An empty list is kept as a present but empty one.
        if (value && value->is_array()) {
            QList<Flavor> list;
            for (const Json& e : *value) {
                if (!e.is_object()) throw JsonReadError("flavors", "expected a list of objects");
                list.append(Flavor::fromJson(e));
            }
            d.flavors = list;
        }
    }
    return d;
}

Json OrderDetailsModel::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["food_id"] = orNull(foodId);
    out["order_id"] = orNull(orderId);
    out["price"] = orNull(price);
    // Product, add-ons and flavours lose their key when absent, whereas the plain fields keep
    // theirs.
    if (foodDetails) out["food_details"] = foodDetails->toJson();
    out["variation"] = json::list(variation);
    if (addOns) out["add_ons"] = json::list(*addOns);
    out["discount_on_food"] = orNull(discountOnFood);
    out["discount_type"] = orNull(discountType);
    out["quantity"] = orNull(quantity);
    out["tax_amount"] = orNull(taxAmount);
    out["variant"] = orNull(variant);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    out["item_campaign_id"] = orNull(itemCampaignId);
    out["total_add_on_price"] = orNull(totalAddOnPrice);
    out["note"] = orNull(note);
    // Goes out as a list even when it was read from a text.
    if (flavors) out["flavors"] = json::list(*flavors);
    return out;
}
