#include "features/table/helpers/partial_paid_check.h"

#include "features/table/controllers/table_controller.h"
#include "features/table/controllers/table_order_taking.h"

bool PartialPaidCheck::applies(const RestaurantTableModel& table) {
    return table.orderId && table.currentOrder && table.status != TableStatus::free;
}

QCoro::Task<> PartialPaidCheck::maybeLoad(TableController* tables, TableOrderTaking* taking,
                                          std::shared_ptr<RestaurantTableModel> table) {
    if (!tables || !taking || !table || !applies(*table)) co_return;
    const qint64 orderId = *table->orderId;
    if (!tables->shouldCheckPartial(orderId)) co_return;
    if (!tables->markPartialLoading(orderId)) co_return;
    try {
        auto checking = taking->partialPaidTotal(orderId);
        const std::optional<double> paid = co_await std::move(checking);
        if (paid) {
            tables->markPartialChecked(orderId);
            // Nothing paid says nothing new: an amount seen before stays on the tile.
            if (*paid > 0) tables->setPartialPaid(orderId, *paid);
        }
    } catch (...) {
        // As a failed answer: tried again at the next drawing of the floor.
    }
    tables->unmarkPartialLoading(orderId);
}
