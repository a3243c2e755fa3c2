#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// The kind of a notification's deep link; its text form is "NotificationType." + the name.
enum class NotificationType { general, order, message };

// Whom a chat screen talks to, and the data of a notification that opens a screen. Travels inside
// the splash and chat routes as the JSON that toJson writes and fromJson reads back.
struct NotificationBodyModel final {
    std::optional<NotificationType> notificationType;  // "order_notification"
    std::optional<qint64> orderId;
    std::optional<qint64> customerId;
    std::optional<qint64> deliveryManId;
    std::optional<qint64> conversationId;
    std::optional<QString> type;  // the other participant's kind

    // Throws JsonReadError for a value of another JSON type.
    static NotificationBodyModel fromJson(const Json& json);
    Json toJson() const;

    // "NotificationType.order" and the like; any other text, and none, give general.
    static NotificationType convertToEnum(const std::optional<QString>& text);
    static QString typeText(NotificationType type);
};
