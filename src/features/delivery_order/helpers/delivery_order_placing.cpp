/*
 * Turns a counter request and the POS cart into a placed order. place() drives the whole run: it
 * checks the request, builds the body with orderBody(), sends it through the POS controller, then
 * prints, books a credit sale, empties the cart and leaves for the main route. The sum sent,
 * printed, booked and charged by PIX comes from orderAmount() each time. Until the send succeeds,
 * a failure ends the run with the cart untouched; afterwards the order stands, and a print or
 * booking that fails is only logged or reported. Deps holds raw pointers, which must stay valid
 * while place() is suspended.
 */
#include "features/delivery_order/helpers/delivery_order_placing.h"

#include <exception>

#include <qcoro/qcorotimer.h>

#include "features/crediario/controllers/crediario_controller.h"
#include "features/delivery_order/helpers/customer_step_rules.h"
#include "features/fiscal/helpers/fiscal_print_guard.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/controllers/order_log.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/table_order_placement.h"
#include "features/print_job/helpers/print_dispatcher.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/pix_payment_sheet.h"
#include "util/clock.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace DeliveryOrderPlacing {

namespace {

using CustomerStepRules::delivery;
using CustomerStepRules::takeAway;

// An absent text and an empty one count the same: both give the fallback.
QString orNone(const std::optional<QString>& text, const QString& fallback) {
    return text && !text->isEmpty() ? *text : fallback;
}

// Writes the keys that depend on the order type; a type that is neither delivery nor take-away
// gets none of them. Take-away uses the restaurant's own address and coordinates, and carries no
// fee or neighbourhood key. Coordinates go as strings in both branches, while the distance is a
// number.
void addAddress(Json& body, const DeliveryOrderRequest& request, const Restaurant& restaurant) {
    if (request.customer.orderType == delivery) {
        body["address"] = json::toStd(request.customer.address);
        body["longitude"] = "0";
        body["latitude"] = "0";
        body["distance"] = 1;
        body["delivery_charge"] = request.deliveryFee;
        body["matched_neighborhood"] = json::orNull(request.neighborhood);
    } else if (request.customer.orderType == takeAway) {
        body["address"] =
            json::toStd(orNone(restaurant.address, QStringLiteral("Retirada no local")));
        body["longitude"] = json::toStd(orNone(restaurant.longitude, QStringLiteral("0")));
        body["latitude"] = json::toStd(orNone(restaurant.latitude, QStringLiteral("0")));
        body["distance"] = 0;
    }
}

// Printing never holds the placing up, and nothing it meets stops the steps after it.
void printPlacedOrder(const DeliveryOrderRequest& request,
                      const QList<std::shared_ptr<CartModel>>& cart, const Restaurant& restaurant,
                      qint64 orderId, const Deps& deps) {
    try {
        // creatorName is tested first because calling an empty std::function throws, which would
        // end in the catch below and lose the print.
        TableOrderData record =
            printRecord(request, cart, restaurant,
                        deps.creatorName ? deps.creatorName() : QString(), Clock::now());
        // A refusal by the guard stops only the printing: the order is already placed and place()
        // carries on. Without a guard the order is printed.
        if (deps.fiscal && !deps.fiscal->canPrintTableOrderItems(record.items)) return;
        // The record and the id are passed as parameters, not captured. A coroutine copies its
        // parameters into its own frame, while captures live in the lambda object, which is gone
        // once this statement ends and the printing may still be suspended.
        runDetached(
            [](TableOrderData order, qint64 id) -> QCoro::Task<> {
                QCoro::Task<bool> printing = PrintDispatcher::printTableOrder(std::move(order), id);
                co_await std::move(printing);
            }(std::move(record), orderId),
            QStringLiteral("impressão do pedido delivery"));
    } catch (const std::exception& error) {
        OrderLog::log(QStringLiteral("Falha ao imprimir pedido delivery"),
                      QString::fromUtf8(error.what()), LogLevel::error);
    }
}

// Reads linkedCustomerId without a test, so the caller must have checked it. A missing controller,
// a refusal and an exception all come back as false, which leaves place() a single outcome to
// handle.
QCoro::Task<bool> bookCreditSale(DeliveryOrderRequest request, double amount,
                                 CrediarioController* crediario) {
    if (!crediario) co_return false;
    try {
        QCoro::Task<bool> booking = crediario->addVenda(*request.customer.linkedCustomerId,
                                                        creditSaleDescription(request), amount);
        // Awaited inside the try, so an exception raised during the booking reaches the catch
        // below.
        co_return co_await std::move(booking);
    } catch (const std::exception&) {
        co_return false;
    }
}

}  // namespace

