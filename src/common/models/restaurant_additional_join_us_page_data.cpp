/*
 * Converts the extra sign-up fields between JSON and optional members, going down from the page to
 * its list of Data and from there to each field's MediaData. Only the page checks here that its
 * input is an object. Writing mirrors reading, key for key.
 */
#include "common/models/restaurant_additional_join_us_page_data.h"

#include "util/json.h"
#include "util/json_reader.h"

RestaurantAdditionalJoinUsPageData::Data RestaurantAdditionalJoinUsPageData::Data::fromJson(
    const Json& json) {
    const JsonReader r(json);
    Data d;
    d.fieldType = r.text("field_type");
    d.inputData = r.text("input_data");
    d.checkData = r.textList("check_data");
    d.mediaData = r.record<MediaData>("media_data");
    d.placeholderData = r.text("placeholder_data");
    d.isRequired = r.integer("is_required");
    return d;
}

Json RestaurantAdditionalJoinUsPageData::Data::toJson() const {
    using json::orNull;
    Json j = Json::object();
    j["field_type"] = orNull(fieldType);
    j["input_data"] = orNull(inputData);
    j["check_data"] = orNull(checkData);
    // Unlike its neighbours, this key is left out when unset instead of going through orNull.
    if (mediaData) j["media_data"] = mediaData->toJson();
    j["placeholder_data"] = orNull(placeholderData);
    j["is_required"] = orNull(isRequired);
    return j;
}

RestaurantAdditionalJoinUsPageData RestaurantAdditionalJoinUsPageData::fromJson(const Json& json) {
    json::requireObject(json, "restaurant_additional_join_us_page_data");
    const JsonReader r(json);
    RestaurantAdditionalJoinUsPageData page;
    page.data = r.records<Data>("data");
    return page;
}

Json RestaurantAdditionalJoinUsPageData::toJson() const {
    Json j = Json::object();
    // An unset list gives an empty object, while a list that is set but empty still writes the
    // key.
    if (data) j["data"] = json::list(*data);
    return j;
}
