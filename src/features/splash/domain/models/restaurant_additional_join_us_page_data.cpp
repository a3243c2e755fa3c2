/*
 * Converts a page of form field descriptions between JSON and records. The page reads its list
 * through Data::fromJson, which in turn reads a nested MediaData; a list element that is not an
 * object makes the whole read throw.
 */
#include "features/splash/domain/models/restaurant_additional_join_us_page_data.h"

#include "features/splash/domain/models/model_json.h"
#include "util/json_reader.h"

RestaurantAdditionalJoinUsPageData::Data RestaurantAdditionalJoinUsPageData::Data::fromJson(
    const Json& json) {
    const JsonReader r(json);
    Data d;
    d.fieldType = r.text("field_type");
    d.inputData = r.text("input_data");
    d.checkData = r.textList("check_data");
    d.mediaData = config_json::record<MediaData>(r, "media_data");
    d.placeholderData = r.text("placeholder_data");
    d.isRequired = r.integer("is_required");
    return d;
}

Json RestaurantAdditionalJoinUsPageData::Data::toJson() const {
    using config_json::value;
    Json j = Json::object();
    j["field_type"] = value(fieldType);
    j["input_data"] = value(inputData);
    j["check_data"] = value(checkData);
    // Unlike the plain fields, which are written as null when absent, a missing media record
    // leaves its key out.
    if (mediaData) j["media_data"] = mediaData->toJson();
    j["placeholder_data"] = value(placeholderData);
    j["is_required"] = value(isRequired);
    return j;
}

RestaurantAdditionalJoinUsPageData RestaurantAdditionalJoinUsPageData::fromJson(const Json& json) {
    const JsonReader r(json);
    RestaurantAdditionalJoinUsPageData page;
    page.data = config_json::records<Data>(r, "data");
    return page;
}

Json RestaurantAdditionalJoinUsPageData::toJson() const {
    Json j = Json::object();
    // An absent list leaves the key out, while an empty one is written as [].
    if (data) j["data"] = config_json::list(*data);
    return j;
}
