// The operations that put orders on tables and move a table through its states.

#include "features/table/controllers/table_controller.h"

#include "features/table/domain/repositories/table_repository.h"
#include "features/table/helpers/table_order_rules.h"
#include "helper/runtime/detached_task.h"
#include "util/app_logger.h"
#include "util/messages.h"
#include "util/money_rounding.h"

namespace {

// Serves both as the detail in the log and as the error kept on the table.
const QString orderSyncFailedText =
    QStringLiteral("Falha ao criar o pedido no servidor — reenvie pela mesa.");

void logTableOrder(const QString& message, const std::optional<QString>& detail = std::nullopt,
                   LogLevel level = LogLevel::info) {
    AppLogger::instance().log(LogCategory::table, message, detail, level);
}

QString mesaLabel(qint64 id) {
    return QStringLiteral("Mesa ") + QString::number(id);
}

}  // namespace

void TableController::recalculateOrderTotals(TableOrderData& order) {
    TableOrderRules::recalculateOrderTotals(order);
}

// Returns the floor's own object, or null when no table has the id. After a wait, look the table
// up again rather than trust an earlier pointer, since the floor may have changed.
TableController::TablePtr TableController::findTable(qint64 id) const {
    for (const auto& table : _tables)
        if (table->id == id) return table;
    return nullptr;
}

// Needs the order id, so it must run before _clearTable resets it.
void TableController::_forgetOrderFlags(const RestaurantTableModel& table) {
    if (table.orderId) _partialPaidByOrder.remove(*table.orderId);
}

// Empties the table but leaves its group links as they are: a caller that ends a group has to
// reset groupedWithTableId and groupedTableIds itself.
void TableController::_clearTable(RestaurantTableModel& table) {
    table.status = TableStatus::free;
    table.orderId.reset();
    table.currentOrder.reset();
    table.tableNote.clear();
    // The error belonged to the order that left.
    table.syncError.reset();
}

// The first order is taken over as the caller's own object; later ones are merged into it line by
// line. The table becomes occupied whatever its state was, and the save runs detached, so the
// caller does not wait for it.
QCoro::Task<> TableController::addTableOrder(qint64 tableId, OrderPtr order) {
    checkRestaurant();
    logTableOrder(QStringLiteral("Pedido adicionado à mesa ") + QString::number(tableId),
                  QStringLiteral("%1 itens, total: %2")
                      .arg(order ? order->items.size() : 0)
                      .arg(order ? fixedDecimals(order->total, 2) : QStringLiteral("0.00")));
    const TablePtr table = findTable(tableId);
    if (!table || !order) co_return;
    if (!table->currentOrder) {
        table->currentOrder = order;
    } else {
        TableOrderData& current = *table->currentOrder;
        // Only lines present before this round are candidates. If a table with 3 lines gets two
        // new lines that are alike, both are appended and it has 5; without this bound the second
        // would melt into the first.
        const qsizetype existing = current.items.size();
        for (const ItemPtr& line : order->items) {
            ItemPtr match;
            for (qsizetype i = 0; i < existing && !match; ++i)
                if (TableOrderRules::isSamePlacementLine(*current.items[i], *line))
                    match = current.items[i];
            if (match)
                match->quantity += line->quantity;
            else
                current.items.append(line);
        }
        // The sums of the new round are added as they came: 40.00 on the table and 15.00 in the
        // round make 55.00.
        current.subtotal += order->subtotal;
        current.discount += order->discount;
        current.tax += order->tax;
        current.total += order->total;
        current.orderNote = TableOrderRules::mergedOrderNote(current.orderNote, order->orderNote,
                                                             order->tableNumber);
    }
    table->status = TableStatus::occupied;
    notify();
    runDetached(saveToServer(), QStringLiteral("table floor save"));
}

// Links the table to its back-end order. From then on cancelling and transferring ask the back end
// first or afterwards, and an error left by an earlier attempt is cleared.
void TableController::confirmOrderCreated(qint64 tableId, qint64 orderId) {
    checkRestaurant();
    const TablePtr table = findTable(tableId);
    if (!table) return;
    table->orderId = orderId;
    table->syncError.reset();
    notify();
    runDetached(saveToServer(), QStringLiteral("table floor save"));
}

