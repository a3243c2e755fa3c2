#include "features/table/screens/table_floor_actions.h"

#include "features/table/controllers/table_controller.h"
#include "features/table/controllers/table_order_taking.h"
#include "features/table/controllers/table_reprint_prompt.h"
#include "features/table/helpers/table_floor_rules.h"
#include "features/table/screens/free_table_menu.h"
#include "features/table/screens/table_floor_dialogs.h"
#include "features/table/screens/table_group_sheets.h"
#include "features/table/screens/table_summary_sheet.h"
#include "features/table/screens/table_transfer_sheets.h"
#include "features/table/widgets/floor_notice.h"
#include "helper/navigation/navigation.h"
#include "interface/table_printing.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace TableFloorActions {

namespace {

void closeSummarySheet(const QPointer<QWidget>& summary) {
    if (summary) Navigation::closeView(summary);
}

}  // namespace

QCoro::Task<bool> grant(TablesScreenDeps deps, QPointer<QWidget> floor, TableAction action) {
    if (TableAccess::permitted(deps.auth, action)) co_return true;
    if (!floor) co_return false;
    auto asking = TableAccess::askSupervisor(deps.access, action);
    co_return co_await std::move(asking);
}

namespace {

// The opening of the summary's actions that lead to another sheet: the access rule, then the
// summary closes; false when the flow ends there.
QCoro::Task<bool> grantAndCloseSummary(TablesScreenDeps deps, QPointer<QWidget> floor,
                                       QPointer<QWidget> summary, TableAction action) {
    auto granted = grant(deps, floor, action);
    if (!co_await std::move(granted)) co_return false;
    closeSummarySheet(summary);
    co_return !floor.isNull();
}

}  // namespace

void openTableOrder(const TablesScreenDeps& deps, const TablePtr& table) {
    if (deps.orderTaking && table) deps.orderTaking->openTableOrder(*table);
}

QCoro::Task<> tap(TablesScreenDeps deps, QPointer<QWidget> floor, TablePtr table) {
    if (!table) co_return;
    if (table->groupedWithTableId) {
        auto memberSheet = FreeTableMenu::openGroupMember(deps, floor, table);
        co_await std::move(memberSheet);
        co_return;
    }
    switch (table->status) {
        case TableStatus::free:
        case TableStatus::reserved: {
            auto freeMenu = FreeTableMenu::open(deps, floor, table);
            co_await std::move(freeMenu);
            break;
        }
        case TableStatus::occupied:
            openTableOrder(deps, table);
            break;
        case TableStatus::awaitingPayment:
        case TableStatus::cancelled: {
            auto summaryShown = TableSummarySheet::open(deps, table, floor);
            co_await std::move(summaryShown);
            break;
        }
    }
}

QCoro::Task<> longPress(TablesScreenDeps deps, QPointer<QWidget> floor, TablePtr table) {
    if (!table) co_return;
    if (table->groupedWithTableId) {
        auto memberSheet = FreeTableMenu::openGroupMember(deps, floor, table);
        co_await std::move(memberSheet);
    } else if ((table->status == TableStatus::free || table->status == TableStatus::reserved) &&
               !table->isGroupLeader()) {
        auto freeMenu = FreeTableMenu::open(deps, floor, table);
        co_await std::move(freeMenu);
    } else {
        auto summaryShown = TableSummarySheet::open(deps, table, floor);
        co_await std::move(summaryShown);
    }
}

QCoro::Task<> createWalkIn(TablesScreenDeps deps, QPointer<QWidget> floor) {
    const std::optional<QString> name = co_await TableFloorDialogs::askWalkInName();
    if (!name || !deps.tables) co_return;
    auto creating = deps.tables->criarPedidoAvulso(*name);
    const TablePtr table = co_await std::move(creating);
    if (!floor) co_return;
    openTableOrder(deps, table);
}

QCoro::Task<> addItems(TablesScreenDeps deps, QPointer<QWidget>, QPointer<QWidget> summary,
                       TablePtr table) {
    closeSummarySheet(summary);
    openTableOrder(deps, table);
    co_return;
}

QCoro::Task<> requestPayment(TablesScreenDeps deps, QPointer<QWidget> floor,
                             QPointer<QWidget> summary, TablePtr table) {
    if (!deps.tables) co_return;
    QCoro::Task<> requesting = deps.tables->requestPaymentWithBill(table->id);
    co_await std::move(requesting);
    const TablePtr now = deps.tables->getTable(table->id);
    closeSummarySheet(summary);
    // Opened again so that its buttons follow the new state.
    if (floor && now) {
        auto reopened = TableSummarySheet::open(deps, now, floor);
        co_await std::move(reopened);
    }
}

QCoro::Task<> reopen(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                     TablePtr table) {
    auto granting = grant(deps, floor, TableAction::reopen);
    if (!co_await std::move(granting)) co_return;
    if (!floor) co_return;
    auto confirming = TableFloorDialogs::confirmReopen(table->number);
    if (!co_await std::move(confirming)) co_return;
    closeSummarySheet(summary);
    if (deps.tables) {
        auto reopening = deps.tables->reopenTable(table->id);
        co_await std::move(reopening);
    }
    showFloorNotice(
        QStringLiteral("Mesa ") + QString::number(table->number) + QStringLiteral(" reaberta"),
        TableFloorRules::reservedColour, MaterialIcons::lockOpen);
}

