/*
 * Decides whether a user may cancel an order, and runs the cancellation from dialog to printed
 * ticket. canOpen answers the permission question; open does not ask it, so the caller has to.
 * open sends an iFood order with an id to its own dialog and ends there; otherwise it awaits a
 * chosen reason and passes it to cancelWithReason, which changes the status, starts the refreshes
 * and prints last.
 */
#include "features/order/widgets/cancellation_dialogue_widget.h"

#include <QVariant>

#include "features/access_control/controllers/access_control_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/order_printing.h"
#include "features/order/widgets/cancellation_reasons_dialog.h"
#include "features/order/widgets/ifood_cancellation_dialogue.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "util/app_logger.h"

namespace CancellationDialogueWidget {

namespace {

// The ticket that tells the stations the order was cancelled, when the order is the one whose
// item lines the controller holds and the fiscal guard lets them be printed. Printing never stops
// a cancellation that the server has already taken.
QCoro::Task<> printCancellation(OrderScreenDeps deps, qint64 orderId) {
    if (!deps.orders || !deps.printing) co_return;
    const std::optional<OrderModel>& selected = deps.orders->selectedOrder();
    if (!selected || selected->id != orderId) co_return;
    const std::optional<QList<OrderDetailsModel>>& lines = deps.orders->orderDetailsList();
    if (!lines) co_return;
    // The order and its lines are copied because printOrder suspends, and the controller may
    // replace what the references point to in the meantime.
    const OrderModel order = *selected;
    const QList<OrderDetailsModel> copy = *lines;
    try {
        // The guard is asked inside the try block, so an exception from it is logged like one from
        // the printing itself.
        if (!deps.printing->canPrintOrderDetails(copy)) co_return;
        OrderPrintOptions options;
        options.isCancelled = true;
        co_await deps.printing->printOrder(order, copy, options);
    } catch (const std::exception& e) {
        AppLogger::instance().log(LogCategory::print,
                                  QStringLiteral("Falha ao imprimir cancelamento"),
                                  QString::fromUtf8(e.what()), LogLevel::warning);
    } catch (...) {
        AppLogger::instance().log(LogCategory::print,
                                  QStringLiteral("Falha ao imprimir cancelamento"), std::nullopt,
                                  LogLevel::warning);
    }
}

// Needs a controller in deps.orders, which open has checked. Nothing is refreshed or printed
// unless the status change reports success.
QCoro::Task<> cancelWithReason(OrderScreenDeps deps, qint64 orderId, QString reason) {
    OrderController::StatusChange change;
    change.popOnComplete = false;
    change.reason = reason;
    const bool cancelled =
        co_await deps.orders->updateOrderStatus(orderId, OrderStatus::canceled, change);
    // A refusal has been shown by the status change.
    if (!cancelled) co_return;
    // Both refreshes run detached, so the ticket does not wait for them.
    if (deps.profile) runDetached(deps.profile->getProfile(), QStringLiteral("perfil"));
    runDetached(deps.orders->getCurrentOrders(), QStringLiteral("pedidos em andamento"));
    co_await printCancellation(deps, orderId);
}

}  // namespace

QCoro::Task<bool> canOpen(OrderScreenDeps deps) {
    // Nobody known to be signed in may cancel.
    if (!deps.auth) co_return false;
    if (deps.auth->isEmployee() && !deps.auth->canAccess(QStringLiteral("order_delete"))) {
        // With no access controller there is nobody to ask for the authorisation, so the answer is
        // no.
        if (!deps.accessControl) co_return false;
        const bool authorised =
            co_await deps.accessControl->authorize(QStringLiteral("cancel_items"));
        co_return authorised;
    }
    co_return true;
}

QCoro::Task<> open(OrderScreenDeps deps, std::optional<qint64> orderId,
                   std::optional<QString> createdVia) {
    OrderController* orders = deps.orders;
    if (!orders) co_return;
    // An empty createdVia never equals the string, so such an order takes the general dialog. So
    // does an iFood order without an id, which then stops at the orderId check below.
    if (createdVia == QStringLiteral("ifood") && orderId) {
        const qint64 id = *orderId;
        ViewFactory factory = [id, orders]() -> QWidget* {
            return new IfoodCancellationDialogue(id, orders);
        };
        co_await Navigation::showView(ViewKind::dialog, factory);
        co_return;
    }
    ViewFactory factory = [orders]() -> QWidget* { return new CancellationReasonsDialog(*orders); };
    const QVariant chosen = co_await Navigation::showView(ViewKind::dialog, factory);
    // Cancel and Escape close the dialog with an invalid QVariant, which ends the cancellation
    // here with nothing sent.
    if (!chosen.isValid() || chosen.toString().isEmpty()) co_return;
    if (!orderId) {
        AppLogger::instance().log(LogCategory::order,
                                  QStringLiteral("Cancelamento sem pedido: nada enviado"),
                                  std::nullopt, LogLevel::warning);
        co_return;
    }
    co_await cancelWithReason(deps, *orderId, chosen.toString());
}

}  // namespace CancellationDialogueWidget
