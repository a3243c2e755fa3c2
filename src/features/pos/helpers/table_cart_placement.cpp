/*
 * Turns the POS cart into an order on a restaurant table. recordCartOnTable checks its
 * collaborators, profile, cart and table, builds a draft through TableOrderPlacement, adds it to
 * the table locally and then splits on whether the table already had an order id. Without one, the
 * draft's JSON body goes to the server detached and the kitchen tickets wait for the id it
 * confirms; with one, tickets print at once under that id. The draft must be built before finish
 * runs, because finish clears the cart.
 */
#include "features/pos/helpers/table_cart_placement.h"

#include "features/pos/controllers/pos_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/table/controllers/table_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/table_printing.h"
#include "util/clock.h"
#include "util/messages.h"

TableCartPlacement::TableCartPlacement(TableCartPlacementDeps deps) : _deps(std::move(deps)) {}

// Prints nothing when there is no printing provider, when it does not print on placement, or when
// it cannot print these items. Printing runs detached, so callers neither wait for it nor learn
// its result.
void TableCartPlacement::printKitchenTickets(const std::shared_ptr<TableOrderData>& order,
                                             qint64 orderId) const {
    TablePrinting* printing = _deps.printing ? _deps.printing() : nullptr;
    if (!printing || !printing->printsKitchenTicketsOnPlacement()) return;
    if (!printing->canPrintTableOrderItems(order->items)) return;
    // The pointer, order and id are passed as parameters instead of captured, because a
    // coroutine's frame keeps its parameters while captures would die with the temporary lambda.
    // The order is copied, so later changes to the shared one do not reach the tickets.
    runDetached(
        [](TablePrinting* p, TableOrderData copy, qint64 id) -> QCoro::Task<> {
            QCoro::Task<bool> printed = p->printKitchenTickets(std::move(copy), id);
            co_await std::move(printed);
        }(printing, *order, orderId),
        QStringLiteral("comanda da mesa"));
}

QCoro::Task<> TableCartPlacement::sendToServer(qint64 tableId, qint64 tableNumber, Json body,
                                               std::shared_ptr<TableOrderData> order) {
    PosController* pos = _deps.pos;
    if (!pos) co_return;
    // Captures this and a share of the order, so the placement must still exist when the callback
    // runs. The table gets its order id before the tickets are started with the same id.
    std::function<void(qint64)> confirmed = [this, tableId, order](qint64 id) {
        if (_deps.tables) _deps.tables->confirmOrderCreated(tableId, id);
        printKitchenTickets(order, id);
    };
    QCoro::Task<bool> sent = pos->placeOrderForTable(std::move(body), std::move(confirmed));
    const bool accepted = co_await std::move(sent);
    if (accepted) co_return;
    // Reached when the server did not accept the order. The local lines stay on the table, which
    // is marked as unsynchronised, and the user is told to resend from there.
    if (_deps.tables) _deps.tables->markOrderSyncFailed(tableId);
    showCustomSnackBar(TableOrderPlacement::refusedOrderMessage(tableNumber));
}

// Uses the POS and table controllers without checking them, so it may be called only after
// recordCartOnTable has verified both.
void TableCartPlacement::finish(const RestaurantTableModel& table, bool navigateToTables) {
    _deps.pos->clearCartList();
    // Goes back only when a bottom sheet is on top; otherwise this would leave the screen beneath
    // it.
    if (Navigation::topViewKind() == ViewKind::bottomSheet) Navigation::back();
    _deps.tables->clearFilter();
    showCustomSnackBar(Messages::text(QStringLiteral("table_order_placed")) +
                           QStringLiteral(" - ") + Messages::text(QStringLiteral("table")) +
                           QLatin1Char(' ') + QString::number(table.number),
                       false);
    // The dashboard's plain route always opens its first page; its tables page is page 1.
    if (navigateToTables) Navigation::offAllNamed(RouteHelper::main + QStringLiteral("?page=1"));
}

QCoro::Task<bool> TableCartPlacement::recordCartOnTable(RestaurantTableModel table,
                                                        PlacementOptions options) {
    PosController* pos = _deps.pos;
    ProfileController* profile = _deps.profile;
    TableController* tables = _deps.tables;
    if (!pos || !profile || !tables) co_return false;
    // The profile is loaded on demand and read again afterwards, since it may still be missing
    // once the load ends.
    if (!profile->profileModel()) co_await profile->getProfile();
    const std::optional<Restaurant> restaurant =
        profile->profileModel() ? profile->profileModel()->currentRestaurant() : std::nullopt;
    if (!restaurant) {
        showCustomSnackBar(Messages::text(QStringLiteral("error_placing_order")));
        co_return false;
    }
    if (pos->cartList().isEmpty()) co_return false;
    // A table that left the floor meanwhile takes no order.
    if (!tables->getTable(table.id)) co_return false;

    const QString creator =
        _deps.creatorName ? _deps.creatorName() : TableOrderPlacement::unknownCreator;
    TableOrderPlacement::PlacementInput input{
        table,   pos->cartList(), *restaurant, options.employee, options.generalNote,
        creator, Clock::now()};
    const TableOrderPlacement::Draft draft = TableOrderPlacement::buildDraft(input);
    const QString trimmedNote = options.generalNote.trimmed();
    // Both notes are compared trimmed, so a difference in outer spaces alone starts no update.
    // Clearing a note does count as a change.
    if (trimmedNote != table.tableNote.trimmed())
        runDetached(tables->updateTableNote(table.id, trimmedNote),
                    QStringLiteral("observação da mesa"));

    QCoro::Task<> adding = tables->addTableOrder(table.id, draft.order);
    co_await std::move(adding);
    // The table is looked up again because it may have changed or gone during the await; without a
    // current order on it, the cart is kept and the answer is false.
    const TableController::TablePtr placed = tables->getTable(table.id);
    if (!placed || !placed->currentOrder) co_return false;
    // This is the caller's copy of the table, so its order id tells whether an order existed
    // before the lines were added.
    if (!table.orderId) {
        finish(table, options.navigateToTables);
        runDetached(sendToServer(table.id, table.number, draft.body, draft.order),
                    QStringLiteral("pedido PDV da mesa"));
        co_return true;
    }
    printKitchenTickets(draft.order, *table.orderId);
    finish(table, options.navigateToTables);
    co_return true;
}

QCoro::Task<> TableCartPlacement::placeCartOnTable(RestaurantTableModel table,
                                                   PlacementOptions options) {
    QCoro::Task<bool> recording = recordCartOnTable(std::move(table), std::move(options));
    co_await std::move(recording);
}
