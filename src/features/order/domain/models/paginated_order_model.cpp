/*
 * Reads and writes one page of orders, leaving each order to OrderModel. Limit and offset are kept
 * as texts.
 */
#include "features/order/domain/models/paginated_order_model.h"

#include "util/json.h"
#include "util/json_reader.h"

PaginatedOrderModel PaginatedOrderModel::fromJson(const Json& json) {
    json::requireObject(json, "paginated orders");
    const JsonReader r(json);
    PaginatedOrderModel p;
    p.totalSize = r.integer("total_size");
    p.limit = anyText(r, "limit");
    p.offset = anyText(r, "offset");
    p.orders = r.records<OrderModel>("orders");
    return p;
}

Json PaginatedOrderModel::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["total_size"] = orNull(totalSize);
    out["limit"] = orNull(limit);
    out["offset"] = orNull(offset);
    // An absent list drops the key, while an empty page is written as an empty list.
    if (orders) out["orders"] = json::list(*orders);
    return out;
}
