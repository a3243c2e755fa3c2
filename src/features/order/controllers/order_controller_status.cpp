/*
 * Sends order changes to the service and, once the server accepts them, carries the result into
 * the state this PC shows. A status change or a finalisation updates the board's copy and the
 * selected order by hand, while an edit fetches the order again and the table commands leave local
 * state alone. Sales and finalisations first need an open cash register, and they carry a split
 * for it plus the item lines. A finalisation that may have gone through unseen is remembered by
 * order id, so that the next try asks before sending.
 */
#include "features/order/controllers/order_controller.h"

#include "features/order/controllers/order_log.h"
#include "features/order/domain/services/order_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "interface/cash_register_gate.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/money_rounding.h"
#include "util/payment_method_resolver.h"

// The commands that change an order on the server: its status, the delivery's finalisation and
// editing, and the table orders' transfer and cancellation.

namespace {

bool cashRegisterOpen() {
    // No cash register in the container is a closed one: a sale is never booked outside a session.
    const CashRegisterGate* gate = Get::tryFind<CashRegisterGate>();
    return gate && gate->hasOpenSession();
}

}  // namespace

// The order supplies the details the resolver looks at, but the method passed in replaces the
// order's own and a non-empty label replaces its label, so a payment chosen just now wins over the
// stored one. A missing method counts as cash, and a digital kind that is not credit, debit or
// crediario ends as "pix".
QString OrderController::caixaMethod(const std::optional<QString>& paymentMethod,
                                     const std::optional<OrderModel>& order,
                                     const std::optional<QString>& label) {
    if (paymentMethod != QLatin1String("digital_payment")) return QStringLiteral("dinheiro");
    PaymentOrderView view = order ? order->paymentView() : PaymentOrderView{};
    view.paymentMethod = paymentMethod;
    if (label && !label->isEmpty()) view.paymentMethodLabel = label;
    const QString kind = PaymentMethodResolver::key(view);
    if (kind == QLatin1String("credit")) return QStringLiteral("credito");
    if (kind == QLatin1String("debit")) return QStringLiteral("debito");
    if (kind == QLatin1String("crediario")) return QStringLiteral("crediario");
    return QStringLiteral("pix");
}

// Works from the lines alone and fills gaps instead of skipping a line: no quantity counts as 1,
// no price as 0 and no food name as "Item". The result therefore has one entry per line, in the
// same order, and is an empty array for an empty list.
Json OrderController::buildItens(const QList<OrderDetailsModel>& lines) {
    Json out = Json::array();
    for (const OrderDetailsModel& line : lines) {
        const qint64 quantity = line.quantity.value_or(1);
        const double price = line.price.value_or(0.0);
        Json addOnNames = Json::array();
        if (line.addOns) {
            for (const AddOn& a : *line.addOns)
                if (a.name && !a.name->isEmpty()) addOnNames.push_back(json::toStd(*a.name));
        }
        // Both shapes of variation end in one list of names: the labels of the chosen groups
        // first, then the types of the older form. Empty names are left out.
        Json variationNames = Json::array();
        for (const Variation& v : line.variation) {
            if (!v.variationValues) continue;
            for (const VariationOption& option : *v.variationValues)
                if (option.label && !option.label->isEmpty())
                    variationNames.push_back(json::toStd(*option.label));
        }
        for (const OldVariation& v : line.oldVariation)
            if (v.type && !v.type->isEmpty()) variationNames.push_back(json::toStd(*v.type));
        Json item = Json::object();
        item["product_id"] = json::orNull(line.foodId);
        item["nome"] =
            json::toStd(line.foodDetails && line.foodDetails->name ? *line.foodDetails->name
                                                                   : QStringLiteral("Item"));
        item["quantidade"] = quantity;
        item["preco_unitario"] = line.price ? Json(price) : Json(0);
        // Unit price times quantity only, so 12.50 with a quantity of 3 gives 37.50. Add-ons are
        // sent by name and add nothing to this figure.
        item["subtotal"] = price * static_cast<double>(quantity);
        item["add_on_names"] = addOnNames;
        item["variation_names"] = variationNames;
        out.push_back(item);
    }
    return out;
}