// place() requires only pos and profile. A null orders skips the board update, a null pix the
// sheet, a null fiscal the print check, and a null crediario makes a credit sale count as refused.
Deps programDeps() {
    Deps deps;
    deps.pos = Get::tryFind<PosController>();
    deps.profile = Get::tryFind<ProfileController>();
    deps.orders = Get::tryFind<OrderController>();
    deps.crediario = Get::tryFind<CrediarioController>();
    deps.pix = Get::tryFind<PixPaymentSheet>();
    deps.fiscal = Get::tryFind<FiscalPrintGuard>();
    deps.creatorName = &TableOrderPlacement::creatorName;
    return deps;
}

// A cart of 50.00 with a fee of 7.50 gives 57.50 for delivery, but 50.00 for take-away even if the
// request carries a fee.
double orderAmount(const DeliveryOrderRequest& request, const CartAmounts& amounts) {
    return amounts.total() + (request.customer.orderType == delivery ? request.deliveryFee : 0.0);
}

// Each line is dereferenced, so the cart must not hold null pointers. The order is sent as fully
// paid: order_amount and paid_amount are the same sum.
Json orderBody(const DeliveryOrderRequest& request, const QList<std::shared_ptr<CartModel>>& cart,
               const Restaurant& restaurant) {
    const CartAmounts amounts = CartAmounts::of(cart, restaurant);
    const double amount = orderAmount(request, amounts);
    Json lines = Json::array();
    for (const std::shared_ptr<CartModel>& line : cart)
        lines.push_back(cartModelToOrderItemJson(*line));
    Json body = Json::object();
    body["cart"] = std::move(lines);
    body["order_amount"] = amount;
    body["paid_amount"] = amount;
    body["order_note"] = json::toStd(request.customer.orderNote);
    body["restaurant_id"] = json::orNull(restaurant.id);
    // Only "dinheiro" is sent as cash. Labels such as "pix" and "crediario" share
    // "digital_payment", so payment_method_label is what tells them apart.
    body["payment_method"] = request.customer.paymentMethod == QLatin1String("dinheiro")
                                 ? "cash_on_delivery"
                                 : "digital_payment";
    body["payment_method_label"] = json::toStd(request.customer.paymentMethod);
    body["order_type"] = json::toStd(request.customer.orderType);
    if (request.customer.orderType == takeAway && request.customer.eatIn)
        body["eat_in"] = *request.customer.eatIn;
    body["discount"] = amounts.discount;
    body["tax"] = amounts.tax;
    body["contact_person_name"] = json::toStd(request.customer.customerName);
    body["contact_person_number"] = json::toStd(request.customer.customerPhone);
    // Both customer ids are left out of the body when unset, rather than sent as null.
    if (request.customer.linkedCustomerId)
        body["crediario_cliente_id"] = *request.customer.linkedCustomerId;
    if (request.customer.posCustomerUserId)
        body["pos_customer_id"] = *request.customer.posCustomerUserId;
    addAddress(body, request, restaurant);
    return body;
}

QString headerLabel(const QString& orderType) {
    if (orderType == delivery) return QStringLiteral("DELIVERY");
    if (orderType == takeAway) return QStringLiteral("RETIRADA");
    return QStringLiteral("PEDIDO");
}

// Works the amounts out again from the cart instead of receiving them. The total matches the one
// sent as long as the shared lines have not changed since orderBody() ran.
TableOrderData printRecord(const DeliveryOrderRequest& request,
                           const QList<std::shared_ptr<CartModel>>& cart,
                           const Restaurant& restaurant, const QString& createdBy,
                           const QDateTime& at) {
    const CartAmounts amounts = CartAmounts::of(cart, restaurant);
    TableOrderData record;
    record.tableNumber = 0;
    for (const std::shared_ptr<CartModel>& line : cart)
        record.items.append(TableOrderPlacement::itemFor(*line, at, std::nullopt));
    // The customer's contact, and the address of a delivery, are appended to the note, each on its
    // own line.
    record.orderNote = request.customer.orderNote + QStringLiteral("\nCliente: ") +
                       request.customer.customerName + QStringLiteral("  ") +
                       request.customer.customerPhone;
    if (request.customer.orderType == delivery)
        record.orderNote += QStringLiteral("\nEnd.: ") + request.customer.address;
    record.subtotal = amounts.subtotal();
    record.discount = amounts.discount;
    record.tax = amounts.tax;
    record.total = orderAmount(request, amounts);
    record.deliveryFee = request.customer.orderType == delivery ? request.deliveryFee : 0.0;
    record.createdAt = TableMoment::of(at);
    record.createdBy = createdBy.isEmpty() ? QStringLiteral("Desconhecido") : createdBy;
    record.headerLabel = headerLabel(request.customer.orderType);
    return record;
}

