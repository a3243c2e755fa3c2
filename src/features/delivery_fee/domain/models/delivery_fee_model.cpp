/*
 * Turns one fee record from loose server JSON into a model, and a model into the body of a
 * creation.
 */
#include "features/delivery_fee/domain/models/delivery_fee_model.h"

#include "util/json.h"
#include "util/json_reader.h"

DeliveryFeeModel DeliveryFeeModel::fromJson(const Json& json) {
    const JsonReader r(json);
    DeliveryFeeModel fee;
    if (const Json* id = r.value("id")) fee.id = json::integerOrText(*id);
    fee.neighborhood = anyText(r, "neighborhood").value_or(QString());
    // A missing neighborhood becomes an empty text and a missing fee becomes 0, so one incomplete
    // record does not stop the reading.
    fee.deliveryFee = r.numberOrText("delivery_fee").value_or(0);
    // A text "1" is not active: the server sends the number or a boolean.
    fee.status = r.trueOrOne("status");
    return fee;
}

Json DeliveryFeeModel::toJson() const {
    Json out = Json::object();
    out["neighborhood"] = json::toStd(neighborhood);
    out["delivery_fee"] = deliveryFee;
    out["status"] = status;
    return out;
}
