#include "features/order/controllers/order_controller.h"

#include "api/api_client.h"
#include "features/order/domain/services/order_service_interface.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/alerts/new_order_alert.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "interface/cash_register_gate.h"
#include "platform/image_picker.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/money_rounding.h"
#include "util/payment_method_resolver.h"
#include "util/preferences_store.h"

namespace {

const QString statusDelivered = QStringLiteral("delivered");
const QString statusCanceled = QStringLiteral("canceled");

void logOrder(const QString& message, const std::optional<QString>& detail = std::nullopt,
              LogLevel level = LogLevel::info) {
    AppLogger::instance().log(LogCategory::order, message, detail, level);
}

QString textOrNull(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("null"));
}

QString idText(const std::optional<qint64>& id) {
    return id ? QString::number(*id) : QStringLiteral("null");
}

bool hasId(const QList<OrderModel>& orders, qint64 id) {
    for (const OrderModel& o : orders)
        if (o.id == id) return true;
    return false;
}

// How a failed answer is written into the log: its status and its body.
QString answerDetail(const Response& response) {
    const QString code =
        response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null");
    const std::optional<QString> text = response.bodyText();
    const QString body = text                        ? *text
                         : response.body.is_string() ? json::toQString(response.body)
                                                     : json::toText(response.body);
    return QStringLiteral("status: ") + code + QStringLiteral(", body: ") + body;
}

QString bodyTextForm(const Json& body) {
    return body.is_string() ? json::toQString(body) : json::toText(body);
}

bool cashRegisterOpen() {
    // No cash register in the container is a closed one: a sale is never booked outside a session.
    const CashRegisterGate* gate = Get::tryFind<CashRegisterGate>();
    return gate && gate->hasOpenSession();
}

}  // namespace

OrderController::OrderController(OrderServiceInterface& service, ApiClient& apiClient,
                                 PreferencesStore& store, QObject* parent)
    : Controller(parent), _service(service), _apiClient(apiClient), _store(store) {
    _recentlyDeliveredIds = readIds(AppConstants::recentlyDeliveredOrderIdsKey);
    _vendorCreatedOrderIds = readIds(AppConstants::vendorCreatedOrderIdsKey);
}

OrderController::~OrderController() = default;

OrderIdSet OrderController::readIds(const QString& key) const {
    OrderIdSet ids;
    const std::optional<QStringList> stored = _store.getStringList(key);
    if (!stored) return ids;
    for (const QString& text : *stored) {
        bool ok = false;
        const qint64 id = text.toLongLong(&ok);
        if (ok) ids.insert(id);
    }
    return ids;
}

void OrderController::writeIds(const QString& key, const OrderIdSet& ids) {
    QStringList texts;
    for (qint64 id : ids) texts.append(QString::number(id));
    _store.setStringList(key, texts);
}

std::optional<OrderModel> OrderController::findOrder(qint64 orderId) const {
    if (_selectedOrder && _selectedOrder->id == orderId) return _selectedOrder;
    if (_currentOrderList) {
        for (const OrderModel& o : *_currentOrderList)
            if (o.id == orderId) return o;
    }
    return std::nullopt;
}

bool OrderController::isVendorCreated(std::optional<qint64> orderId) const {
    return orderId && _vendorCreatedOrderIds.contains(*orderId);
}

// ---------------------------------------------------------------------------------------------
// Running orders

