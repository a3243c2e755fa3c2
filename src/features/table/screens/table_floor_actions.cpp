/*
 * Runs the flows started from the floor's tiles and the summary's buttons: it checks access, asks
 * questions, calls the table controller and then shows a notice, starts a print or opens the next
 * sheet. The flows share no state of their own; everything travels in deps, the table and two
 * guarded widget pointers, all passed by value so that they outlast a wait. After a wait the floor
 * may be gone and the table may have changed, so flows that go on to a sheet test the floor again,
 * and several fetch the table anew by its id. Prints run detached, so their outcome does not hold
 * up or undo a flow.
 */
#include "features/table/screens/table_floor_actions.h"

#include "features/table/controllers/table_controller.h"
#include "features/table/controllers/table_order_taking.h"
#include "features/table/controllers/table_printing.h"
#include "features/table/controllers/table_reprint_prompt.h"
#include "features/table/helpers/table_floor_rules.h"
#include "features/table/screens/free_table_menu.h"
#include "features/table/screens/table_floor_dialogs.h"
#include "features/table/screens/table_group_sheets.h"
#include "features/table/screens/table_summary_sheet.h"
#include "features/table/screens/table_transfer_sheets.h"
#include "features/table/widgets/floor_notice.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace TableFloorActions {

namespace {

// The summary may have been closed by hand while a flow waited; the pointer is then null and
// nothing is left to close.
void closeSummarySheet(const QPointer<QWidget>& summary) {
    if (summary) Navigation::closeView(summary);
}

// The print is started and not awaited; whatever it throws is logged and goes no further.
void startFloorPrint(QCoro::Task<bool> print, const QString& what) {
    // The task is moved into a parameter, and so into the coroutine frame, because a capture would
    // die with the temporary lambda. The wrapper also turns Task<bool> into Task<>, dropping the
    // result.
    runDetached(
        [](QCoro::Task<bool> task) -> QCoro::Task<> { co_await std::move(task); }(std::move(print)),
        what);
}

}  // namespace

QCoro::Task<bool> grant(TablesScreenDeps deps, QPointer<QWidget> floor, TableAction action) {
    // The order matters: a permitted user passes even when the floor is gone, and the floor counts
    // only for the supervisor's question. Callers that show something afterwards must therefore
    // test the floor themselves.
    if (TableAccess::permitted(deps.auth, action)) co_return true;
    if (!floor) co_return false;
    auto step1 = TableAccess::askSupervisor(deps.access, action);
    co_return co_await std::move(step1);
}

namespace {

// The opening of the summary's actions that lead to another sheet: the access rule, then the
// summary closes; false when the flow ends there.
QCoro::Task<bool> grantAndCloseSummary(TablesScreenDeps deps, QPointer<QWidget> floor,
                                       QPointer<QWidget> summary, TableAction action) {
    auto granted = grant(deps, floor, action);
    // Returns before the closing, so a refused user still has the summary open.
    if (!co_await std::move(granted)) co_return false;
    closeSummarySheet(summary);
    // The grant held, but the caller must stop if the floor went away meanwhile. The summary is
    // closed in both cases.
    co_return !floor.isNull();
}

}  // namespace

// Also the last step of flows whose table may be null, such as createWalkIn; nothing happens then.
void openTableOrder(const TablesScreenDeps& deps, const TablePtr& table) {
    if (deps.orderTaking && table) deps.orderTaking->openTableOrder(*table);
}

QCoro::Task<> tap(TablesScreenDeps deps, QPointer<QWidget> floor, TablePtr table) {
    if (!table) co_return;
    // Membership is tested before the status, so a grouped table leads to its member sheet
    // whatever status it has.
    if (table->groupedWithTableId) {
        auto step2 = FreeTableMenu::openGroupMember(deps, floor, table);
        co_await std::move(step2);
        co_return;
    }
    // A tap takes the shortest way on: an occupied table goes straight to its order, and the
    // summary opens only for a table awaiting payment or cancelled.
    switch (table->status) {
        case TableStatus::free:
        case TableStatus::reserved: {
            auto step3 = FreeTableMenu::open(deps, floor, table);
            co_await std::move(step3);
            break;
        }
        case TableStatus::occupied:
            openTableOrder(deps, table);
            break;
        case TableStatus::awaitingPayment:
        case TableStatus::cancelled: {
            auto step4 = TableSummarySheet::open(deps, table, floor);
            co_await std::move(step4);
            break;
        }
    }
}

