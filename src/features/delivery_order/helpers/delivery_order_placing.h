#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/delivery_order/helpers/order_customer_data.h"
#include "features/pos/domain/models/cart_model.h"
#include "features/pos/helpers/cart_amounts.h"
#include "features/profile/domain/models/restaurant.h"
#include "features/table/domain/models/table_order_data.h"
#include "util/json.h"

class CrediarioController;
class FiscalPrintGuard;
class OrderController;
class PixPaymentSheet;
class PosController;
class ProfileController;

// What the confirmation hands to the placing: the customer step's record and the fee chosen.
struct DeliveryOrderRequest final {
    // Its linked account is not read: the id stands for it.
    OrderCustomerData customer;
    // Only for a delivery order.
    double deliveryFee = 0;
    // The neighbourhood whose fee was applied.
    std::optional<QString> neighborhood;
};

// The counter's delivery and take-away order placed as a POS order: sent, put on the board,
// printed behind the fiscal guard, booked on the customer's credit account when paid so, then
// the entry is left for the board.
namespace DeliveryOrderPlacing {

// The placing as the entry's screens pass it on, from the customer step to the confirmation.
using Operation = std::function<QCoro::Task<>(DeliveryOrderRequest)>;

struct Deps final {
    PosController* pos = nullptr;
    ProfileController* profile = nullptr;
    OrderController* orders = nullptr;
    CrediarioController* crediario = nullptr;
    PixPaymentSheet* pix = nullptr;
    const FiscalPrintGuard* fiscal = nullptr;
    // Who is signed in, for the printed order.
    std::function<QString()> creatorName;
};

// The program's own objects, found in the container.
Deps programDeps();

// The cart's amount plus the fee of a delivery order; nothing is rounded.
double orderAmount(const DeliveryOrderRequest& request, const CartAmounts& amounts);
// The place-order body, keys in the order the back end reads them.
Json orderBody(const DeliveryOrderRequest& request, const QList<std::shared_ptr<CartModel>>& cart,
               const Restaurant& restaurant);
// The order as the kitchen and the counter print it, made at `at`.
TableOrderData printRecord(const DeliveryOrderRequest& request,
                           const QList<std::shared_ptr<CartModel>>& cart,
                           const Restaurant& restaurant, const QString& createdBy,
                           const QDateTime& at);
// "DELIVERY", "RETIRADA", else "PEDIDO": printed where a table's number would stand.
QString headerLabel(const QString& orderType);
// The description of the credit sale of an order paid on the customer's account.
QString creditSaleDescription(const DeliveryOrderRequest& request);

// Completes when the placing has ended; what happened is shown to the operator.
QCoro::Task<> place(DeliveryOrderRequest request, Deps deps);

// The refusal shown when the order stands but its credit sale was not booked.
inline const QString creditSaleRefusedText =
    QStringLiteral("Pedido enviado, mas a venda não foi lançada no crediário do cliente.");
inline const QString creditCustomerMissingText =
    QStringLiteral("Selecione um cliente crediário antes de prosseguir.");

}  // namespace DeliveryOrderPlacing