QCoro::Task<> OrderController::getCurrentOrders() {
    const std::optional<QList<OrderModel>> received = co_await _service.getCurrentOrders();
    QStringList entries;
    if (received) {
        for (const OrderModel& o : *received) {
            entries.append(QLatin1Char('#') + idText(o.id) + QLatin1Char('(') +
                           textOrNull(o.orderStatus) + QLatin1Char('/') + textOrNull(o.orderType) +
                           QLatin1Char(')'));
        }
    }
    logOrder(QStringLiteral("getCurrentOrders"),
             QStringLiteral("total: ") +
                 (received ? QString::number(received->size()) : QStringLiteral("null")) +
                 QStringLiteral(" | ") + entries.join(QStringLiteral(", ")));
    // A failed request keeps the board as it was and is not the first list of the alert.
    if (!received) {
        notify();
        co_return;
    }

    if (_firstLoadDone) {
        QList<OrderModel> fresh;
        for (const OrderModel& o : *received) {
            if (o.orderStatus != QLatin1String("pending") || !o.id) continue;
            if (_knownOrderIds.contains(*o.id) || _vendorCreatedOrderIds.contains(*o.id)) continue;
            fresh.append(o);
        }
        if (!fresh.isEmpty()) triggerNewOrderAlert(fresh);
    }
    for (const OrderModel& o : *received)
        if (o.id) _knownOrderIds.insert(*o.id);
    _firstLoadDone = true;

    QList<OrderModel> board = *received;
    board.append(_locallyCanceledOrders);
    _currentOrderList = board;

    if (!_recentlyDeliveredIds.empty()) {
        const QList<qint64> ids(_recentlyDeliveredIds.begin(), _recentlyDeliveredIds.end());
        for (qint64 id : ids) {
            if (hasId(_recentlyDeliveredOrders, id)) continue;
            std::optional<OrderModel> order;
            try {
                order = co_await _service.getOrderWithId(id);
            } catch (const JsonReadError& e) {
                // An unreadable order counts as none, so the rest of the board still comes.
                logOrder(QStringLiteral("Pedido entregue ilegível"),
                         QStringLiteral("order_id=") + QString::number(id) +
                             QStringLiteral(" err=") + QString::fromUtf8(e.what()),
                         LogLevel::error);
            }
            if (order && order->orderStatus == statusDelivered &&
                order->orderType == QLatin1String("delivery")) {
                if (!hasId(_recentlyDeliveredOrders, id)) _recentlyDeliveredOrders.append(*order);
            } else {
                _recentlyDeliveredIds.erase(id);
            }
        }
        writeIds(AppConstants::recentlyDeliveredOrderIdsKey, _recentlyDeliveredIds);
    }

    if (_currentOrderList) {
        for (const OrderModel& o : _recentlyDeliveredOrders) {
            if (o.id && hasId(*_currentOrderList, *o.id)) continue;
            _currentOrderList->append(o);
        }
    }

    if (!_injectedOrderIds.empty()) {
        const QList<qint64> ids(_injectedOrderIds.begin(), _injectedOrderIds.end());
        for (qint64 id : ids) {
            if (_currentOrderList && hasId(*_currentOrderList, id)) continue;
            std::optional<OrderModel> order;
            try {
                order = co_await _service.getOrderWithId(id);
            } catch (const JsonReadError& e) {
                logOrder(QStringLiteral("Pedido injetado ilegível"),
                         QStringLiteral("order_id=") + QString::number(id) +
                             QStringLiteral(" err=") + QString::fromUtf8(e.what()),
                         LogLevel::error);
            }
            if (!order) {
                _injectedOrderIds.erase(id);
            } else if (_currentOrderList) {
                _currentOrderList->append(*order);
            }
        }
        for (const OrderModel& o : *received)
            if (o.id) _injectedOrderIds.erase(*o.id);
    }

    if (_currentOrderList) {
        auto pending = std::make_shared<int>(0);
        QList<qint64> toFetch;
        for (OrderModel& o : *_currentOrderList) {
            if (o.deliveryAddress || o.orderType != QLatin1String("take_away") || !o.id) continue;
            const auto cached = _orderCache.constFind(*o.id);
            if (cached != _orderCache.constEnd()) {
                if (cached->deliveryAddress) o.deliveryAddress = cached->deliveryAddress;
            } else if (!toFetch.contains(*o.id) && !_addressFetches.contains(*o.id)) {
                toFetch.append(*o.id);
            }
        }
        *pending = static_cast<int>(toFetch.size());
        for (qint64 id : toFetch) {
            _addressFetches.insert(id);
            runDetached(fetchTakeAwayAddress(id, pending),
                        QStringLiteral("endereço do pedido para retirada"));
        }
    }

    notify();
}