QCoro::Task<> longPress(TablesScreenDeps deps, QPointer<QWidget> floor, TablePtr table) {
    if (!table) co_return;
    if (table->groupedWithTableId) {
        auto step5 = FreeTableMenu::openGroupMember(deps, floor, table);
        // Differs from tap in two cases: a free or reserved leader gets the summary instead of the
        // menu, and so does an occupied table, which a tap would send to its order.
        co_await std::move(step5);
    } else if ((table->status == TableStatus::free || table->status == TableStatus::reserved) &&
               !table->isGroupLeader()) {
        auto step6 = FreeTableMenu::open(deps, floor, table);
        co_await std::move(step6);
    } else {
        auto step7 = TableSummarySheet::open(deps, table, floor);
        co_await std::move(step7);
    }
}

QCoro::Task<> createWalkIn(TablesScreenDeps deps, QPointer<QWidget> floor) {
    const std::optional<QString> name = co_await TableFloorDialogs::askWalkInName();
    // An empty name is an answer too and creates the order; only nullopt, from a dialog left
    // without an answer, stops here.
    if (!name || !deps.tables) co_return;
    auto step8 = deps.tables->criarPedidoAvulso(*name);
    const TablePtr table = co_await std::move(step8);
    // The controller call is already done; a missing floor only keeps the order from being opened.
    if (!floor) co_return;
    openTableOrder(deps, table);
}

QCoro::Task<> addItems(TablesScreenDeps deps, QPointer<QWidget>, QPointer<QWidget> summary,
                       TablePtr table) {
    closeSummarySheet(summary);
    openTableOrder(deps, table);
    // Nothing is awaited above, so this statement is what makes the function a coroutine, as its
    // return type needs.
    co_return;
}

QCoro::Task<> requestPayment(TablesScreenDeps deps, QPointer<QWidget> floor,
                             QPointer<QWidget> summary, TablePtr table) {
    if (!deps.tables) co_return;
    auto step9 = deps.tables->requestPayment(table->id);
    co_await std::move(step9);
    // Fetched again after the wait, because the bill and the summary opened below must show the
    // table as it stands after the request.
    const TablePtr now = deps.tables->getTable(table->id);
    TablePrinting* printing = deps.printing;
    try {
        // Each test guards the next, from the table to its order and id and on to the printing
        // settings, so the dereferences below are reached only with values. The try covers what is
        // thrown while the print is being started; a later failure inside the task is dealt with
        // by startFloorPrint.
        if (now && now->currentOrder && now->orderId && printing &&
            printing->printsBillOnPaymentRequest() &&
            printing->canPrintTableOrderItems(now->currentOrder->items))
            startFloorPrint(printing->printTableBill(*now->currentOrder, *now->orderId,
                                                     deps.tables->tableFees()),
                            QStringLiteral("conferência da mesa"));
    } catch (...) {
        // The request is already stored; a bill that cannot print changes nothing of it.
    }
    closeSummarySheet(summary);
    // Opened again so that its buttons follow the new state.
    if (floor && now) {
        auto step10 = TableSummarySheet::open(deps, now, floor);
        co_await std::move(step10);
    }
}

QCoro::Task<> reopen(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                     TablePtr table) {
    auto step11 = grant(deps, floor, TableAction::reopen);
    if (!co_await std::move(step11)) co_return;
    // A permitted user gets through grant even without a floor, so this test is what keeps the
    // dialog from opening then.
    if (!floor) co_return;
    auto step12 = TableFloorDialogs::confirmReopen(table->number);
    if (!co_await std::move(step12)) co_return;
    // Closed only after both the grant and the confirmation, so a refusal or a "Cancelar" leaves
    // the summary open.
    closeSummarySheet(summary);
    if (deps.tables) {
        auto step13 = deps.tables->reopenTable(table->id);
        co_await std::move(step13);
    }
    showFloorNotice(
        QStringLiteral("Mesa ") + QString::number(table->number) + QStringLiteral(" reaberta"),
        TableFloorRules::reservedColour, MaterialIcons::lockOpen);
}