// Gives the item lines for a request without ever stopping it: when they cannot be loaded the
// answer is an empty array, and both callers then leave the items out of what they send.
QCoro::Task<Json> OrderController::itemListFor(qint64 orderId) {
    try {
        // The loaded lines are reused when the first one belongs to this order, which saves a
        // request when its details are already open. An empty list cannot show whose it is, so it
        // is loaded again.
        if (!_orderDetailsList || _orderDetailsList->isEmpty() ||
            _orderDetailsList->first().orderId != orderId) {
            co_await getOrderDetails(orderId);
        }
        if (!_orderDetailsList) co_return Json::array();
        co_return buildItens(*_orderDetailsList);
    } catch (const std::exception& e) {
        OrderLog::log(QStringLiteral("Itens do pedido indisponíveis"),
                      QStringLiteral("order_id=") + QString::number(orderId) +
                          QStringLiteral(" err=") + QString::fromUtf8(e.what()),
                      LogLevel::warning);
        co_return Json::array();
    }
}

QString OrderController::statusUpdateMessage(OrderStatus status) {
    switch (status) {
        case OrderStatus::confirmed:
            return QStringLiteral("Pedido confirmado com sucesso");
        case OrderStatus::processing:
            return QStringLiteral("Pedido em preparo");
        case OrderStatus::handover:
            return QStringLiteral("Pedido saiu para entrega");
        case OrderStatus::pickedUp:
            return QStringLiteral("Pedido retirado pelo entregador");
        case OrderStatus::delivered:
            return QStringLiteral("Pedido entregue com sucesso");
        case OrderStatus::canceled:
            return QStringLiteral("Pedido cancelado com sucesso");
        default:
            return QStringLiteral("Status do pedido atualizado com sucesso");
    }
}

// Signals only on a real change, so setting the same value twice emits once. It does not call
// notify(); the caller does that after it.
void OrderController::setLoading(bool loading) {
    if (_isLoading == loading) return;
    _isLoading = loading;
    Q_EMIT isLoadingChanged(loading);
}

