/*
 * Maps the cuisine list and its entries between JSON and structs; the list reader passes each
 * entry to Cuisines::fromJson, so one entry that does not read fails the whole list.
 */
#include "features/restaurant/domain/models/cuisine_model.h"

#include "util/json.h"
#include "util/json_reader.h"

Cuisines Cuisines::fromJson(const Json& json) {
    json::requireObject(json, "cuisine");
    const JsonReader r(json);
    Cuisines c;
    c.id = r.integer("id");
    c.name = r.text("name");
    c.image = r.text("image");
    c.status = r.integer("status");
    c.slug = r.text("slug");
    c.createdAt = r.text("created_at");
    c.updatedAt = r.text("updated_at");
    return c;
}

Json Cuisines::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["name"] = orNull(name);
    out["image"] = orNull(image);
    out["status"] = orNull(status);
    out["slug"] = orNull(slug);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    return out;
}

CuisineModel CuisineModel::fromJson(const Json& json) {
    json::requireObject(json, "cuisine list");
    CuisineModel m;
    // The key has a capital C, here and in toJson, and JSON keys are case-sensitive: "cuisines"
    // would read as no list.
    m.cuisines = JsonReader(json).records<Cuisines>("Cuisines");
    return m;
}

Json CuisineModel::toJson() const {
    Json out = Json::object();
    if (cuisines) out["Cuisines"] = json::list(*cuisines);
    return out;
}