// Only marks the table: its order and lines stay, so it can be sent again.
void TableController::markOrderSyncFailed(qint64 tableId) {
    checkRestaurant();
    logTableOrder(QStringLiteral("Falha ao sincronizar pedido da mesa ") + QString::number(tableId),
                  orderSyncFailedText, LogLevel::error);
    const TablePtr table = findTable(tableId);
    if (!table) return;
    table->syncError = orderSyncFailedText;
    // Kept beside the floor, so a reload does not make the failure look like a success.
    _storeSyncErrors();
    notify();
}

// The note is replaced as given, so an empty one erases the old.
QCoro::Task<> TableController::updateTableNote(qint64 tableId, QString note) {
    checkRestaurant();
    const TablePtr table = findTable(tableId);
    if (!table) co_return;
    table->tableNote = note;
    co_await saveToServer();
    notify();
}

// Table and order each carry a state, and both are set here; reopenTable sets both back. Listeners
// are told before the save so the floor shows the change without waiting for it.
QCoro::Task<> TableController::requestPayment(qint64 tableId) {
    checkRestaurant();
    logTableOrder(mesaLabel(tableId) + QStringLiteral(" — pedido de pagamento"));
    const TablePtr table = findTable(tableId);
    if (!table) co_return;
    table->status = TableStatus::awaitingPayment;
    if (table->currentOrder) table->currentOrder->status = QStringLiteral("awaiting_payment");
    notify();
    co_await saveToServer();
}

// Makes the table occupied and its order pending again, with the lines untouched.
QCoro::Task<> TableController::reopenTable(qint64 tableId) {
    checkRestaurant();
    logTableOrder(mesaLabel(tableId) + QStringLiteral(" — reabrindo"));
    const TablePtr table = findTable(tableId);
    if (!table) co_return;
    table->status = TableStatus::occupied;
    if (table->currentOrder) table->currentOrder->status = QStringLiteral("pending");
    notify();
    co_await saveToServer();
}

QCoro::Task<> TableController::completeTableOrder(qint64 tableId) {
    checkRestaurant();
    logTableOrder(mesaLabel(tableId) + QStringLiteral(" — pedido concluído/pago"));
    const TablePtr table = findTable(tableId);
    if (!table) co_return;
    // The party paid for every table of its group: the members are free again and the group is
    // over, or they would stay taken by an order that no longer exists.
    for (qint64 id : table->groupedTableIds) {
        const TablePtr member = findTable(id);
        // Only a member that still points to this table is freed; one that has since joined
        // another leader keeps its order.
        if (!member || member->groupedWithTableId != table->id) continue;
        member->groupedWithTableId.reset();
        _clearTable(*member);
    }
    table->groupedTableIds.clear();
    // A walk-in table exists only for its order and leaves the floor with it, while a fixed table
    // stays and becomes free.
    if (table->isAvulso)
        _tables.removeAll(table);
    else
        _clearTable(*table);
    notify();
    co_await saveToServer();
}

QCoro::Task<> TableController::freeTable(qint64 tableId) {
    checkRestaurant();
    logTableOrder(mesaLabel(tableId) + QStringLiteral(" liberada"));
    const TablePtr table = findTable(tableId);
    if (!table) co_return;
    // Goes before _clearTable, which resets the order id the flags are stored under.
    _forgetOrderFlags(*table);
    _clearTable(*table);
    co_await saveToServer();
    notify();
}

// The only state this sets is reserved.
QCoro::Task<> TableController::updateTableStatus(qint64 tableId) {
    checkRestaurant();
    logTableOrder(mesaLabel(tableId) + QStringLiteral(" → reserved"));
    const TablePtr table = findTable(tableId);
    if (!table) co_return;
    table->status = TableStatus::reserved;
    // An open order stays linked to its back-end order: only a table without one loses the id.
    if (!table->currentOrder) table->orderId.reset();
    co_await saveToServer();
    notify();
}