// Runs in a fixed order: the register check and items for a sale, the request, the step back, the
// local marks, then a detached refresh. The proof photos and code are cleared only once a request
// has been answered, so a sale refused for a closed register keeps them.
QCoro::Task<bool> OrderController::updateOrderStatus(qint64 orderId, OrderStatus status,
                                                     StatusChange options) {
    const QString statusText = backendText(status);
    const QString change =
        QStringLiteral("Pedido #") + QString::number(orderId) + QStringLiteral(" → ") + statusText;
    OrderLog::log(QStringLiteral("Status do pedido #") + QString::number(orderId) +
                      QStringLiteral(" → ") + statusText,
                  options.reason
                      ? std::optional<QString>(QStringLiteral("motivo: ") + *options.reason)
                      : std::nullopt);
    const std::optional<OrderModel> order = findOrder(orderId);
    // Only an order that is neither a delivery nor a table order is booked as a sale here.
    // Deliveries are booked through finalizeDeliveryOrder(), and an order that findOrder() does
    // not return is sent as a plain status change.
    const bool sale = status == OrderStatus::delivered && order &&
                      order->orderType != OrderType::delivery && !order->isTableOrder();
    std::optional<QString> caixaSplit;
    std::optional<QString> itens;
    if (sale) {
        // Checked before loading is turned on and before anything is sent, so a refusal has
        // nothing to undo and leaves the current screen open.
        if (!cashRegisterOpen()) {
            showCustomSnackBar(QStringLiteral("Abra o caixa antes de confirmar esta venda."));
            co_return false;
        }
        // The sale is booked as one entry for the whole amount: an order of 45.00 paid in cash
        // becomes a single "dinheiro" entry of 45.00. An order without an amount is sent as 0.
        Json split = Json::array();
        split.push_back({{"method", json::toStd(caixaMethod(order->paymentMethod, order))},
                         {"amount", order->orderAmount ? Json(*order->orderAmount) : Json(0)}});
        caixaSplit = json::toText(split);
        const Json list = co_await itemListFor(orderId);
        if (!list.empty()) itens = json::toText(list);
    }

    setLoading(true);
    notify();

    UpdateStatusModel model;
    model.orderId = orderId;
    model.status = statusText;
    if (status == OrderStatus::delivered) model.otp = _otp;
    model.processingTime = options.processingTime;
    model.reason = options.reason;
    model.caixaSplit = caixaSplit;
    model.itens = itens;
    // A copy of its own, since the coroutine is suspended during the request and the photos may be
    // changed or cleared meanwhile.
    const QStringList photos = _proofPhotos;
    const ResponseModel result = co_await _service.updateOrderStatus(model, photos);

    // Sent, whatever the answer: a refresh that began before may not show it.
    ++_statusMoves;
    if (result.isSuccess) {
        OrderLog::log(change);
    } else {
        OrderLog::log(QStringLiteral("[FALHOU] ") + change, result.message, LogLevel::warning);
    }
    // Happens on a refusal too, with the outcome passed back as the result of the screen being
    // left.
    if (options.popOnComplete) Navigation::back(QVariant(result.isSuccess));

    if (result.isSuccess) {
        // The selected order and the board hold separate copies, so both are changed. Returns a
        // copy with the new status, from the selected order if it matches and otherwise from the
        // board; none when neither holds the order, and then the callers below record nothing.
        const auto mark = [this, orderId](OrderStatus newStatus) -> std::optional<OrderModel> {
            std::optional<OrderModel> marked;
            if (_selectedOrder && _selectedOrder->id == orderId) {
                _selectedOrder->orderStatus = newStatus;
                marked = _selectedOrder;
            }
            if (_running.board) {
                for (OrderModel& o : *_running.board) {
                    if (o.id != orderId) continue;
                    o.orderStatus = newStatus;
                    if (!marked) marked = o;
                    break;
                }
            }
            return marked;
        };
        // The cancelled order is also kept apart from the board, once per id, so that a repeated
        // cancellation adds no second copy.
        if (status == OrderStatus::canceled) {
            if (const auto canceled = mark(OrderStatus::canceled);
                canceled && !RunningOrdersMerging::hasId(_running.locallyCanceled, orderId))
                _running.locallyCanceled.append(*canceled);
        } else if (status == OrderStatus::delivered) {
            // Other order types are only marked. A delivery is also remembered as recently
            // delivered until markFinalized() takes it out, and its id is written to the
            // preferences along with the rest.
            if (const auto delivered = mark(OrderStatus::delivered);
                delivered && delivered->orderType == OrderType::delivery) {
                if (!RunningOrdersMerging::hasId(_running.recentlyDelivered, orderId))
                    _running.recentlyDelivered.append(*delivered);
                _running.recentlyDeliveredIds.insert(orderId);
                writeIds(AppConstants::recentlyDeliveredOrderIdsKey, _running.recentlyDeliveredIds);
            }
        }
        // Separate from the step back above: with both options set, a successful change goes back
        // twice.
        if (options.back) Navigation::back();
        // Started after the marks and not awaited, so the caller gets its answer without waiting
        // for the whole board to be fetched.
        runDetached(getCurrentOrders(), QStringLiteral("atualizar pedidos em andamento"));
        showCustomSnackBar(statusUpdateMessage(status), false);
    } else {
        OrderLog::log(QStringLiteral("Falha ao atualizar pedido #") + QString::number(orderId) +
                          QStringLiteral(" → ") + statusText,
                      result.message, LogLevel::error);
        if (result.message && !result.message->isEmpty()) showCustomSnackBar(*result.message);
    }

    // Sent or refused, the photos and the code belonged to this change only.
    clearProofOfDelivery();
    setLoading(false);
    notify();
    co_return result.isSuccess;
}