QCoro::Task<> completePayment(TablesScreenDeps deps, QPointer<QWidget> floor,
                              QPointer<QWidget> summary, TablePtr table) {
    if (!deps.tables) co_return;
    const TablePtr now = deps.tables->getTable(table->id);
    const TablePtr current = now ? now : table;
    if (const std::optional<QString> refusal = TableFloorRules::closingRefusal(*current)) {
        showFloorNotice(*refusal, TableFloorRules::occupiedColour, MaterialIcons::errorOutline);
        co_return;
    }
    if (!current->orderId) {
        closeSummarySheet(summary);
        auto completing = deps.tables->completeTableOrder(current->id);
        co_await std::move(completing);
        co_return;
    }
    if (!floor || !deps.openPaymentSheet) co_return;
    auto paying = deps.openPaymentSheet(*current->orderId, current);
    co_await std::move(paying);
}

QCoro::Task<> transfer(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                       TablePtr table) {
    auto opened = grantAndCloseSummary(deps, floor, summary, TableAction::transfer);
    if (!co_await std::move(opened)) co_return;
    const TablePtr now = deps.tables ? deps.tables->getTable(table->id) : nullptr;
    const TablePtr source = now ? now : table;
    auto transferring = TableTransferSheets::start(deps, floor, source);
    co_await std::move(transferring);
}

QCoro::Task<> group(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                    TablePtr table) {
    auto opened = grantAndCloseSummary(deps, floor, summary, TableAction::group);
    if (!co_await std::move(opened)) co_return;
    auto grouping = TableGroupSheets::openGrouping(deps, floor, table);
    co_await std::move(grouping);
}

QCoro::Task<> ungroup(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                      TablePtr table) {
    auto opened = grantAndCloseSummary(deps, floor, summary, TableAction::ungroup);
    if (!co_await std::move(opened)) co_return;
    auto ungrouping = TableGroupSheets::openUngrouping(deps, floor, table->id, std::nullopt);
    co_await std::move(ungrouping);
}

QCoro::Task<> reprint(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                      TablePtr table) {
    if (!deps.tables || !deps.reprintPrompt) co_return;
    TablePtr now = deps.tables->getTable(table->id);
    if (!now) now = table;
    if (!now->currentOrder || !now->orderId) co_return;
    const std::optional<ReprintTarget> target = co_await deps.reprintPrompt->askReprintTarget();
    if (!target) co_return;
    const bool bill = *target != ReprintTarget::comanda;
    const bool tickets = *target != ReprintTarget::conferencia;
    if (bill && !TableAccess::permitted(deps.auth, TableAction::reprintConferencia)) {
        if (!floor) co_return;
        auto billGranted = TableAccess::askSupervisor(deps.access, TableAction::reprintConferencia);
        if (!co_await std::move(billGranted)) co_return;
    }
    if (tickets && !TableAccess::permitted(deps.auth, TableAction::reprintComanda)) {
        if (!floor) co_return;
        auto ticketsGranted = TableAccess::askSupervisor(deps.access, TableAction::reprintComanda);
        if (!co_await std::move(ticketsGranted)) co_return;
    }
    if (deps.printing && !deps.printing->canPrintTableOrderItems(now->currentOrder->items))
        co_return;
    closeSummarySheet(summary);
    if (!deps.printing) co_return;
    const QList<TableFee> fees = deps.tables->tableFees();
    const TableOrderData order = *now->currentOrder;
    auto reprinting = deps.printing->reprintTableOrder(order, *now->orderId, !tickets, fees, !bill);
    co_await std::move(reprinting);
}

QCoro::Task<> deleteOrder(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                          TablePtr table) {
    auto opened = grantAndCloseSummary(deps, floor, summary, TableAction::deleteOrder);
    if (!co_await std::move(opened) || !deps.tables) co_return;
    auto confirming = TableFloorDialogs::confirmDeleteOrder(table->isGroupLeader());
    if (!co_await std::move(confirming)) co_return;
    QCoro::Task<bool> cancelling = deps.tables->cancelTableOrderWithTicket(table->id);
    const bool cancelled = co_await std::move(cancelling);
    if (!cancelled) {
        showFloorNotice(
            QStringLiteral(
                "O servidor não cancelou o pedido — ele continua na mesa. Tente de novo."),
            TableFloorRules::occupiedColour, MaterialIcons::errorOutline);
        co_return;
    }
    showFloorNotice(Messages::text(QStringLiteral("order_deleted")),
                    TableFloorRules::occupiedColour, MaterialIcons::cancel);
}

QCoro::Task<> clearCancelled(TablesScreenDeps deps, QPointer<QWidget> summary, TablePtr table) {
    if (!deps.tables) co_return;
    auto clearing = deps.tables->clearCancelledTable(table->id);
    co_await std::move(clearing);
    closeSummarySheet(summary);
    showFloorNotice(Messages::text(QStringLiteral("table")) + QLatin1Char(' ') +
                        QString::number(table->number) + QStringLiteral(" liberada"),
                    TableFloorRules::freeColour, MaterialIcons::check);
}

QCoro::Task<> editNote(TablesScreenDeps deps, TablePtr table) {
    if (!deps.tables || !table) co_return;
    auto askingNote = TableFloorDialogs::askTableNote(table->tableNote);
    const std::optional<QString> note = co_await std::move(askingNote);
    if (!note) co_return;
    auto saving = deps.tables->updateTableNote(table->id, *note);
    co_await std::move(saving);
}

QCoro::Task<> removeLine(TablesScreenDeps deps, QPointer<QWidget> floor, TablePtr table,
                         int position) {
    auto granting = grant(deps, floor, TableAction::deleteOrder);
    if (!co_await std::move(granting)) co_return;
    if (!floor) co_return;
    if (!co_await TableFloorDialogs::confirmRemoveItem()) co_return;
    if (!deps.tables) co_return;
    QCoro::Task<std::shared_ptr<TableOrderItem>> removing =
        deps.tables->removeOrderLineWithTicket(table->id, position);
    co_await std::move(removing);
}

}  // namespace TableFloorActions
