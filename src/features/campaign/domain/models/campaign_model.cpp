/*
 * Reads a campaign from JSON and writes it back under the same twelve keys, so a key changed in
 * one direction has to be changed in the other.
 */
#include "features/campaign/domain/models/campaign_model.h"

#include "util/json.h"
#include "util/json_reader.h"

CampaignModel CampaignModel::fromJson(const Json& json) {
    // Comes first because the reader looks fields up by key, which only an object has.
    json::requireObject(json, "campaign");
    const JsonReader r(json);
    CampaignModel c;
    c.id = r.integerOrText("id");
    c.title = r.text("title");
    c.image = r.text("image");
    c.description = r.text("description");
    c.createdAt = r.text("created_at");
    c.updatedAt = r.text("updated_at");
    c.startTime = r.text("start_time");
    c.endTime = r.text("end_time");
    c.availableDateStarts = r.text("available_date_starts");
    c.availableDateEnds = r.text("available_date_ends");
    c.vendorStatus = r.text("vendor_status");
    // The back end writes the flag as a boolean or as 0 and 1.
    c.isJoined = r.optionalFlag("is_joined");
    return c;
}

Json CampaignModel::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["title"] = orNull(title);
    out["image"] = orNull(image);
    out["description"] = orNull(description);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    out["start_time"] = orNull(startTime);
    out["end_time"] = orNull(endTime);
    out["available_date_starts"] = orNull(availableDateStarts);
    out["available_date_ends"] = orNull(availableDateEnds);
    out["vendor_status"] = orNull(vendorStatus);
    // An unknown flag is written as null, not false. That keeps it apart from a plain "not
    // joined", although joined() answers false for both.
    out["is_joined"] = orNull(isJoined);
    return out;
}
