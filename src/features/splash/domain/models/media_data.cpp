/*
 * Converts media settings between JSON and four optional integers. Reading and writing use the
 * same keys, and an absent value is written as null, so all four keys appear in the output.
 */
#include "features/splash/domain/models/media_data.h"

#include "features/splash/domain/models/model_json.h"
#include "util/json_reader.h"

MediaData MediaData::fromJson(const Json& json) {
    const JsonReader r(json);
    MediaData m;
    m.uploadMultipleFiles = r.integer("upload_multiple_files");
    m.image = r.integer("image");
    m.pdf = r.integer("pdf");
    m.docs = r.integer("docs");
    return m;
}

Json MediaData::toJson() const {
    using config_json::value;
    Json j = Json::object();
    j["upload_multiple_files"] = value(uploadMultipleFiles);
    j["image"] = value(image);
    j["pdf"] = value(pdf);
    j["docs"] = value(docs);
    return j;
}
