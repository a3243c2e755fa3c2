/*
 * Converts a category between its JSON object and the record. Both directions use the same keys
 * except "childes", which is only read, so a category holding children does not compare equal
 * after a round trip.
 */
#include "features/category/domain/models/category_model.h"

#include "util/json.h"
#include "util/json_reader.h"

CategoryModel CategoryModel::fromJson(const Json& json) {
    json::requireObject(json, "category");
    const JsonReader r(json);
    CategoryModel c;
    c.id = r.integer("id");
    c.name = r.text("name");
    c.image = r.text("image");
    // The back end has sent these as numbers and as digit texts.
    c.parentId = r.integerOrText("parent_id");
    c.position = r.integerOrText("position");
    c.priority = r.integerOrText("priority");
    c.childes = r.records<CategoryModel>("childes");
    c.visivelNoAppCliente = r.flag("visivel_no_app_cliente");
    return c;
}

Json CategoryModel::toJson() const {
    using json::orNull;
    // Unset values are written as null instead of being left out, so the keys are the same for
    // each category.
    Json out = Json::object();
    out["id"] = orNull(id);
    out["name"] = orNull(name);
    out["image"] = orNull(image);
    out["parent_id"] = orNull(parentId);
    out["position"] = orNull(position);
    out["priority"] = orNull(priority);
    out["visivel_no_app_cliente"] = visivelNoAppCliente;
    return out;
}
