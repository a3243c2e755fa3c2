/*
 * Carries out what is started on an order of the board, from the choice in the menu to the sheets
 * and requests that follow. chooseMenuEntry passes each choice to its action, and the asynchronous
 * ones run detached. An advance takes the next status from OrderBoardRules and then goes to the
 * payment sheet, to advanceToDelivered or to a plain question before the status is sent. The
 * coroutines take the order by value, and after a wait they check a QPointer to this object or use
 * only earlier copies, since the board may be closed meanwhile.
 */
#include "features/order/screens/home_board_actions.h"

#include <QMenu>

#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/delivery_checkout.h"
#include "features/order/helpers/delivery_order_editor.h"
#include "features/order/helpers/order_board_rules.h"
#include "features/order/helpers/order_printing.h"
#include "features/order/widgets/available_delivery_man_bottom_sheet_widget.h"
#include "features/order/widgets/board_confirm_dialog_widget.h"
#include "features/order/widgets/cancellation_dialogue_widget.h"
#include "features/order/widgets/collect_money_delivery_sheet_widget.h"
#include "features/order/widgets/verify_delivery_sheet_widget.h"
#include "features/printer/widgets/print_destination_sheet.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "theme/material_icons.h"

HomeBoardActions::HomeBoardActions(OrderScreenDeps deps, QWidget* board,
                                   std::function<bool()> selfDelivery,
                                   std::function<void(const OrderModel&)> tap)
    : QObject(board),
      _deps(deps),
      _board(board),
      _selfDelivery(std::move(selfDelivery)),
      _tap(std::move(tap)) {}

HomeBoardActions::~HomeBoardActions() = default;

void HomeBoardActions::openOrderDetails(const OrderModel& order) {
    if (!order.id) return;
    Navigation::toNamed(RouteHelper::getOrderDetailsRoute(*order.id));
}