// The outer trim matters when the customer name is blank: "Pedido delivery — " becomes "Pedido
// delivery —".
QString creditSaleDescription(const DeliveryOrderRequest& request) {
    return (QStringLiteral("Pedido ") + request.customer.orderType + QStringLiteral(" — ") +
            request.customer.customerName.trimmed())
        .trimmed();
}

// The request and the dependencies are taken by value because the coroutine goes on using them
// after its suspensions, when the caller's own objects may be gone.
QCoro::Task<> place(DeliveryOrderRequest request, Deps deps) {
    // Stops a credit order without an account before anything is sent; bookCreditSale() relies on
    // that id being present.
    if (request.customer.paymentMethod == CustomerStepRules::crediario &&
        !request.customer.linkedCustomerId) {
        showCustomSnackBar(creditCustomerMissingText);
        co_return;
    }
    if (!deps.pos || !deps.profile) co_return;
    // The profile is loaded only when none is held. The load may still leave no current
    // restaurant, which the next test handles.
    if (!deps.profile->profileModel()) co_await deps.profile->getProfile();
    const std::optional<Restaurant> restaurant = deps.profile->currentRestaurant();
    if (!restaurant) {
        showCustomSnackBar(Messages::text(QStringLiteral("error_placing_order")));
        co_return;
    }
    // The lines are shared: the copy keeps them for printing after the cart is emptied.
    const QList<std::shared_ptr<CartModel>> cart = deps.pos->cartList();
    if (cart.isEmpty()) co_return;
    // Computed once from the copied lines, so the credit sale and the PIX sheet use the same sum
    // even though the cart is emptied in between.
    const double amount = orderAmount(request, CartAmounts::of(cart, restaurant));

    // The callback shares ownership of this slot, so storing the id stays valid even if the
    // callback outlives this coroutine. The slot stays empty until an id arrives.
    auto placedId = std::make_shared<std::optional<qint64>>();
    OrderController* orders = deps.orders;
    std::function<void(qint64)> onOrderId = [placedId, orders](qint64 id) {
        *placedId = id;
        if (orders)
            runDetached(orders->fetchAndInjectOrder(id),
                        QStringLiteral("pedido delivery no quadro"));
    };
    QCoro::Task<bool> sending =
        deps.pos->placeOrderForTable(orderBody(request, cart, *restaurant), std::move(onOrderId));
    if (!co_await std::move(sending)) {
        // The cart and the screens stay as they were: the operator may send again.
        showCustomSnackBar(Messages::text(QStringLiteral("error_placing_order")));
        co_return;
    }
    // Printing needs the order's id. If the send succeeded but no id was reported, the order goes
    // on unprinted.
    if (*placedId) printPlacedOrder(request, cart, *restaurant, **placedId, deps);

    bool creditSaleRefused = false;
    // Booked only after the order was accepted, so a failed send leaves no sale on the customer's
    // account. A refusal is kept for later instead of ending the run, because the order already
    // stands.
    if (request.customer.paymentMethod == CustomerStepRules::crediario &&
        request.customer.linkedCustomerId) {
        QCoro::Task<bool> booking = bookCreditSale(request, amount, deps.crediario);
        creditSaleRefused = !co_await std::move(booking);
        // For customer 12 and order 345 the entry reads "cliente 12, pedido #345"; without an id
        // the order part is dropped.
        if (creditSaleRefused)
            OrderLog::log(
                QStringLiteral("Venda do pedido delivery não lançada no crediário"),
                QStringLiteral("cliente ") + QString::number(*request.customer.linkedCustomerId) +
                    (*placedId ? QStringLiteral(", pedido #") + QString::number(**placedId)
                               : QString()),
                LogLevel::error);
    }

    // Emptied even when the credit sale was refused, since the order itself was accepted and its
    // lines must not be sent again.
    deps.pos->clearCartList();
    if (Navigation::topViewKind() == ViewKind::bottomSheet) Navigation::back();
    showCustomSnackBar(Messages::text(QStringLiteral("delivery_order_placed")), false);
    if (creditSaleRefused) showCustomSnackBar(creditSaleRefusedText);
    Navigation::offAllNamed(RouteHelper::main);

    if (request.customer.paymentMethod == QLatin1String("pix") && deps.pix) {
        // The sheet opens over the board once it has been drawn.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        // The navigator is tested after the wait, because it may have gone in the meantime.
        if (Navigation::navigator()) deps.pix->showPixQrSheet(amount);
    }
}

}  // namespace DeliveryOrderPlacing