QCoro::Task<> OrderController::fetchTakeAwayAddress(qint64 orderId, std::shared_ptr<int> pending) {
    std::optional<OrderModel> order;
    try {
        order = co_await _service.getOrderWithId(orderId);
    } catch (const JsonReadError& e) {
        logOrder(QStringLiteral("Pedido para retirada ilegível"),
                 QStringLiteral("order_id=") + QString::number(orderId) + QStringLiteral(" err=") +
                     QString::fromUtf8(e.what()),
                 LogLevel::error);
    }
    _addressFetches.remove(orderId);
    if (order) {
        _orderCache.insert(orderId, *order);
        if (_currentOrderList) {
            for (OrderModel& o : *_currentOrderList) {
                if (o.id != orderId) continue;
                if (!o.deliveryAddress) o.deliveryAddress = order->deliveryAddress;
                break;
            }
        }
    }
    if (--*pending == 0) notify();
}

void OrderController::triggerNewOrderAlert(const QList<OrderModel>& newOrders) {
    for (const OrderModel& o : newOrders) {
        if (o.createdVia != QLatin1String("catalog_online")) {
            NewOrderAlert::trigger();
            return;
        }
    }
    // Every new order came from the online catalogue: the restaurant's own switches decide.
    Restaurant defaults;
    std::optional<Restaurant> restaurant;
    if (auto* profile = Get::tryFind<ProfileController>())
        restaurant = profile->currentRestaurant();
    const Restaurant& r = restaurant ? *restaurant : defaults;
    if (!r.newOrderNotificationEnabled && !r.newOrderSoundEnabled) return;
    NewOrderAlert::trigger({.continuousSound = r.newOrderSoundContinuous,
                            .playSound = r.newOrderSoundEnabled,
                            .showBanner = r.newOrderNotificationEnabled});
}

QCoro::Task<> OrderController::fetchAndInjectOrder(qint64 orderId) {
    try {
        _vendorCreatedOrderIds.insert(orderId);
        writeIds(AppConstants::vendorCreatedOrderIdsKey, _vendorCreatedOrderIds);
        _injectedOrderIds.insert(orderId);
        const std::optional<OrderModel> order = co_await _service.getOrderWithId(orderId);
        logOrder(QStringLiteral("fetchAndInjectOrder"),
                 QLatin1Char('#') + QString::number(orderId) + QStringLiteral(" → status: ") +
                     (order ? textOrNull(order->orderStatus) : QStringLiteral("null")) +
                     QStringLiteral(", type: ") +
                     (order ? textOrNull(order->orderType) : QStringLiteral("null")));
        if (!order) co_return;
        _orderCache.insert(orderId, *order);
        if (!_currentOrderList) {
            co_await getCurrentOrders();
            co_return;
        }
        _currentOrderList->removeIf([orderId](const OrderModel& o) { return o.id == orderId; });
        _currentOrderList->append(*order);
        notify();
    } catch (const std::exception& e) {
        logOrder(QStringLiteral("fetchAndInjectOrder erro"), QString::fromUtf8(e.what()),
                 LogLevel::error);
    }
}

void OrderController::selectOrder(const OrderModel& order) {
    // The photos and the typed code were taken for the order that was shown.
    if (!_selectedOrder || _selectedOrder->id != order.id) clearProofOfDelivery();
    _selectedOrder = order;
}

void OrderController::clearProofOfDelivery() {
    _proofPhotos.clear();
    _otp.clear();
}

