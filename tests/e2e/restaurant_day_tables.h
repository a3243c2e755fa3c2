#pragma once

// The floor's road on either PC, as the staff walks it: a line moved to another table, two tables
// joined for a party, a bill paid in part at the table's sheet, a waiter's payment taken over by
// the cashier, the service fee and the closing with the bill. What each payment put in the
// register is counted in cents by the test, per payment method.

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

#include "app/my_app.h"
#include "common/widgets/navigator_host_widget.h"
#include "e2e/e2e_helpers.h"
#include "e2e/restaurant_day_shift.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/controllers/table_payment_sheet_opener.h"
#include "helper/get_di.h"
#include "helper/runtime/detached_task.h"
#include "support/task_runner.h"
#include "util/clock.h"

namespace RestaurantDay {

// The day's tables of the floor's road: PC 2 moves a line from the first to the second (free all
// day), joins the third and the fourth and takes part of their bill, while PC 1 puts rounds on the
// first, the third and the fourth; the cashier on PC 1 closes the party's bill and the second
// table's, which a waiter was paid for at the table.
constexpr qint64 transferFrom = 25;
constexpr qint64 transferTo = 39;
constexpr qint64 partyLeader = 28;
constexpr qint64 partyMember = 29;
// The tables PC 1 serves while PC 2 walks the road, in turn.
constexpr qint64 roadTables[] = {transferFrom, partyMember, partyLeader};
// What the party pays in cash at PC 2 before the cashier closes its bill.
constexpr qint64 partyPart = 2'000;
// The service fee, in per cent of the bill, as the settings of the floor hold it.
constexpr qint64 serviceFeePercent = 10;
const QString serviceFeeName = QStringLiteral("Taxa de serviço");

// The sanitized build on two busy cores: the sheet comes to rest well within it, or never.
constexpr int sheetBudgetMs = 90'000;

// A bill's total with the service fee, in cents: the fee is its per cent of the bill, to the
// nearest cent, half a cent up.
inline qint64 withServiceFee(qint64 bill) {
    return bill + (bill * serviceFeePercent + 50) / 100;
}

// The shown control of that name in the window's topmost view, the view itself included.
template <class T>
T* onTopOf(MyApp& window, const QString& name) {
    auto* host = window.findChild<NavigatorHostWidget*>();
    QWidget* top = host ? host->topView() : nullptr;
    if (!top) return nullptr;
    if (auto* self = qobject_cast<T*>(top); self && top->objectName() == name) return self;
    return E2e::visible<T>(*top, name);
}

// The floor's settings hold the service fee, the default one every bill charges.
inline bool serviceFeeSet() {
    TableController& tables = Get::find<TableController>();
    for (const TableFee& fee : tables.tableFees())
        if (fee.isDefault && fee.name == serviceFeeName) return true;
    awaitTask(tables.addTableFee(serviceFeeName, false, TableFeeType::percent,
                                 double(serviceFeePercent)));
    for (const TableFee& fee : tables.tableFees())
        if (fee.name == serviceFeeName && awaitTask(tables.setDefaultFee(fee.id))) {
            awaitTask(tables.waitForPendingPush());
            return true;
        }
    return false;
}

// The table's payment sheet, opened as the floor opens it, at rest; false when it did not come.
inline bool openPaymentSheet(MyApp& window, qint64 tableId) {
    TableController& tables = Get::find<TableController>();
    auto* opener = Get::tryFind<TablePaymentSheetOpener>();
    const TableController::TablePtr table = tables.getTable(tableId);
    if (!opener || !table || !table->orderId) return false;
    runDetached(opener->showTablePaymentSheet(*table->orderId, table->deepCopy(), {}),
                QStringLiteral("pagamento da mesa"));
    return E2e::holdsWithin(
        [&window] {
            return onTopOf<QWidget>(window, QStringLiteral("tablePaymentSheet")) &&
                   E2e::atRest(window);
        },
        sheetBudgetMs);
}

// A payment entry of that method on the open sheet, its amount typed in as the cashier types it
// (the digits of the cents); false when the sheet offers no such tile.
inline bool typeEntry(MyApp& window, const QString& methodKey, qint64 amount) {
    QWidget* tile = onTopOf<QWidget>(window, QStringLiteral("tile_") + methodKey);
    if (!tile) return false;
    QTest::mouseClick(tile, Qt::LeftButton);
    if (!E2e::holdsWithin(
            [&window] {
                return onTopOf<QLineEdit>(window, QStringLiteral("payEntryAmount")) &&
                       E2e::atRest(window);
            },
            sheetBudgetMs))
        return false;
    QLineEdit* field = onTopOf<QLineEdit>(window, QStringLiteral("payEntryAmount"));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QString::number(amount));
    return E2e::restsWithin(window, sheetBudgetMs);
}

