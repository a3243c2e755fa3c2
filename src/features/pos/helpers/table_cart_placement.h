#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/pos/helpers/table_order_placement.h"

class PosController;
class ProfileController;
class TableController;
class TablePrinting;

// What a placement reaches, built in the order-taking registration. A missing neighbour leaves
// out what needs it: no controller, no placement; no printing, no kitchen ticket.
struct TableCartPlacementDeps final {
    PosController* pos = nullptr;
    TableController* tables = nullptr;
    ProfileController* profile = nullptr;
    // The signed-in user's name for the order's creator.
    std::function<QString()> creatorName;
    std::function<TablePrinting*()> printing;
};

// Puts the POS cart on a dine-in table: the lines are recorded on the floor at once, the POS order
// goes to the back end in the background when the table has none yet, and the kitchen tickets
// follow through the print points once the order has its id. One for the process: the work it
// starts and does not await outlives every screen that asked for it.
class TableCartPlacement final {
public:
    using PlacementOptions = TableOrderPlacement::PlacementOptions;

    explicit TableCartPlacement(TableCartPlacementDeps deps);

    // Completes when the local part is done; the server's answer is applied to the table by its
    // id whenever it arrives.
    QCoro::Task<> placeCartOnTable(RestaurantTableModel table, PlacementOptions options);
    // The same placement, answering whether the table's order now holds the cart.
    QCoro::Task<bool> recordCartOnTable(RestaurantTableModel table, PlacementOptions options);

private:
    void printKitchenTickets(const std::shared_ptr<TableOrderData>& order, qint64 orderId) const;
    QCoro::Task<> sendToServer(qint64 tableId, qint64 tableNumber, Json body,
                               std::shared_ptr<TableOrderData> order);
    void finish(const RestaurantTableModel& table, bool navigateToTables);

    TableCartPlacementDeps _deps;
};
