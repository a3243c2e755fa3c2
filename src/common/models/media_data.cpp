/*
 * Moves four optional whole numbers between JSON and the struct under matching keys, without
 * limiting their range.
 */
#include "common/models/media_data.h"

#include "util/json.h"
#include "util/json_reader.h"

MediaData MediaData::fromJson(const Json& json) {
    json::requireObject(json, "media_data");
    const JsonReader r(json);
    MediaData m;
    m.uploadMultipleFiles = r.integer("upload_multiple_files");
    m.image = r.integer("image");
    m.pdf = r.integer("pdf");
    m.docs = r.integer("docs");
    return m;
}

// The numbers are written as held: 0 remains a value distinct from none, and all four keys are
// present either way.
Json MediaData::toJson() const {
    using json::orNull;
    Json j = Json::object();
    j["upload_multiple_files"] = orNull(uploadMultipleFiles);
    j["image"] = orNull(image);
    j["pdf"] = orNull(pdf);
    j["docs"] = orNull(docs);
    return j;
}