// Presses the sheet's button of that name until the sheet is gone, as the cashier presses again
// after an error; false when it never went.
inline bool pressUntilSheetCloses(MyApp& window, const QString& button,
                                  const std::function<void()>& confirm = {}) {
    const auto sheetGone = [&window] {
        return !onTopOf<QWidget>(window, QStringLiteral("tablePaymentSheet"));
    };
    const int failed = pressUntilDone([&] {
        QPushButton* press = nullptr;
        if (!E2e::holdsWithin(
                [&] {
                    press = onTopOf<QPushButton>(window, button);
                    return sheetGone() || (press && press->isEnabled() && E2e::atRest(window));
                },
                sheetBudgetMs))
            return false;
        if (sheetGone()) return true;
        press->click();
        if (confirm) confirm();
        // Gone, or back at rest with the sheet still up: the booking failed.
        E2e::holdsWithin(
            [&] {
                QPushButton* again = onTopOf<QPushButton>(window, button);
                return sheetGone() || (again && again->isEnabled() && E2e::atRest(window));
            },
            sheetBudgetMs);
        return sheetGone();
    });
    return failed >= 0;
}

// The closing's confirmation, pressed once it asks.
inline void confirmClosing(MyApp& window) {
    QPushButton* confirm = nullptr;
    E2e::holdsWithin(
        [&] {
            confirm = onTopOf<QPushButton>(window, QStringLiteral("closeTableConfirm"));
            return confirm != nullptr ||
                   !onTopOf<QWidget>(window, QStringLiteral("tablePaymentSheet"));
        },
        sheetBudgetMs);
    if (confirm) confirm->click();
}

// The marks of the lines on a table's order (of the group it leads as well).
inline QStringList linesOn(qint64 tableId) {
    TableController& tables = Get::find<TableController>();
    QStringList marks;
    const TableController::TablePtr table = tables.getTable(tableId);
    if (!table) return marks;
    QList<qint64> ids{tableId};
    ids += table->groupedTableIds;
    for (const qint64 id : ids) {
        const TableController::TablePtr one = tables.getTable(id);
        if (!one || !one->currentOrder) continue;
        for (const auto& item : one->currentOrder->items)
            if (item && !item->removed) marks.append(item->note);
    }
    return marks;
}

// The road's part of the second PC, in the afternoon while the first PC serves rounds on the
// same tables: the line moved, the party's tables joined, part of their bill taken in cash at
// the sheet. Empty when every step held, else what did not.
inline QString walkTheFloorOnSecondPc(MyApp& window, Booked& booked) {
    TableController& tables = Get::find<TableController>();
    awaitTask(tables.loadTablesForCurrentRestaurant());
    const TableController::TablePtr from = tables.getTable(transferFrom);
    if (!from || !from->currentOrder || from->currentOrder->items.size() < 2)
        return QStringLiteral("table %1 holds too few lines to move one").arg(transferFrom);
    const TableController::ItemPtr moved = from->currentOrder->items.first();
    // A move whose answer was lost stays where it was: the waiter moves it again.
    const int failedMoves = pressUntilDone([&tables, moved] {
        return awaitTask(tables.transferOrder(transferFrom, transferTo,
                                              QList<TableController::ItemPtr>{moved})) ==
               TransferOutcome::moved;
    });
    if (failedMoves < 0)
        return QStringLiteral("the line did not move from table %1").arg(transferFrom);
    booked.retries += failedMoves;
    booked.failedMoves += failedMoves;
    awaitTask(tables.groupTables(partyLeader, {partyMember}));
    if (!tables.getTable(partyLeader)->isGroupLeader())
        return QStringLiteral("tables %1 and %2 not joined").arg(partyLeader).arg(partyMember);
    awaitTask(tables.waitForPendingPush());
    if (!openPaymentSheet(window, partyLeader))
        return QStringLiteral("no payment sheet for table %1").arg(partyLeader);
    if (!typeEntry(window, QStringLiteral("dinheiro"), partyPart))
        return QStringLiteral("no cash entry on the sheet");
    if (!pressUntilSheetCloses(window, QStringLiteral("savePartial")))
        return QStringLiteral("the party's part was never booked");
    booked.tablePaidByMethod[QStringLiteral("dinheiro")] += partyPart;
    awaitTask(tables.waitForPendingPush());
    return {};
}

}  // namespace RestaurantDay
