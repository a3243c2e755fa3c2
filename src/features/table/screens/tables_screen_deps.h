#pragma once

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "features/table/widgets/table_item_widget.h"

class AccessControlController;
class AuthController;
class TableController;
class TableOrderTaking;
class TablePrinting;
class TableReprintPrompt;
struct RestaurantTableModel;

// What the tables floor and its sheets work with, built in the table routes. Every neighbour may
// be missing: the floor then leaves out what that neighbour would do (no order screen, no print,
// no supervisor to ask).
struct TablesScreenDeps final {
    // Declared so the struct is no aggregate: GCC 12 destroys an aggregate argument of an awaited
    // call twice, and the floor's flows hand these on from one awaited step to the next.
    TablesScreenDeps() = default;

    TableController* tables = nullptr;
    AuthController* auth = nullptr;
    AccessControlController* access = nullptr;
    TableOrderTaking* orderTaking = nullptr;
    // The fiscal guard, the bill of a payment request, the reprints and the cancellations.
    TablePrinting* printing = nullptr;
    TableReprintPrompt* reprintPrompt = nullptr;
    // Opens the payment and closing sheet of the table's order over the summary and completes
    // when it closes.
    std::function<QCoro::Task<>(qint64 orderId, std::shared_ptr<RestaurantTableModel> table)>
        openPaymentSheet;
    // Opens the tables settings sheet.
    std::function<QCoro::Task<>()> openSettings;
    TableItemOptions tile;
};
