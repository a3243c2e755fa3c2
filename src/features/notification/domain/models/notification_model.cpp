/*
 * Turns the server's notification JSON into NotificationModel values and writes them out again as
 * flat JSON. fromFeedItem runs fromJson on the whole item first, so a key of the wrong type there
 * throws before "data" is looked at. It then replaces title, description and image, and fills type
 * and order id, from "data". toJson writes all nine values side by side, with no "data" object.
 */
#include "features/notification/domain/models/notification_model.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// A value of "data" in its text form; false counts as no value.
std::optional<QString> dataText(const JsonReader& data, std::string_view key) {
    // Tested before anyText sees the value, so false never becomes a text; true still goes on to
    // it.
    const Json* v = data.value(key);
    if (v && v->is_boolean() && !v->get<bool>()) return std::nullopt;
    return anyText(data, key);
}

// Goes by way of the text form, so 42 and "42" both give 42. An empty text, one like "abc" or a
// number too large for qint64 gives none rather than an exception, which keeps the rest of the
// item.
std::optional<qint64> dataOrderId(const JsonReader& data) {
    const std::optional<QString> text = dataText(data, "order_id");
    if (!text || text->isEmpty()) return std::nullopt;
    bool ok = false;
    const qint64 id = text->toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return id;
}

}  // namespace

NotificationModel NotificationModel::fromJson(const Json& json) {
    json::requireObject(json, "notification");
    const JsonReader r(json);
    NotificationModel n;
    const Json* deletable = r.value("deletable");
    n.deletable = deletable && deletable->is_boolean() && deletable->get<bool>();
    n.id = r.integer("id");
    n.title = r.text("title");
    n.description = anyText(r, "description");
    n.image = r.text("image");
    n.createdAt = r.text("created_at");
    n.updatedAt = r.text("updated_at");
    return n;
}

NotificationModel NotificationModel::fromFeedItem(const Json& json) {
    NotificationModel n = fromJson(json);
    static const Json noData;
    const Json* data = JsonReader(json).value("data");
    // A "data" that is not an object has no values: JsonReader reads it as one without keys.
    const JsonReader d(data ? *data : noData);
    // Assigned even when "data" lacks the key: an item with a top-level title and none in "data"
    // ends without a title.
    n.title = dataText(d, "title");
    n.description = dataText(d, "description");
    n.image = dataText(d, "image");
    n.type = dataText(d, "type");
    n.orderId = dataOrderId(d);
    return n;
}

Json NotificationModel::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["title"] = orNull(title);
    out["description"] = orNull(description);
    out["image"] = orNull(image);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    out["type"] = orNull(type);
    out["order_id"] = orNull(orderId);
    out["deletable"] = deletable;
    return out;
}
