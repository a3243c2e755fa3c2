/*
 * Sends the tables floor to a table's order route and fetches how much of an order is already
 * paid.
 */
#include "features/pos/screens/table_order_taking_adapter.h"

#include "features/pos/controllers/pos_controller.h"
#include "features/pos/screens/pos_routes.h"
#include "helper/navigation/navigation.h"

void TableOrderTakingAdapter::openTableOrder(const RestaurantTableModel& table) {
    Navigation::toNamed(PosRoutes::getTableOrderRoute(table));
}

QCoro::Task<std::optional<double>> TableOrderTakingAdapter::partialPaidTotal(qint64 orderId) {
    auto listing = _pos.listPartialPayments(orderId);
    const std::optional<PartialPaymentSummary> summary = co_await std::move(listing);
    // Nullopt keeps a missing summary apart from a paid total of 0.
    if (!summary) co_return std::nullopt;
    co_return summary->total_paid;
}
