/*
 * Turns a page of saved payout methods from JSON into structs and back. Reading goes from the
 * outside in: the page reads its methods and each method its fields, and every level requires an
 * object before it reads a key. In writing, a missing single value becomes null, while a missing
 * list leaves its key out, so it is not written like an empty list.
 */
#include "features/disbursement/domain/models/disbursement_method_model.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace SavedMethod {

// The namespace keeps this type apart from the global MethodFields, which the payout controller
// uses for the inputs of a method kind.
MethodFields MethodFields::fromJson(const Json& json) {
    json::requireObject(json, "method_fields");
    const JsonReader r(json);
    MethodFields f;
    f.userInput = r.asText("user_input");
    f.userData = r.asText("user_data");
    return f;
}

Json MethodFields::toJson() const {
    Json out = Json::object();
    out["user_input"] = json::orNull(userInput);
    out["user_data"] = json::orNull(userData);
    return out;
}

}  // namespace SavedMethod

Methods Methods::fromJson(const Json& json) {
    json::requireObject(json, "methods");
    const JsonReader r(json);
    Methods m;
    // May be none; the payout controller tells repeated methods by this id when it joins pages.
    m.id = r.integerOrText("id");
    m.restaurantId = r.integerOrText("restaurant_id");
    m.deliveryManId = r.integerOrText("delivery_man_id");
    m.withdrawalMethodId = r.integerOrText("withdrawal_method_id");
    m.methodName = r.asText("method_name");
    m.methodFields = r.records<SavedMethod::MethodFields>("method_fields");
    // Kept as an integer, not a bool, so toJson writes a number back.
    m.isDefault = r.integerOrText("is_default");
    m.createdAt = r.asText("created_at");
    m.updatedAt = r.asText("updated_at");
    return m;
}

Json Methods::toJson() const {
    Json out = Json::object();
    out["id"] = json::orNull(id);
    out["restaurant_id"] = json::orNull(restaurantId);
    out["delivery_man_id"] = json::orNull(deliveryManId);
    out["withdrawal_method_id"] = json::orNull(withdrawalMethodId);
    out["method_name"] = json::orNull(methodName);
    // A method with only id 7 is written with that id, null for the seven other single values and
    // no "method_fields" key.
    if (methodFields) out["method_fields"] = json::list(*methodFields);
    out["is_default"] = json::orNull(isDefault);
    out["created_at"] = json::orNull(createdAt);
    out["updated_at"] = json::orNull(updatedAt);
    return out;
}

DisbursementMethodBody DisbursementMethodBody::fromJson(const Json& json) {
    json::requireObject(json, "withdraw_method_list");
    const JsonReader r(json);
    DisbursementMethodBody b;
    // Counts the methods of all pages, not of this one: the controller reads on while it holds
    // fewer. The limit and offset stay text.
    b.totalSize = r.integerOrText("total_size");
    b.limit = r.asText("limit");
    b.offset = r.asText("offset");
    // In a joined body this list holds the methods of every page, while the other values are still
    // those of the first.
    b.methods = r.records<Methods>("methods");
    return b;
}

Json DisbursementMethodBody::toJson() const {
    Json out = Json::object();
    out["total_size"] = json::orNull(totalSize);
    out["limit"] = json::orNull(limit);
    out["offset"] = json::orNull(offset);
    if (methods) out["methods"] = json::list(*methods);
    return out;
}