QCoro::Task<> OrderController::setOrderDetails(OrderModel order) {
    if (order.orderStatus && order.customer && order.deliveryMan) {
        selectOrder(order);
        co_return;
    }
    std::optional<OrderModel> fetched;
    if (order.id) {
        try {
            fetched = co_await _service.getOrderWithId(*order.id);
        } catch (const JsonReadError& e) {
            logOrder(QStringLiteral("Pedido ilegível"),
                     QStringLiteral("order_id=") + idText(order.id) + QStringLiteral(" err=") +
                         QString::fromUtf8(e.what()),
                     LogLevel::error);
        }
    }
    if (fetched) selectOrder(*fetched);
    notify();
}

QCoro::Task<> OrderController::getOrderDetails(qint64 orderId) {
    _orderDetailsList.reset();
    const Response response = co_await _service.getOrderDetails(orderId);
    if (!response.hasStatus(200)) {
        notify();
        co_return;
    }
    _orderDetailsList = QList<OrderDetailsModel>();
    const Json& body = response.body;
    const Json* lines = nullptr;
    if (body.is_array()) {
        lines = &body;
    } else if (body.is_object()) {
        const auto order = body.find("order");
        if (order != body.end() && order->is_object()) {
            const auto details = order->find("details");
            if (details != order->end() && details->is_array()) lines = &*details;
            const auto subscription = order->find("subscription");
            if (subscription != order->end() && !subscription->is_null()) {
                try {
                    _subscriptionModel = SubscriptionModel::fromJson(*subscription);
                } catch (const JsonReadError& e) {
                    logOrder(QStringLiteral("Assinatura ilegível em /order-details"),
                             QStringLiteral("order_id=") + QString::number(orderId) +
                                 QStringLiteral(" err=") + QString::fromUtf8(e.what()),
                             LogLevel::warning);
                }
            }
        }
        if (!lines) {
            const auto details = body.find("details");
            if (details != body.end() && details->is_array()) lines = &*details;
        }
    }
    if (!lines) {
        logOrder(QStringLiteral("Formato inesperado em /order-details"),
                 QStringLiteral("order_id=") + QString::number(orderId) + QStringLiteral(" body=") +
                     bodyTextForm(body).left(300),
                 LogLevel::warning);
        notify();
        co_return;
    }
    QList<OrderDetailsModel> read;
    read.reserve(static_cast<qsizetype>(lines->size()));
    for (const Json& element : *lines) {
        try {
            read.append(OrderDetailsModel::fromJson(element));
        } catch (const JsonReadError& e) {
            logOrder(QStringLiteral("Erro ao parsear detalhes do pedido"),
                     QStringLiteral("order_id=") + QString::number(orderId) +
                         QStringLiteral(" err=") + QString::fromUtf8(e.what()),
                     LogLevel::error);
            // Lines that cannot all be read are no list: a part of an order must never be shown,
            // printed or sent as the whole of it.
            _orderDetailsList.reset();
            notify();
            co_return;
        }
    }
    _orderDetailsList = read;
    notify();
}

// ---------------------------------------------------------------------------------------------
// History

QCoro::Task<> OrderController::getPaginatedOrders(int offset, bool reload) {
    if (offset == 1 || reload) {
        _requestedOffsets.clear();
        _historyOffset = 1;
        ++_historyGeneration;
        if (reload) _historyOrders.reset();
        notify();
    }
    if (_requestedOffsets.contains(offset)) {
        if (_paginate) {
            _paginate = false;
            notify();
        }
        co_return;
    }
    _requestedOffsets.append(offset);
    const quint64 generation = _historyGeneration;
    const QString status = _historyStatuses.value(_historyIndex);
    std::optional<PaginatedOrderModel> page;
    try {
        page = co_await _service.getPaginatedOrderList(offset, status);
    } catch (const JsonReadError& e) {
        logOrder(QStringLiteral("Página do histórico ilegível"),
                 QStringLiteral("offset=") + QString::number(offset) + QStringLiteral(" err=") +
                     QString::fromUtf8(e.what()),
                 LogLevel::error);
    }
    if (!page) co_return;
    // A page of a status or a load the user has since left behind is not theirs to see.
    if (generation != _historyGeneration) co_return;
    if (offset == 1 || !_historyOrders) _historyOrders = QList<OrderModel>();
    if (page->orders) _historyOrders->append(*page->orders);
    _historyTotalSize = page->totalSize;
    _paginate = false;
    notify();
}