// The register's split comes from the first source that has entries: the one given, then one
// derived from the payment split, then a single entry for the whole order. An empty list counts as
// not given. Without an order, that single entry has an amount of 0.
Json OrderController::finalizeBody(const std::optional<OrderModel>& order, QString paymentMethod,
                                   const QString& note, const std::optional<QString>& label,
                                   const std::optional<QList<Json>>& paymentSplit, double troco,
                                   const std::optional<QList<Json>>& caixaSplitGiven) {
    const Json amount = order && order->orderAmount ? Json(*order->orderAmount) : Json(0);
    Json caixaSplit = Json::array();
    if (caixaSplitGiven && !caixaSplitGiven->isEmpty()) {
        for (const Json& entry : *caixaSplitGiven) caixaSplit.push_back(entry);
    } else if (paymentSplit && !paymentSplit->isEmpty()) {
        // Each part keeps its own amount and gets the register's name for its method. A split of
        // 20 in cash and 30 as "digital_payment" with a label that resolves to credit gives
        // "dinheiro" 20 and "credito" 30. The label is the same for all digital parts, as there is
        // one per finalisation.
        for (const Json& entry : *paymentSplit) {
            const JsonReader r(entry);
            std::optional<QString> method = anyText(r, "method");
            if (!method) method = anyText(r, "payment_method");
            // The amount may be a number or text. Whatever cannot be read as either stays 0, and
            // the part is still sent.
            Json entryAmount = Json(0);
            if (const Json* a = r.value("amount"); a && a->is_number()) {
                entryAmount = *a;
            } else if (const auto text = anyText(r, "amount")) {
                if (const auto number = readDecimalNumber(*text)) entryAmount = *number;
            }
            caixaSplit.push_back({{"method", json::toStd(caixaMethod(method, order, label))},
                                  {"amount", entryAmount}});
        }
    } else {
        caixaSplit.push_back({{"method", json::toStd(caixaMethod(paymentMethod, order, label))},
                              {"amount", amount}});
    }
    Json body = Json::object();
    // The order's own method goes out as it was given; only the entries of "caixa_split" use the
    // register's names. The optional keys below are left out rather than sent empty: no change
    // due, no label, no payment split, or a note of nothing but spaces.
    body["payment_method"] = json::toStd(paymentMethod);
    body["caixa_split"] = caixaSplit;
    if (troco > 0) body["troco"] = troco;
    if (label) body["payment_method_label"] = json::toStd(*label);
    if (paymentSplit && !paymentSplit->isEmpty()) {
        Json split = Json::array();
        for (const Json& entry : *paymentSplit) split.push_back(entry);
        body["payment_split"] = split;
    }
    if (const QString trimmed = note.trimmed(); !trimmed.isEmpty())
        body["note"] = json::toStd(trimmed);
    return body;
}

// Costs no request for an order that is not in doubt. For one that is, the status just read from
// the server decides, and none tells the caller that sending now could close the order twice.
QCoro::Task<std::optional<bool>> OrderController::finalizedBefore(qint64 orderId) {
    if (!_finalizeInDoubt.contains(orderId)) co_return false;
    const std::optional<OrderModel> held =
        co_await readableOrder(orderId, QStringLiteral("Pedido ilegível ao conferir finalização"));
    if (!held) co_return std::nullopt;
    co_return held->orderStatus == OrderStatus::finalized;
}

// Brings local state in line with a closed order, whether this try closed it or an earlier one
// did. The doubt is lifted here and nowhere else in these commands, so an order stays in doubt
// through failed tries until it is known to be finalised.
void OrderController::markFinalized(qint64 orderId, const QString& paymentMethod,
                                    const std::optional<QString>& label) {
    _finalizeInDoubt.remove(orderId);
    const auto finalize = [&](OrderModel& o) {
        o.orderStatus = OrderStatus::finalized;
        o.paymentStatus = QStringLiteral("paid");
        o.paymentMethod = paymentMethod;
        if (label) o.paymentMethodLabel = label;
    };
    // As with a status change, the board and the selected order are separate copies and each needs
    // the new status and payment.
    if (_running.board) {
        for (OrderModel& o : *_running.board) {
            if (o.id != orderId) continue;
            finalize(o);
            break;
        }
    }
    if (_selectedOrder && _selectedOrder->id == orderId) finalize(*_selectedOrder);
    // A finalised delivery no longer counts as recently delivered. The list, the id set and the
    // stored ids change together, or the order would still be remembered in one of them.
    _running.recentlyDelivered.removeIf([orderId](const OrderModel& o) { return o.id == orderId; });
    _running.recentlyDeliveredIds.erase(orderId);
    writeIds(AppConstants::recentlyDeliveredOrderIdsKey, _running.recentlyDeliveredIds);
    notify();
}

