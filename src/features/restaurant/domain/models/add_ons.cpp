/*
 * Maps an add-on between JSON and its struct, with the same keys in both directions.
 */
#include "features/restaurant/domain/models/add_ons.h"

#include "util/json.h"
#include "util/json_reader.h"

AddOns AddOns::fromJson(const Json& json) {
    json::requireObject(json, "add-on");
    const JsonReader r(json);
    AddOns a;
    a.id = r.integer("id");
    a.name = r.text("name");
    a.price = r.number("price");
    a.status = r.integer("status");
    a.translations = r.records<Translation>("translations");
    a.addonStock = r.integer("addon_stock");
    a.stockType = r.text("stock_type");
    return a;
}

Json AddOns::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["name"] = orNull(name);
    out["price"] = orNull(price);
    out["status"] = orNull(status);
    // Unlike the other fields, an absent list leaves its key out instead of writing null; a list
    // that is present but empty is still written.
    if (translations) out["translations"] = json::list(*translations);
    out["addon_stock"] = orNull(addonStock);
    out["stock_type"] = orNull(stockType);
    return out;
}
