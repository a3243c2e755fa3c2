#pragma once

#include <QString>

#include <optional>

#include "features/order/domain/models/order_status.h"
#include "features/order/domain/models/order_type.h"
#include "support/backend_double.h"
#include "util/json_fwd.h"

// Orders as the back end sends them, for the order feature's tests.
namespace OrderTestData {

inline Json order(qint64 id, const char* status, const char* type, const char* via = "vendor_app") {
    return Json{{"id", id},
                {"order_amount", 45.9},
                {"payment_method", "cash_on_delivery"},
                {"order_status", status},
                {"order_type", type},
                {"created_via", via},
                {"customer", {{"id", 9}, {"f_name", "Ana"}}}};
}

inline Json line(qint64 id, qint64 orderId, const char* name, double price, qint64 quantity) {
    return Json{{"id", id},
                {"food_id", 100 + id},
                {"order_id", orderId},
                {"price", price},
                {"food_details", {{"id", 100 + id}, {"name", name}, {"price", price}}},
                {"quantity", quantity},
                {"add_ons", Json::array({{{"name", "Bacon"}, {"price", 4}, {"quantity", 1}},
                                         {{"name", ""}, {"price", 1}, {"quantity", 1}}})},
                {"variation", Json::array({{{"type", "Grande"}, {"price", 5}}})}};
}

// A status or type as the back end writes it; a null text is none.
inline std::optional<OrderStatusValue> statusValue(const QString& text) {
    if (text.isNull()) return std::nullopt;
    return OrderStatusValue::read(text);
}
inline std::optional<OrderTypeValue> typeValue(const QString& text) {
    if (text.isNull()) return std::nullopt;
    return OrderTypeValue::read(text);
}
// The back end's text of a status; a null text for none.
inline QString statusText(const std::optional<OrderStatus>& status) {
    return status ? backendText(*status) : QString();
}
inline QString statusText(const std::optional<OrderStatusValue>& status) {
    return status ? status->text() : QString();
}

// The query's order_id, or -1.
inline qint64 orderIdOf(const RecordedRequest& request) {
    for (const QString& pair : request.query.split(QLatin1Char('&'))) {
        if (pair.startsWith(QLatin1String("order_id="))) return pair.mid(9).toLongLong();
    }
    return -1;
}

}  // namespace OrderTestData