QCoro::Task<bool> OrderController::finalizeDeliveryOrder(qint64 orderId, QString paymentMethod,
                                                         QString note, QString paymentMethodLabel,
                                                         std::optional<QList<Json>> paymentSplit,
                                                         double troco,
                                                         std::optional<QList<Json>> caixaSplit) {
    const QString id = QString::number(orderId);
    OrderLog::log(QStringLiteral("Finalizando pedido delivery"),
                  QStringLiteral("order_id: ") + id + QStringLiteral(", pagamento: ") +
                      paymentMethod + QStringLiteral(", split: ") +
                      QString::number(paymentSplit ? paymentSplit->size() : 0));
    // Refused before the order is looked up or sent; the caller only sees false, and the reason
    // goes to the log.
    if (!cashRegisterOpen()) {
        OrderLog::log(QStringLiteral("Finalização recusada: caixa fechado (order_id: ") + id +
                          QLatin1Char(')'),
                      std::nullopt, LogLevel::warning);
        co_return false;
    }
    // An empty label becomes none, so that it is neither sent nor written over the label the order
    // already has.
    const std::optional<QString> label =
        paymentMethodLabel.isEmpty() ? std::nullopt : std::optional<QString>(paymentMethodLabel);
    try {
        // An earlier try whose answer was lost may have closed the order (and booked it in the
        // register): the server's copy says so before anything is sent again.
        const std::optional<bool> before = co_await finalizedBefore(orderId);
        // Not knowing is treated as a failure, without sending. The order stays in doubt, so the
        // next try checks again.
        if (!before) {
            OrderLog::log(QStringLiteral("Finalização não reenviada: pedido não conferido"),
                          QStringLiteral("order_id: ") + id, LogLevel::warning);
            co_return false;
        }
        if (*before) {
            markFinalized(orderId, paymentMethod, label);
            OrderLog::log(QStringLiteral("Pedido já finalizado no servidor"),
                          QStringLiteral("order_id: ") + id);
            co_return true;
        }
        Json body = finalizeBody(findOrder(orderId), paymentMethod, note, label, paymentSplit,
                                 troco, caixaSplit);
        // The body is already built from the order as it stood before this wait. Missing items do
        // not hold back the finalisation; the key is simply left out.
        const Json itens = co_await itemListFor(orderId);
        if (!itens.empty()) body["itens"] = itens;

        const Response response = co_await _service.finalizeDeliveryOrder(orderId, body);
        if (!response.isOkOrCreated()) {
            // No answer, or one from the way rather than the server: the order may be closed.
            if (!response.statusCode || *response.statusCode == 1 || *response.statusCode >= 500)
                _finalizeInDoubt.insert(orderId);
            OrderLog::log(QStringLiteral("Falha ao finalizar pedido"),
                          OrderLog::answerDetail(response), LogLevel::error);
            co_return false;
        }
        markFinalized(orderId, paymentMethod, label);
        OrderLog::log(QStringLiteral("Pedido finalizado"), QStringLiteral("order_id: ") + id);
        co_return true;
    } catch (const std::exception& e) {
        // The exception does not tell whether the request had gone out, so the order is put in
        // doubt either way. At worst the next try makes one extra read.
        _finalizeInDoubt.insert(orderId);
        OrderLog::log(QStringLiteral("Exceção ao finalizar pedido"), QString::fromUtf8(e.what()),
                      LogLevel::error);
        co_return false;
    }
}