QCoro::Task<> completePayment(TablesScreenDeps deps, QPointer<QWidget> floor,
                              QPointer<QWidget> summary, TablePtr table) {
    if (!deps.tables) co_return;
    const TablePtr now = deps.tables->getTable(table->id);
    // The closing rules have to judge the present state, so the controller's table wins and the
    // one passed in serves only when the id is not found.
    const TablePtr current = now ? now : table;
    if (const std::optional<QString> refusal = TableFloorRules::closingRefusal(*current)) {
        showFloorNotice(*refusal, TableFloorRules::occupiedColour, MaterialIcons::errorOutline);
        co_return;
    }
    // The payment sheet needs an order id, so a table without one is completed directly. With one,
    // the sheet takes over and the summary is not closed here.
    if (!current->orderId) {
        closeSummarySheet(summary);
        auto step14 = deps.tables->completeTableOrder(current->id);
        co_await std::move(step14);
        co_return;
    }
    if (!floor || !deps.openPaymentSheet) co_return;
    auto step15 = deps.openPaymentSheet(*current->orderId, current);
    co_await std::move(step15);
}

QCoro::Task<> transfer(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                       TablePtr table) {
    auto opened = grantAndCloseSummary(deps, floor, summary, TableAction::transfer);
    if (!co_await std::move(opened)) co_return;
    const TablePtr now = deps.tables ? deps.tables->getTable(table->id) : nullptr;
    // Looked up after the grant, as the order may have changed while a supervisor was being asked.
    // The table passed in is the fallback.
    const TablePtr source = now ? now : table;
    auto step17 = TableTransferSheets::start(deps, floor, source);
    co_await std::move(step17);
}

QCoro::Task<> group(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                    TablePtr table) {
    auto opened = grantAndCloseSummary(deps, floor, summary, TableAction::group);
    if (!co_await std::move(opened)) co_return;
    auto step19 = TableGroupSheets::openGrouping(deps, floor, table);
    co_await std::move(step19);
}

QCoro::Task<> ungroup(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                      TablePtr table) {
    auto opened = grantAndCloseSummary(deps, floor, summary, TableAction::ungroup);
    if (!co_await std::move(opened)) co_return;
    // No member is named here, whereas the member sheet passes its own table's id in this place.
    auto step21 = TableGroupSheets::openUngrouping(deps, floor, table->id, std::nullopt);
    co_await std::move(step21);
}

QCoro::Task<> reprint(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                      TablePtr table) {
    if (!deps.tables || !deps.reprintPrompt) co_return;
    TablePtr now = deps.tables->getTable(table->id);
    if (!now) now = table;
    if (!now->currentOrder || !now->orderId) co_return;
    const std::optional<ReprintTarget> target = co_await deps.reprintPrompt->askReprintTarget();
    if (!target) co_return;
    // One choice becomes two flags: comanda gives tickets only, conferencia gives the bill only,
    // and another target gives both.
    const bool bill = *target != ReprintTarget::comanda;
    const bool tickets = *target != ReprintTarget::conferencia;
    // Each chosen part has its own access rule, so a target with both parts can lead to two
    // supervisor questions. One refusal ends the whole reprint, not just its part.
    if (bill && !TableAccess::permitted(deps.auth, TableAction::reprintConferencia)) {
        if (!floor) co_return;
        auto step22 = TableAccess::askSupervisor(deps.access, TableAction::reprintConferencia);
        if (!co_await std::move(step22)) co_return;
    }
    if (tickets && !TableAccess::permitted(deps.auth, TableAction::reprintComanda)) {
        if (!floor) co_return;
        auto step23 = TableAccess::askSupervisor(deps.access, TableAction::reprintComanda);
        if (!co_await std::move(step23)) co_return;
    }
    if (deps.printing && !deps.printing->canPrintTableOrderItems(now->currentOrder->items))
        co_return;
    closeSummarySheet(summary);
    if (!deps.printing) co_return;
    // Named first: GCC 12 destroys a temporary argument of an awaited call twice.
    const QList<TableFee> fees = deps.tables->tableFees();
    const TableOrderData order = *now->currentOrder;
    // The flags go in negated: comanda passes false and true, conferencia true and false, and a
    // target with both parts false and false.
    auto step24 = deps.printing->reprintTableOrder(order, *now->orderId, !tickets, fees, !bill);
    co_await std::move(step24);
}

