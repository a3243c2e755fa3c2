/*
 * Carries a notification's target through JSON and back. The kind travels as a text that typeText
 * produces and convertToEnum recognises, so both directions share one spelling; the ids and the
 * participant kind travel as plain values or null.
 */
#include "features/chat/domain/models/notification_body_model.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

Json orNull(const std::optional<qint64>& v) {
    return v ? Json(*v) : Json(nullptr);
}

}  // namespace

NotificationType NotificationBodyModel::convertToEnum(const std::optional<QString>& text) {
    // An empty optional equals no text, so it falls through both comparisons to general. That is
    // also why general needs no comparison of its own.
    if (text == typeText(NotificationType::order)) return NotificationType::order;
    if (text == typeText(NotificationType::message)) return NotificationType::message;
    return NotificationType::general;
}

QString NotificationBodyModel::typeText(NotificationType type) {
    switch (type) {
        case NotificationType::general:
            return QStringLiteral("NotificationType.general");
        case NotificationType::order:
            return QStringLiteral("NotificationType.order");
        case NotificationType::message:
            return QStringLiteral("NotificationType.message");
    }
    // Reached just for a value outside the enum, which is then written as general.
    return QStringLiteral("NotificationType.general");
}

NotificationBodyModel NotificationBodyModel::fromJson(const Json& json) {
    const JsonReader r(json);
    NotificationBodyModel m;
    m.notificationType = convertToEnum(r.text("order_notification"));
    m.orderId = r.integer("order_id");
    m.customerId = r.integer("customer_id");
    m.deliveryManId = r.integer("delivery_man_id");
    m.conversationId = r.integer("conversation_id");
    m.type = r.text("type");
    return m;
}

Json NotificationBodyModel::toJson() const {
    Json j = Json::object();
    // An empty kind is written as the text "null", not as a JSON null. Reading it back gives
    // general, so an empty kind doesn't survive the round trip.
    j["order_notification"] =
        json::toStd(notificationType ? typeText(*notificationType) : QStringLiteral("null"));
    j["order_id"] = orNull(orderId);
    j["customer_id"] = orNull(customerId);
    j["delivery_man_id"] = orNull(deliveryManId);
    j["conversation_id"] = orNull(conversationId);
    j["type"] = type ? Json(json::toStd(*type)) : Json(nullptr);
    return j;
}