QCoro::Task<bool> OrderController::editDeliveryOrder(qint64 orderId, Json changes) {
    const QString id = QString::number(orderId);
    // Only the names of the changed fields are logged, not their values. Changes that are not an
    // object log an empty list and are still sent.
    QStringList keys;
    if (changes.is_object()) {
        for (auto it = changes.begin(); it != changes.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
    }
    OrderLog::log(QStringLiteral("Editando pedido delivery"),
                  QStringLiteral("order_id: ") + id + QStringLiteral(", campos: [") +
                      keys.join(QStringLiteral(", ")) + QLatin1Char(']'));
    try {
        const Response response = co_await _service.editDeliveryOrder(orderId, changes);
        if (!response.isOkOrCreated()) {
            OrderLog::log(QStringLiteral("Falha ao editar pedido"),
                          OrderLog::answerDetail(response), LogLevel::error);
            co_return false;
        }
        // The server's copy is fetched again instead of applying the changes here. The item lines
        // are reloaded only when this order is selected, since they belong to the details on
        // screen.
        co_await fetchAndInjectOrder(orderId);
        if (_selectedOrder && _selectedOrder->id == orderId) co_await getOrderDetails(orderId);
        OrderLog::log(QStringLiteral("Pedido delivery editado"), QStringLiteral("order_id: ") + id);
        co_return true;
    } catch (const std::exception& e) {
        OrderLog::log(QStringLiteral("Exceção ao editar pedido"), QString::fromUtf8(e.what()),
                      LogLevel::error);
        co_return false;
    }
}

// The board and the selected order are not touched here, so showing the move is left to the
// caller, who gets the id to go on with. None means that the transfer failed or threw.
QCoro::Task<std::optional<qint64>> OrderController::transferOrderTable(
    qint64 orderId, qint64 newTableNumber, std::optional<QList<Json>> items) {
    const QString id = QString::number(orderId);
    const QString table = QString::number(newTableNumber);
    OrderLog::log(QStringLiteral("Transferindo pedido de mesa"),
                  QStringLiteral("order_id: ") + id + QStringLiteral(", nova mesa: ") + table +
                      QStringLiteral(", itens: ") +
                      (items ? QString::number(items->size()) : QStringLiteral("todos")));
    try {
        const Response response =
            co_await _service.transferOrderTable(orderId, newTableNumber, std::move(items));
        if (!response.isOkOrCreated()) {
            OrderLog::log(QStringLiteral("Falha ao transferir pedido de mesa"),
                          OrderLog::answerDetail(response), LogLevel::error);
            co_return std::nullopt;
        }
        // Moving only some items may leave them in another order: when order 812 is sent and the
        // answer names 905, the result is 905. Without a readable id in the answer, the order sent
        // is taken to hold them, here 812.
        const qint64 resulting =
            JsonReader(response.body).integer("resulting_order_id").value_or(orderId);
        OrderLog::log(QStringLiteral("Pedido transferido de mesa com sucesso"),
                      QStringLiteral("order_id: ") + id + QStringLiteral(" → mesa ") + table +
                          QStringLiteral(" (resulting_order_id: ") + QString::number(resulting) +
                          QLatin1Char(')'));
        co_return resulting;
    } catch (const std::exception& e) {
        OrderLog::log(QStringLiteral("Exceção ao transferir pedido de mesa"),
                      QString::fromUtf8(e.what()), LogLevel::error);
        co_return std::nullopt;
    }
}

// Unlike a cancellation through updateOrderStatus(), this adds nothing to the locally cancelled
// orders, starts no refresh and shows no message. An exception is logged and answered as false,
// the same as a refusal, so the caller cannot tell the two apart.
QCoro::Task<bool> OrderController::cancelTableOrderOnServer(qint64 orderId) {
    const QString id = QString::number(orderId);
    OrderLog::log(QStringLiteral("Cancelando pedido de mesa no servidor"),
                  QStringLiteral("order_id: ") + id);
    try {
        const Response response = co_await _service.cancelTableOrder(orderId);
        if (response.isOkOrCreated()) {
            OrderLog::log(QStringLiteral("Pedido de mesa cancelado no servidor"),
                          QStringLiteral("order_id: ") + id);
            co_return true;
        }
        OrderLog::log(QStringLiteral("Falha ao cancelar pedido de mesa"),
                      OrderLog::answerDetail(response), LogLevel::error);
        co_return false;
    } catch (const std::exception& e) {
        OrderLog::log(QStringLiteral("Exceção ao cancelar pedido de mesa"),
                      QString::fromUtf8(e.what()), LogLevel::error);
        co_return false;
    }
}
