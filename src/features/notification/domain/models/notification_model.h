#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One notification of the restaurant's feed.
struct NotificationModel final {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> description;
    // A file name under the server's notification image address.
    std::optional<QString> image;
    // "yyyy-MM-dd HH:mm:ss"
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // "new_order", "order_status", "payment_request", "payment_saved" or another kind.
    std::optional<QString> type;
    std::optional<qint64> orderId;
    bool deletable = false;

    // The item's own keys only: "deletable" is true only for JSON true, "description" takes any
    // value in its text form; an id that is not an integer, or another key of the wrong type,
    // throws JsonReadError.
    static NotificationModel fromJson(const Json& json);
    // A feed item as the list answer sends it: its own keys, then title, description, image, type
    // and order_id from its "data" object, which is where the back end puts them.
    static NotificationModel fromFeedItem(const Json& json);
    // Every key at the top level.
    Json toJson() const;

    bool operator==(const NotificationModel&) const = default;
};