QCoro::Task<> deleteOrder(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                          TablePtr table) {
    auto opened = grantAndCloseSummary(deps, floor, summary, TableAction::deleteOrder);
    // The summary is closed before the confirmation, unlike in reopen, so declining the question
    // leads back to the floor.
    if (!co_await std::move(opened) || !deps.tables) co_return;
    auto step26 = TableFloorDialogs::confirmDeleteOrder(table->isGroupLeader());
    if (!co_await std::move(step26)) co_return;
    // Taken before the cancellation: the order as it was is what the kitchen sees cancelled.
    const TablePtr before = deps.tables->getTable(table->id);
    // The order is copied out of the shared model, so what the cancellation does to the table
    // cannot alter it. Both values are set together, which is why orderId may be dereferenced
    // below whenever printed holds an order.
    std::optional<TableOrderData> printed;
    std::optional<qint64> orderId;
    if (before && before->currentOrder && before->orderId) {
        printed = *before->currentOrder;
        orderId = before->orderId;
    }
    auto step27 = deps.tables->cancelTableOrder(table->id);
    const bool cancelled = co_await std::move(step27);
    // On a false result nothing is printed and no success is announced; the notice tells the user
    // that the order is still on the table.
    if (!cancelled) {
        showFloorNotice(
            QStringLiteral(
                "O servidor não cancelou o pedido — ele continua na mesa. Tente de novo."),
            TableFloorRules::occupiedColour, MaterialIcons::errorOutline);
        co_return;
    }
    // Printed once the back end took the cancellation, so the kitchen never drops an order that
    // is still open.
    try {
        if (printed && deps.printing && deps.printing->canPrintTableOrderItems(printed->items))
            startFloorPrint(deps.printing->printCancelledTableOrder(*printed, *orderId),
                            QStringLiteral("cancelamento da mesa"));
    } catch (...) {
        // The deletion stands whatever the print does.
    }
    showFloorNotice(Messages::text(QStringLiteral("order_deleted")),
                    TableFloorRules::occupiedColour, MaterialIcons::cancel);
}

QCoro::Task<> clearCancelled(TablesScreenDeps deps, QPointer<QWidget> summary, TablePtr table) {
    if (!deps.tables) co_return;
    auto step28 = deps.tables->clearCancelledTable(table->id);
    co_await std::move(step28);
    // Comes after the wait, so if the call throws, the summary stays open and no notice claims
    // success.
    closeSummarySheet(summary);
    showFloorNotice(Messages::text(QStringLiteral("table")) + QLatin1Char(' ') +
                        QString::number(table->number) + QStringLiteral(" liberada"),
                    TableFloorRules::freeColour, MaterialIcons::check);
}

QCoro::Task<> editNote(TablesScreenDeps deps, TablePtr table) {
    if (!deps.tables || !table) co_return;
    auto step29 = TableFloorDialogs::askTableNote(table->tableNote);
    const std::optional<QString> note = co_await std::move(step29);
    // An emptied note counts as an answer and is stored; only nullopt keeps the old one.
    if (!note) co_return;
    auto step30 = deps.tables->updateTableNote(table->id, *note);
    co_await std::move(step30);
}

QCoro::Task<> removeLine(TablesScreenDeps deps, QPointer<QWidget> floor, TablePtr table,
                         int position) {
    // Removing one line falls under the same access rule as deleting the whole order.
    auto step31 = grant(deps, floor, TableAction::deleteOrder);
    if (!co_await std::move(step31)) co_return;
    if (!floor) co_return;
    if (!co_await TableFloorDialogs::confirmRemoveItem()) co_return;
    if (!deps.tables) co_return;
    auto step32 = deps.tables->removeOrderLine(table->id, position);
    const std::shared_ptr<TableOrderItem> line = co_await std::move(step32);
    // The controller hands back the removed line, which the print needs because the order fetched
    // below is the one after the removal. Null ends the flow without a print.
    if (!line) co_return;
    const TablePtr after = deps.tables->getTable(table->id);
    if (!after || !after->orderId || !after->currentOrder || !deps.printing) co_return;
    try {
        // The removed line is checked alone, as a list of one. If it cannot be printed the flow
        // ends here, with the removal already done.
        if (!deps.printing->canPrintTableOrderItems({line})) co_return;
        runDetached(
            deps.printing->printCancelledTableItem(*after->currentOrder, *after->orderId, *line),
            QStringLiteral("cancelamento de item da mesa"));
    } catch (...) {
        // The line stays removed whatever the print does.
    }
}

}  // namespace TableFloorActions