void HomeBoardActions::showQuickActions(const OrderModel& order, QPoint globalPos) {
    auto* menu = new QMenu(_board);
    menu->setObjectName(QStringLiteral("boardQuickActions"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const BoardMenuEntry& entry : OrderBoardRules::quickActions(order, _selfDelivery())) {
        QAction* action = menu->addAction(entry.text);
        // The value travels with the action and chooseMenuEntry matches on it, so the shown text
        // can change freely.
        action->setData(entry.value);
        if (entry.destructive) action->setObjectName(QStringLiteral("boardMenuDelete"));
    }
    QPointer<HomeBoardActions> self(this);
    // popup() returns at once, so the order is captured by value; a choice made after the board
    // was hidden is dropped.
    connect(menu, &QMenu::triggered, this, [self, order](QAction* action) {
        if (!self || !self->_board->isVisible()) return;
        self->chooseMenuEntry(order, action->data().toString());
    });
    menu->popup(globalPos);
}

void HomeBoardActions::chooseMenuEntry(const OrderModel& order, const QString& value) {
    if (value == QLatin1String("open")) {
        // Goes through the callback given by the board, which may do something other than
        // openOrderDetails.
        _tap(order);
    } else if (value == QLatin1String("advance")) {
        runDetached(handleSwipeAdvance(order), "board advance");
    } else if (value == QLatin1String("delete")) {
        handleSwipeCancel(order);
    } else if (value == QLatin1String("reprint")) {
        runDetached(reprintOrder(order), "board reprint");
    } else if (value == QLatin1String("edit")) {
        runDetached(openEditOrder(order), "board edit");
    }
}

void HomeBoardActions::handleSwipeCancel(const OrderModel& order) {
    // An order that is no longer open is ignored without a message.
    if (!OrderBoardRules::isOpen(order)) return;
    runDetached(cancelOrder(order), "board cancel");
}

QCoro::Task<> HomeBoardActions::cancelOrder(OrderModel order) {
    // Copied before the first wait: nothing after it touches this object, which may be gone by
    // then.
    const OrderScreenDeps deps = _deps;
    const bool allowed = co_await CancellationDialogueWidget::canOpen(deps);
    if (!allowed) co_return;
    // The board goes on while the dialog is open.
    runDetached(CancellationDialogueWidget::open(deps, order.id, order.createdVia),
                "board cancellation");
}

QCoro::Task<> HomeBoardActions::reprintOrder(OrderModel order) {
    QPointer<HomeBoardActions> self(this);
    if (!order.id) co_return;
    const std::optional<PrintDestination> destination = co_await askPrintDestination();
    if (!destination || !self || !self->_deps.orders) co_return;
    // Taken out of self once, so the rest of the reprint does not depend on the board still being
    // there. The controller and the printing must outlive it.
    OrderController* orders = self->_deps.orders;
    OrderPrinting* printing = self->_deps.printing;
    // The lines held by the controller may belong to another order; the first line tells whose
    // they are. With lines of order 41 held and 42 asked for, this gives an empty list, which
    // leads to a fetch.
    const auto heldLines = [orders, id = *order.id]() -> QList<OrderDetailsModel> {
        const auto& lines = orders->orderDetailsList();
        if (!lines || lines->isEmpty() || lines->first().orderId != id) return {};
        return *lines;
    };
    try {
        if (heldLines().isEmpty()) co_await orders->getOrderDetails(*order.id);
        // Read again after the wait: the fetch may have brought nothing, or the lines of another
        // order may have taken their place.
        const QList<OrderDetailsModel> lines = heldLines();
        if (lines.isEmpty()) {
            showCustomSnackBar(QStringLiteral("Não foi possível carregar os itens do pedido."));
            co_return;
        }
        // Printing is not part of the program yet when nobody registered it.
        if (!printing || !printing->canPrintOrderDetails(lines)) co_return;
        OrderPrintOptions options;
        // printerOnly sets the first flag, pointsOnly the second, and any other destination leaves
        // both false.
        options.defaultPrinterOnly = *destination == PrintDestination::printerOnly;
        options.skipDefaultPrinter = *destination == PrintDestination::pointsOnly;
        const bool sent = co_await printing->printOrder(order, lines, options);
        if (sent) showCustomSnackBar(QStringLiteral("Pedido enviado para reimpressão."), false);
    } catch (const std::exception&) {
        showCustomSnackBar(QStringLiteral("Falha ao reimprimir o pedido."));
    }
}

QCoro::Task<> HomeBoardActions::openEditOrder(OrderModel order) {
    QPointer<HomeBoardActions> self(this);
    if (!order.id || !_deps.orders) co_return;
    const auto& lines = _deps.orders->orderDetailsList();
    // The request is spared when the held lines are already this order's; otherwise the editor
    // waits until it has ended.
    if (!lines || lines->isEmpty() || lines->first().orderId != order.id)
        co_await _deps.orders->getOrderDetails(*order.id);
    if (!self || !self->_deps.editor) co_return;
    self->_deps.editor->openEditDeliveryOrder(order);
}

QCoro::Task<> HomeBoardActions::handleSwipeAdvance(OrderModel order) {
    QPointer<HomeBoardActions> self(this);
    // Worked out once from the order as it was passed in; an assignment made below does not change
    // the step.
    const std::optional<OrderStatus> next = OrderBoardRules::nextStatus(order, _selfDelivery());
    if (!next || !order.id) co_return;
    if (*next == OrderStatus::finalized) {
        // No status is sent from here for a finalized order: the payment sheet takes over, and
        // without a checkout nothing happens.
        if (_deps.checkout) co_await _deps.checkout->showOrderPaymentSheetForDelivery(order);
        co_return;
    }
    if (order.orderType == OrderType::delivery && order.orderStatus == OrderStatus::handover &&
        !order.deliveryMan) {
        BoardConfirmDialogWidget::Options question;
        question.icon = MaterialIcons::motorcycle;
        question.color = 0xFFFB8C00;
        question.title = QStringLiteral("Entregador não atribuído");
        question.text =
            QStringLiteral("Este pedido ainda não tem entregador. Deseja atribuir um agora?");
        question.noText = QStringLiteral("Pular");
        question.yesText = QStringLiteral("Atribuir");
        const bool assign = co_await BoardConfirmDialogWidget::ask(question);
        // Both answers go on with the advance; only a closed board stops it.
        if (!self) co_return;
        if (assign && self->_board->isVisible()) {
            const std::optional<qint64> current =
                order.deliveryMan ? order.deliveryMan->id : std::nullopt;
            co_await AvailableDeliveryManBottomSheet::show(self->_deps, *order.id, current);
            if (!self) co_return;
        }
    }
    // Delivery may call for verification, payment or photos, so it has its own path instead of the
    // question below.
    if (*next == OrderStatus::delivered) {
        if (self && self->_board->isVisible()) co_await self->advanceToDelivered(order);
        co_return;
    }
    const OrderStatusInfo target = OrderBoardRules::statusInfo(*next, order.orderType);
    BoardConfirmDialogWidget::Options confirm;
    confirm.icon = MaterialIcons::arrowForward;
    confirm.color = target.color;
    confirm.title = QStringLiteral("Avançar pedido");
    confirm.text = OrderBoardRules::moveQuestion(order.id, target.label);
    const bool yes = co_await BoardConfirmDialogWidget::ask(confirm);
    if (!yes || !self || !self->_deps.orders) co_return;
    OrderController::StatusChange change;
    // The change starts from the board, so completing it must not pop a page.
    change.popOnComplete = false;
    co_await self->_deps.orders->updateOrderStatus(*order.id, *next, change);
}

QCoro::Task<> HomeBoardActions::advanceToDelivered(OrderModel order) {
    QPointer<HomeBoardActions> self(this);
    if (!order.id) co_return;
    if (order.paymentMethod == QStringLiteral("partial_payment")) {
        openOrderDetails(order);
        co_return;
    }
    const ConfigModel* config = ServerConfig::current();
    // Without a configuration both flags are false, so a cash order gets the money sheet and
    // another one the plain question.
    const bool verification = config && config->orderDeliveryVerification.value_or(false);
    const bool photo = config && config->dmPictureUploadStatus;
    const bool cash = order.paymentMethod == QStringLiteral("cash_on_delivery");
    if (photo && (verification || cash)) {
        // The proof photos are taken on the order details, where the delivery is completed.
        openOrderDetails(order);
        co_return;
    }
    if (verification || cash) {
        const OrderScreenDeps deps = _deps;
        const double amount = order.orderAmount.value_or(0);
        if (!verification) {
            // The money sheet alone sets the order delivered, so "delivered" is sent once.
            co_await CollectMoneyDeliverySheetWidget::show(deps, *order.id, false, true, amount,
                                                           /*dismissible=*/false);
            co_return;
        }
        // Detached, so the sheet below opens without waiting for the notification. The lambda
        // captures nothing and takes parameters, which live in the coroutine's frame after the
        // temporary lambda is gone.
        if (_deps.orders)
            runDetached(
                [](OrderController* orders, qint64 id) -> QCoro::Task<> {
                    co_await orders->sendDeliveredNotification(id);
                }(_deps.orders, *order.id),
                "delivered notification");
        // Verification is required from here on. With cash as well, the money sheet follows only
        // when this sheet reports the order delivered; without cash nothing more is asked.
        const bool delivered =
            co_await VerifyDeliverySheetWidget::show(deps, *order.id, verification, cash);
        if (delivered && cash)
            co_await CollectMoneyDeliverySheetWidget::show(deps, *order.id, verification, cash,
                                                           amount, /*dismissible=*/false);
        co_return;
    }
    // Reached when neither verification nor cash applies, even if photos are enabled.
    BoardConfirmDialogWidget::Options confirm;
    confirm.icon = MaterialIcons::arrowForward;
    confirm.color = 0xFF2E7D32;
    confirm.title = QStringLiteral("Avançar pedido");
    confirm.text = OrderBoardRules::moveQuestion(order.id, QStringLiteral("Entregue"));
    const bool yes = co_await BoardConfirmDialogWidget::ask(confirm);
    if (!yes || !self || !self->_deps.orders) co_return;
    OrderController::StatusChange change;
    change.popOnComplete = false;
    co_await self->_deps.orders->updateOrderStatus(*order.id, OrderStatus::delivered, change);
}
