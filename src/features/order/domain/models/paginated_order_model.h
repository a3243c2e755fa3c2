#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/order/domain/models/order_model.h"
#include "util/json_fwd.h"

// One page of past orders with the size of the whole query.
struct PaginatedOrderModel final {
    std::optional<qint64> totalSize;
    std::optional<QString> limit;
    std::optional<QString> offset;
    // Absent when the answer carried none, which is not the same as an empty page.
    std::optional<QList<OrderModel>> orders;

    // Throws JsonReadError, also for any order of the page that cannot be read.
    static PaginatedOrderModel fromJson(const Json& json);
    Json toJson() const;
};
