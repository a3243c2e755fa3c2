/*
 * Converts the restaurant's cancellation reasons, with the paging fields around them, between JSON
 * and records. Reading checks for an object first and then takes the fields through a JsonReader;
 * writing puts the same keys back.
 */
#include "features/order/domain/models/order_cancellation_body_model.h"

#include "util/json.h"
#include "util/json_reader.h"

CancellationData CancellationData::fromJson(const Json& json) {
    json::requireObject(json, "cancellation reason");
    const JsonReader r(json);
    CancellationData c;
    c.id = r.integer("id");
    c.reason = r.text("reason");
    c.userType = r.text("user_type");
    c.status = r.integer("status");
    c.createdAt = r.text("created_at");
    c.updatedAt = r.text("updated_at");
    return c;
}

Json CancellationData::toJson() const {
    using json::orNull;
    // All six keys are written even when a field is absent, so the object's shape does not depend
    // on the data.
    Json out = Json::object();
    out["id"] = orNull(id);
    out["reason"] = orNull(reason);
    out["user_type"] = orNull(userType);
    out["status"] = orNull(status);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    return out;
}

OrderCancellationBodyModel OrderCancellationBodyModel::fromJson(const Json& json) {
    json::requireObject(json, "cancellation reasons");
    const JsonReader r(json);
    OrderCancellationBodyModel m;
    m.totalSize = r.integer("total_size");
    m.limit = r.text("limit");
    m.offset = r.text("offset");
    const auto reasons = r.records<CancellationData>("reasons");
    // The paging fields may be absent, but a body without the list fails as a whole, so a returned
    // model has had its reasons read.
    if (!reasons) throw JsonReadError("reasons", "expected a list of objects, got nothing");
    m.reasons = *reasons;
    return m;
}

Json OrderCancellationBodyModel::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["total_size"] = orNull(totalSize);
    out["limit"] = orNull(limit);
    out["offset"] = orNull(offset);
    out["reasons"] = json::list(reasons);
    return out;
}