// The back end decides first when the order is known there; without an id the table is cancelled
// locally at once. The order and its lines stay on the cancelled table until clearCancelledTable
// empties it. False means the table was not found, the back end refused, or the table was gone
// after the answer.
QCoro::Task<bool> TableController::cancelTableOrder(qint64 tableId) {
    checkRestaurant();
    logTableOrder(mesaLabel(tableId) + QStringLiteral(" — pedido cancelado"), std::nullopt,
                  LogLevel::warning);
    const TablePtr table = findTable(tableId);
    if (!table) co_return false;
    if (table->orderId) {
        const bool cancelled = co_await _repository.cancelTableOrderOnServer(*table->orderId);
        // The back end keeps the order open: cancelling it here alone would drop lines that are
        // still to be paid, so the table stays as it was and the caller says it failed.
        if (!cancelled) co_return false;
    }
    // The table is taken again by its id: the floor may have changed while the server answered.
    const TablePtr now = findTable(tableId);
    if (!now) co_return false;
    now->status = TableStatus::cancelled;
    notify();
    co_await saveToServer();
    co_return true;
}

QCoro::Task<TableController::ItemPtr> TableController::removeOrderLine(qint64 tableId,
                                                                       int position) {
    checkRestaurant();
    const TablePtr table = findTable(tableId);
    // The order may have changed under the summary that showed the line: a position that is no
    // longer there removes nothing.
    if (!table || !table->currentOrder || position < 0 ||
        position >= table->currentOrder->items.size())
        co_return ItemPtr();
    // The position counts removed lines too: in [A, B removed, C], C is at 2. The line is only
    // marked and stays in the list, so the positions of the others do not shift.
    const ItemPtr line = table->currentOrder->items[position];
    line->removed = true;
    recalculateOrderTotals(*table->currentOrder);
    co_await saveToServer();
    notify();
    co_return line;
}

// Undoes both sides of the link for one member. The leader is looked up first, as its id is lost
// with the reset below.
void TableController::_dissolveMembership(RestaurantTableModel& table) {
    if (!table.groupedWithTableId) return;
    if (const TablePtr leader = findTable(*table.groupedWithTableId))
        leader->groupedTableIds.removeAll(table.id);
    table.groupedWithTableId.reset();
}

QCoro::Task<> TableController::deleteTableOrder(qint64 tableId) {
    checkRestaurant();
    logTableOrder(QStringLiteral("Pedido da mesa ") + QString::number(tableId) +
                  QStringLiteral(" excluído"));
    const TablePtr table = findTable(tableId);
    if (!table) co_return;
    // A leader takes its whole group apart, while a member only leaves its leader's list and the
    // rest of the group goes on.
    if (table->isGroupLeader())
        co_await ungroupTables(tableId);
    else
        _dissolveMembership(*table);
    // ungroupTables waits for a save, so the table is looked up again before it is changed.
    const TablePtr now = findTable(tableId);
    if (!now) co_return;
    if (now->isAvulso)
        _tables.removeAll(now);
    else
        _clearTable(*now);
    co_await saveToServer();
    notify();
}

// Emptying a cancelled table is the same work as deleting its order, including the end of its
// group.
QCoro::Task<> TableController::clearCancelledTable(qint64 tableId) {
    co_await deleteTableOrder(tableId);
}

// Creates a table that has a customer but no order yet; addTableOrder brings the first one.
QCoro::Task<TableController::TablePtr> TableController::criarPedidoAvulso(QString name) {
    checkRestaurant();
    auto table = std::make_shared<RestaurantTableModel>();
    // Worked out from the tables already on the floor, so it comes before the new one is added to
    // them.
    table->id = TableOrderRules::nextWalkInId(_tables);
    table->status = TableStatus::occupied;
    table->isAvulso = true;
    const QString trimmed = name.trimmed();
    // A blank name leaves the customer unset rather than stored as empty text.
    if (!trimmed.isEmpty()) table->clienteAvulso = trimmed;
    _tables.prepend(table);
    notify();
    co_await saveToServer();
    co_return table;
}
