/*
 * Reads iFood's cancellation reasons leniently: the list reader passes every element to the
 * single-reason reader, which falls back to defaults for missing fields.
 */
#include "features/order/domain/models/ifood_cancellation_reason.h"

#include "util/json.h"
#include "util/json_reader.h"

IfoodCancellationReason IfoodCancellationReason::fromJson(const Json& json) {
    IfoodCancellationReason reason;
    const Json empty = Json::object();
    // Anything but an object reads as an empty one, so both lookups miss and the description
    // becomes "-".
    const Json& fields = json.is_object() ? json : empty;
    const auto code = fields.find("code");
    // A code must be a JSON string: "501" is kept, the number 501 leaves it unset.
    if (code != fields.end() && code->is_string()) reason.code = json::toQString(*code);
    const auto description = fields.find("description");
    reason.description = description == fields.end() || description->is_null()
                             ? QStringLiteral("-")
                             : json::scalarText(*description);
    return reason;
}

std::optional<QList<IfoodCancellationReason>> IfoodCancellationReason::listFromJson(
    const Json& body) {
    if (!body.is_object()) return std::nullopt;
    const auto data = body.find("data");
    if (data == body.end() || !data->is_array()) return std::nullopt;
    QList<IfoodCancellationReason> reasons;
    for (const Json& element : *data) reasons.append(fromJson(element));
    return reasons;
}
