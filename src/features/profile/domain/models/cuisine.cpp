/*
 * Converts a store's cuisines, and the link record nested in them, between JSON and structs. The
 * link's ids go through a tolerant helper that accepts numbers and numeric texts, while the
 * cuisine's own fields use the common reader directly.
 */
#include "features/profile/domain/models/cuisine.h"

#include <string>

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// The server sends these ids as numbers on some records and as texts on others.
std::optional<qint64> idFromNumberOrText(const JsonReader& r, std::string_view key) {
    const Json* v = r.value(key);
    if (!v || v->is_null()) return std::nullopt;
    // Only an integer passes here: 5 is read, but 5.0 is a floating-point value and ends at the
    // throw below.
    if (v->is_number_integer()) return r.integer(key);
    if (v->is_string()) {
        bool ok = false;
        const qint64 id = json::toQString(*v).toLongLong(&ok);
        // The whole text must be a number: "12" gives 12, while "12a" leaves ok false and falls
        // through to the throw.
        if (ok) return id;
    }
    throw JsonReadError(std::string(key), "expected an integer or the text of one");
}

}  // namespace

Pivot Pivot::fromJson(const Json& json) {
    json::requireObject(json, "pivot");
    const JsonReader r(json);
    Pivot p;
    p.restaurantId = idFromNumberOrText(r, "restaurant_id");
    p.cuisineId = idFromNumberOrText(r, "cuisine_id");
    return p;
}

Json Pivot::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["restaurant_id"] = orNull(restaurantId);
    out["cuisine_id"] = orNull(cuisineId);
    return out;
}

Cuisine Cuisine::fromJson(const Json& json) {
    json::requireObject(json, "cuisine");
    const JsonReader r(json);
    Cuisine c;
    // This id does not go through the tolerant helper, so the text form accepted for the link's
    // ids is not handled here.
    c.id = r.integer("id");
    c.name = r.text("name");
    c.image = r.text("image");
    c.status = r.integer("status");
    c.slug = r.text("slug");
    c.createdAt = r.text("created_at");
    c.updatedAt = r.text("updated_at");
    c.pivot = r.record<Pivot>("pivot");
    return c;
}

Json Cuisine::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["name"] = orNull(name);
    out["image"] = orNull(image);
    out["status"] = orNull(status);
    out["slug"] = orNull(slug);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    // The link's key is left out when there is none, whereas the other absent fields are written
    // as null.
    if (pivot) out["pivot"] = pivot->toJson();
    return out;
}