void OrderController::setHistoryIndex(int index) {
    _historyIndex = index;
    runDetached(getPaginatedOrders(1, true), QStringLiteral("histórico de pedidos"));
    notify();
}

void OrderController::showBottomLoader() {
    _paginate = true;
    notify();
}

void OrderController::setHistoryOffset(int offset) {
    _historyOffset = offset;
}

void OrderController::loadNextHistoryPage() {
    if (!_historyOrders || _paginate || !_historyTotalSize) return;
    const qint64 pages = (*_historyTotalSize + 9) / 10;
    if (_historyOffset >= pages) return;
    ++_historyOffset;
    showBottomLoader();
    runDetached(getPaginatedOrders(_historyOffset, false), QStringLiteral("histórico de pedidos"));
}

// ---------------------------------------------------------------------------------------------
// Status changes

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
        item["subtotal"] = price * static_cast<double>(quantity);
        item["add_on_names"] = addOnNames;
        item["variation_names"] = variationNames;
        out.push_back(item);
    }
    return out;
}

QCoro::Task<Json> OrderController::itemListFor(qint64 orderId) {
    try {
        if (!_orderDetailsList || _orderDetailsList->isEmpty() ||
            _orderDetailsList->first().orderId != orderId) {
            co_await getOrderDetails(orderId);
        }
        if (!_orderDetailsList) co_return Json::array();
        co_return buildItens(*_orderDetailsList);
    } catch (const std::exception& e) {
        logOrder(QStringLiteral("Itens do pedido indisponíveis"),
                 QStringLiteral("order_id=") + QString::number(orderId) + QStringLiteral(" err=") +
                     QString::fromUtf8(e.what()),
                 LogLevel::warning);
        co_return Json::array();
    }
}

QString OrderController::statusUpdateMessage(const QString& status) {
    if (status == QLatin1String("confirmed"))
        return QStringLiteral("Pedido confirmado com sucesso");
    if (status == QLatin1String("processing")) return QStringLiteral("Pedido em preparo");
    if (status == QLatin1String("handover")) return QStringLiteral("Pedido saiu para entrega");
    if (status == QLatin1String("picked_up"))
        return QStringLiteral("Pedido retirado pelo entregador");
    if (status == statusDelivered) return QStringLiteral("Pedido entregue com sucesso");
    if (status == statusCanceled) return QStringLiteral("Pedido cancelado com sucesso");
    return QStringLiteral("Status do pedido atualizado com sucesso");
}

void OrderController::setLoading(bool loading) {
    if (_isLoading == loading) return;
    _isLoading = loading;
    Q_EMIT isLoadingChanged(loading);
}

