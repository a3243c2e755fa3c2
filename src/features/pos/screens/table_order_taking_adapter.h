#pragma once

#include "features/table/controllers/table_order_taking.h"

class PosController;

// The tables floor's way into order taking: the table order screen's route for a table, and the
// partial payments of an order through the POS client.
class TableOrderTakingAdapter final : public TableOrderTaking {
public:
    explicit TableOrderTakingAdapter(PosController& pos) : _pos(pos) {}

    void openTableOrder(const RestaurantTableModel& table) override;
    QCoro::Task<std::optional<double>> partialPaidTotal(qint64 orderId) override;

private:
    PosController& _pos;
};