QCoro::Task<bool> OrderController::updateOrderStatus(qint64 orderId, QString status,
                                                     StatusChange options) {
    const QString change =
        QStringLiteral("Pedido #") + QString::number(orderId) + QStringLiteral(" → ") + status;
    logOrder(QStringLiteral("Status do pedido #") + QString::number(orderId) +
                 QStringLiteral(" → ") + status,
             options.reason ? std::optional<QString>(QStringLiteral("motivo: ") + *options.reason)
                            : std::nullopt);
    const std::optional<OrderModel> order = findOrder(orderId);
    const bool sale = status == statusDelivered && order &&
                      order->orderType != QLatin1String("delivery") && !order->isTableOrder();
    std::optional<QString> caixaSplit;
    std::optional<QString> itens;
    if (sale) {
        if (!cashRegisterOpen()) {
            showCustomSnackBar(QStringLiteral("Abra o caixa antes de confirmar esta venda."));
            co_return false;
        }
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
    model.status = status;
    if (status == statusDelivered) model.otp = _otp;
    model.processingTime = options.processingTime;
    model.reason = options.reason;
    model.caixaSplit = caixaSplit;
    model.itens = itens;
    const QStringList photos = _proofPhotos;
    const ResponseModel result = co_await _service.updateOrderStatus(model, photos);

    if (result.isSuccess) {
        logOrder(change);
    } else {
        logOrder(QStringLiteral("[FALHOU] ") + change, result.message, LogLevel::warning);
    }
    if (options.popOnComplete) Navigation::back(QVariant(result.isSuccess));

    if (result.isSuccess) {
        const auto mark = [this, orderId](const QString& newStatus) -> std::optional<OrderModel> {
            std::optional<OrderModel> marked;
            if (_selectedOrder && _selectedOrder->id == orderId) {
                _selectedOrder->orderStatus = newStatus;
                marked = _selectedOrder;
            }
            if (_currentOrderList) {
                for (OrderModel& o : *_currentOrderList) {
                    if (o.id != orderId) continue;
                    o.orderStatus = newStatus;
                    if (!marked) marked = o;
                    break;
                }
            }
            return marked;
        };
        if (status == statusCanceled) {
            if (const auto canceled = mark(statusCanceled);
                canceled && !hasId(_locallyCanceledOrders, orderId))
                _locallyCanceledOrders.append(*canceled);
        } else if (status == statusDelivered) {
            if (const auto delivered = mark(statusDelivered);
                delivered && delivered->orderType == QLatin1String("delivery")) {
                if (!hasId(_recentlyDeliveredOrders, orderId))
                    _recentlyDeliveredOrders.append(*delivered);
                _recentlyDeliveredIds.insert(orderId);
                writeIds(AppConstants::recentlyDeliveredOrderIdsKey, _recentlyDeliveredIds);
            }
        }
        if (options.back) Navigation::back();
        runDetached(getCurrentOrders(), QStringLiteral("atualizar pedidos em andamento"));
        showCustomSnackBar(statusUpdateMessage(status), false);
    } else {
        logOrder(QStringLiteral("Falha ao atualizar pedido #") + QString::number(orderId) +
                     QStringLiteral(" → ") + status,
                 result.message, LogLevel::error);
        if (result.message && !result.message->isEmpty()) showCustomSnackBar(*result.message);
    }

    // Sent or refused, the photos and the code belonged to this change only.
    clearProofOfDelivery();
    setLoading(false);
    notify();
    co_return result.isSuccess;
}

QCoro::Task<bool> OrderController::finalizeDeliveryOrder(qint64 orderId, QString paymentMethod,
                                                         QString note, QString paymentMethodLabel,
                                                         std::optional<QList<Json>> paymentSplit,
                                                         double troco) {
    const QString id = QString::number(orderId);
    logOrder(QStringLiteral("Finalizando pedido delivery"),
             QStringLiteral("order_id: ") + id + QStringLiteral(", pagamento: ") + paymentMethod +
                 QStringLiteral(", split: ") +
                 QString::number(paymentSplit ? paymentSplit->size() : 0));
    if (!cashRegisterOpen()) {
        logOrder(QStringLiteral("Finalização recusada: caixa fechado (order_id: ") + id +
                     QLatin1Char(')'),
                 std::nullopt, LogLevel::warning);
        co_return false;
    }
    try {
        const std::optional<OrderModel> order = findOrder(orderId);
        const Json amount = order && order->orderAmount ? Json(*order->orderAmount) : Json(0);
        const std::optional<QString> label = paymentMethodLabel.isEmpty()
                                                 ? std::nullopt
                                                 : std::optional<QString>(paymentMethodLabel);

        Json caixaSplit = Json::array();
        if (paymentSplit && !paymentSplit->isEmpty()) {
            for (const Json& entry : *paymentSplit) {
                const JsonReader r(entry);
                std::optional<QString> method = anyText(r, "method");
                if (!method) method = anyText(r, "payment_method");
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
        const Json itens = co_await itemListFor(orderId);

        Json body = Json::object();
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
        if (!itens.empty()) body["itens"] = itens;

        const Response response = co_await _apiClient.postData(
            AppConstants::finalizeOrderUri(orderId), body, std::nullopt, false);
        if (!response.isOkOrCreated()) {
            logOrder(QStringLiteral("Falha ao finalizar pedido"), answerDetail(response),
                     LogLevel::error);
            co_return false;
        }
        const auto finalize = [&](OrderModel& o) {
            o.orderStatus = QStringLiteral("finalized");
            o.paymentStatus = QStringLiteral("paid");
            o.paymentMethod = paymentMethod;
            if (label) o.paymentMethodLabel = label;
        };
        if (_currentOrderList) {
            for (OrderModel& o : *_currentOrderList) {
                if (o.id != orderId) continue;
                finalize(o);
                break;
            }
        }
        if (_selectedOrder && _selectedOrder->id == orderId) finalize(*_selectedOrder);
        _recentlyDeliveredOrders.removeIf(
            [orderId](const OrderModel& o) { return o.id == orderId; });
        _recentlyDeliveredIds.erase(orderId);
        writeIds(AppConstants::recentlyDeliveredOrderIdsKey, _recentlyDeliveredIds);
        notify();
        logOrder(QStringLiteral("Pedido finalizado"), QStringLiteral("order_id: ") + id);
        co_return true;
    } catch (const std::exception& e) {
        logOrder(QStringLiteral("Exceção ao finalizar pedido"), QString::fromUtf8(e.what()),
                 LogLevel::error);
        co_return false;
    }
}

QCoro::Task<bool> OrderController::editDeliveryOrder(qint64 orderId, Json changes) {
    const QString id = QString::number(orderId);
    QStringList keys;
    if (changes.is_object()) {
        for (auto it = changes.begin(); it != changes.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
    }
    logOrder(QStringLiteral("Editando pedido delivery"),
             QStringLiteral("order_id: ") + id + QStringLiteral(", campos: [") +
                 keys.join(QStringLiteral(", ")) + QLatin1Char(']'));
    try {
        const Response response = co_await _apiClient.postData(
            AppConstants::editDeliveryUri(orderId), changes, std::nullopt, false);
        if (!response.isOkOrCreated()) {
            logOrder(QStringLiteral("Falha ao editar pedido"), answerDetail(response),
                     LogLevel::error);
            co_return false;
        }
        co_await fetchAndInjectOrder(orderId);
        if (_selectedOrder && _selectedOrder->id == orderId) co_await getOrderDetails(orderId);
        logOrder(QStringLiteral("Pedido delivery editado"), QStringLiteral("order_id: ") + id);
        co_return true;
    } catch (const std::exception& e) {
        logOrder(QStringLiteral("Exceção ao editar pedido"), QString::fromUtf8(e.what()),
                 LogLevel::error);
        co_return false;
    }
}

QCoro::Task<std::optional<qint64>> OrderController::transferOrderTable(
    qint64 orderId, qint64 newTableNumber, std::optional<QList<Json>> items) {
    const QString id = QString::number(orderId);
    const QString table = QString::number(newTableNumber);
    logOrder(QStringLiteral("Transferindo pedido de mesa"),
             QStringLiteral("order_id: ") + id + QStringLiteral(", nova mesa: ") + table +
                 QStringLiteral(", itens: ") +
                 (items ? QString::number(items->size()) : QStringLiteral("todos")));
    try {
        Json body = Json::object();
        body["order_id"] = orderId;
        body["new_table_number"] = newTableNumber;
        if (items) {
            Json list = Json::array();
            for (const Json& item : *items) list.push_back(item);
            body["items"] = list;
        }
        const Response response =
            co_await _apiClient.postData(AppConstants::transferTableUri, body, std::nullopt, false);
        if (!response.isOkOrCreated()) {
            logOrder(QStringLiteral("Falha ao transferir pedido de mesa"), answerDetail(response),
                     LogLevel::error);
            co_return std::nullopt;
        }
        const qint64 resulting =
            JsonReader(response.body).integer("resulting_order_id").value_or(orderId);
        logOrder(QStringLiteral("Pedido transferido de mesa com sucesso"),
                 QStringLiteral("order_id: ") + id + QStringLiteral(" → mesa ") + table +
                     QStringLiteral(" (resulting_order_id: ") + QString::number(resulting) +
                     QLatin1Char(')'));
        co_return resulting;
    } catch (const std::exception& e) {
        logOrder(QStringLiteral("Exceção ao transferir pedido de mesa"),
                 QString::fromUtf8(e.what()), LogLevel::error);
        co_return std::nullopt;
    }
}

QCoro::Task<bool> OrderController::cancelTableOrderOnServer(qint64 orderId) {
    const QString id = QString::number(orderId);
    logOrder(QStringLiteral("Cancelando pedido de mesa no servidor"),
             QStringLiteral("order_id: ") + id);
    try {
        Json body = Json::object();
        body["order_id"] = orderId;
        body["reason"] = "Cancelado pela mesa";
        const Response response =
            co_await _apiClient.postData(AppConstants::cancelTableUri, body, std::nullopt, false);
        if (response.isOkOrCreated()) {
            logOrder(QStringLiteral("Pedido de mesa cancelado no servidor"),
                     QStringLiteral("order_id: ") + id);
            co_return true;
        }
        logOrder(QStringLiteral("Falha ao cancelar pedido de mesa"), answerDetail(response),
                 LogLevel::error);
        co_return false;
    } catch (const std::exception& e) {
        logOrder(QStringLiteral("Exceção ao cancelar pedido de mesa"), QString::fromUtf8(e.what()),
                 LogLevel::error);
        co_return false;
    }
}

QCoro::Task<bool> OrderController::sendDeliveredNotification(qint64 orderId) {
    _otpSending = true;
    notify();
    const bool sent = co_await _service.sendDeliveredNotification(orderId);
    _otpSending = false;
    notify();
    co_return sent;
}

void OrderController::setOtp(const QString& otp) {
    _otp = otp;
    if (!otp.isEmpty()) notify();
}

QCoro::Task<> OrderController::pickPrescriptionImage(bool fromCamera, bool clear) {
    if (clear) {
        _proofPhotos.clear();
        co_return;
    }
    ImagePicker* picker = Get::tryFind<ImagePicker>();
    if (!picker) {
        notify();
        co_return;
    }
    const std::optional<QString> picked =
        co_await picker->pickImage(fromCamera ? ImageSource::camera : ImageSource::gallery);
    if (picked) {
        _proofPhotos.append(*picked);
        if (Navigation::isDialogOpen()) Navigation::back();
    }
    notify();
}

void OrderController::removePrescriptionImage(int index) {
    if (index < 0 || index >= _proofPhotos.size()) return;
    _proofPhotos.removeAt(index);
    notify();
}

void OrderController::changeDeliveryImageStatus(bool willUpdate) {
    _deliveryPhotoPanelOpen = !_deliveryPhotoPanelOpen;
    if (willUpdate) notify();
}

QCoro::Task<> OrderController::getOrderCancelReasons() {
    std::optional<QList<CancellationData>> reasons;
    try {
        reasons = co_await _service.getCancelReasons();
    } catch (const JsonReadError& e) {
        logOrder(QStringLiteral("Motivos de cancelamento ilegíveis"), QString::fromUtf8(e.what()),
                 LogLevel::warning);
    }
    if (reasons) _orderCancelReasons = *reasons;
    notify();
}

void OrderController::setOrderCancelReason(const QString& reason) {
    _cancelReason = reason;
    notify();
}
