/*
 * Keeps the board of running orders, the selected order with its lines and proof of delivery, and
 * the cancel reasons, all fed by the order service. getCurrentOrders() lets one refresh run at a
 * time; the refresh fetches extra orders, merges everything into _running, then raises the alert
 * and starts the address fetches. Other commands can run at each co_await, so code after one must
 * look at the members again rather than trust what it saw before. Two sets of order ids also live
 * in the preferences store and are read back at construction.
 */
#include "features/order/controllers/order_controller.h"

#include <QFuture>
#include <QPromise>
#include <QScopeGuard>

#include <qcoro/qcorofuture.h>

#include "features/order/controllers/order_log.h"
#include "features/order/domain/services/order_service_interface.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/alerts/new_order_alert.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "platform/image_picker.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace {

const QString deliveredUnreadable = QStringLiteral("Pedido entregue ilegível");
const QString injectedUnreadable = QStringLiteral("Pedido injetado ilegível");

QString textOrNull(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("null"));
}

QString idText(const std::optional<qint64>& id) {
    return id ? QString::number(*id) : QStringLiteral("null");
}

// A body that is a JSON string is logged as its bare text, anything else as JSON.
QString bodyTextForm(const Json& body) {
    return body.is_string() ? json::toQString(body) : json::toText(body);
}

}  // namespace

OrderController::OrderController(OrderServiceInterface& service, PreferencesStore& store,
                                 QObject* parent)
    : Controller(parent), _service(service), _store(store) {
    // Both sets must be loaded before the first refresh, because the merge decides with them.
    _running.recentlyDeliveredIds = readIds(AppConstants::recentlyDeliveredOrderIdsKey);
    _vendorCreatedOrderIds = readIds(AppConstants::vendorCreatedOrderIdsKey);
}

OrderController::~OrderController() = default;

// A missing list gives an empty set, and entries that are not whole numbers are skipped: "12", "x"
// gives only 12.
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

// Looks at the selected order first, so that copy wins when the board holds the same id. The
// caller gets a copy; changing it changes neither.
std::optional<OrderModel> OrderController::findOrder(qint64 orderId) const {
    if (_selectedOrder && _selectedOrder->id == orderId) return _selectedOrder;
    if (_running.board) {
        for (const OrderModel& o : *_running.board)
            if (o.id == orderId) return o;
    }
    return std::nullopt;
}

const QList<quint64>& OrderController::currentOrderStamps() const {
    static const QList<OrderModel> none;
    // A board not loaded yet is stamped as an empty list; the list is static so that a reference
    // to it stays valid.
    return _boardStamps.of(_running.board ? *_running.board : none);
}

bool OrderController::isVendorCreated(std::optional<qint64> orderId) const {
    return orderId && _vendorCreatedOrderIds.contains(*orderId);
}

// ---------------------------------------------------------------------------------------------
// Running orders

QCoro::Task<> OrderController::getCurrentOrders() {
    // A refresh asked for while one runs is that one: its caller waits for the same end. Unless
    // an order was moved since that one began: its answer may show the order where it was, and
    // the staff would move it again; the caller then waits for it and asks anew.
    while (_refreshInFlight) {
        // Compared before waiting, since both counters may have changed afterwards. If the refresh
        // began at 3 moves and the count is now 4, this caller waits and goes round again.
        const bool sinceLastMove = _refreshAfterMoves == _statusMoves;
        // A copy of the future is needed: the guard below resets _refreshInFlight while callers
        // still wait on it.
        QFuture<void> running = *_refreshInFlight;
        co_await running;
        if (sinceLastMove) co_return;
    }
    QPromise<void> done;
    done.start();
    // Nothing suspends between leaving the loop and this line, so of several callers waking
    // together the first starts a refresh and the others find it in flight and join it.
    _refreshInFlight = done.future();
    _refreshAfterMoves = _statusMoves;
    // However the refresh ends, whoever waits for it goes on.
    const auto finish = qScopeGuard([this, &done] {
        // Reset before finish(): a waiter that goes round the loop must not find the refresh that
        // has just ended.
        _refreshInFlight.reset();
        done.finish();
    });
    co_await refreshRunningOrders();
}

// A fetch without an answer skips the follow-up requests but still goes through the merge, which
// is handed the missing list.
QCoro::Task<> OrderController::refreshRunningOrders() {
    RunningOrdersFetch fetch;
    fetch.received = co_await _service.getCurrentOrders();
    logReceived(fetch.received);
    if (fetch.received) {
        for (qint64 id : RunningOrdersMerging::deliveredToFetch(_running))
            fetch.delivered.insert(id, co_await readableOrder(id, deliveredUnreadable));
        // Must follow the delivered orders, because the choice of injected ones takes the fetch as
        // filled so far.
        for (qint64 id : RunningOrdersMerging::injectedToFetch(_running, fetch))
            fetch.injected.insert(id, co_await readableOrder(id, injectedUnreadable));
    }
    // Merged with the board as it stands now: commands may have changed it meanwhile.
    RunningOrdersMerge merged =
        RunningOrdersMerging::merge(_running, fetch, _vendorCreatedOrderIds, _orderCache);
    // There is no co_await between the merge and this assignment, so no command's change to
    // _running can be overwritten here.
    _running = std::move(merged.state);
    // The stored ids are rewritten only when the merge has looked at them; otherwise the saved
    // list stays as it is.
    if (merged.deliveredIdsLookedAt)
        writeIds(AppConstants::recentlyDeliveredOrderIdsKey, _running.recentlyDeliveredIds);
    if (!merged.newOrders.isEmpty()) triggerNewOrderAlert(merged.newOrders);
    // These fetches run detached, so the board is announced below without waiting for the
    // addresses.
    fetchTakeAwayAddresses(merged.addressesToFetch);
    notify();
}

// Writes one log line per fetch. No answer reads "total: null" and an empty board "total: 0", so
// the two can be told apart; an order 12 without status and type appears as #12(null/null).
void OrderController::logReceived(const std::optional<QList<OrderModel>>& received) {
    QStringList entries;
    if (received) {
        for (const OrderModel& o : *received) {
            entries.append(QLatin1Char('#') + idText(o.id) + QLatin1Char('(') +
                           textOrNull(backendTextOf(o.orderStatus)) + QLatin1Char('/') +
                           textOrNull(backendTextOf(o.orderType)) + QLatin1Char(')'));
        }
    }
    OrderLog::log(QStringLiteral("getCurrentOrders"),
                  QStringLiteral("total: ") +
                      (received ? QString::number(received->size()) : QStringLiteral("null")) +
                      QStringLiteral(" | ") + entries.join(QStringLiteral(", ")));
}

// Only JsonReadError is turned into no order; any other exception goes on to the caller. The log
// title is taken by value because the coroutine may outlive the caller's argument.
QCoro::Task<std::optional<OrderModel>> OrderController::readableOrder(qint64 orderId,
                                                                      QString unreadable) {
    try {
        co_return co_await _service.getOrderWithId(orderId);
    } catch (const JsonReadError& e) {
        // An unreadable order counts as none, so the rest of the board still comes.
        OrderLog::log(unreadable,
                      QStringLiteral("order_id=") + QString::number(orderId) +
                          QStringLiteral(" err=") + QString::fromUtf8(e.what()),
                      LogLevel::error);
    }
    co_return std::nullopt;
}

void OrderController::fetchTakeAwayAddresses(const QList<qint64>& ids) {
    QList<qint64> toFetch;
    // An order whose address is already being fetched is left to that fetch.
    for (qint64 id : ids)
        if (!_addressFetches.contains(id)) toFetch.append(id);
    // Counted in full before the first task starts, so an early finisher cannot bring the count to
    // zero while others are still to be started. An empty list starts nothing and notifies nobody.
    auto pending = std::make_shared<int>(static_cast<int>(toFetch.size()));
    for (qint64 id : toFetch) {
        // Marked before the task starts, because the task itself removes the mark when it gets its
        // answer.
        _addressFetches.insert(id);
        runDetached(fetchTakeAwayAddress(id, pending),
                    QStringLiteral("endereço do pedido para retirada"));
    }
}

QCoro::Task<> OrderController::fetchTakeAwayAddress(qint64 orderId, std::shared_ptr<int> pending) {
    const std::optional<OrderModel> order =
        co_await readableOrder(orderId, QStringLiteral("Pedido para retirada ilegível"));
    // Removed whether or not the order could be read, so a later refresh may ask again.
    _addressFetches.remove(orderId);
    if (order) {
        _orderCache.insert(orderId, *order);
        // The board may have been replaced during the request, so the order is looked up anew by
        // id, and an address that has arrived in the meantime is kept.
        if (_running.board) {
            for (OrderModel& o : *_running.board) {
                if (o.id != orderId) continue;
                if (!o.deliveryAddress) o.deliveryAddress = order->deliveryAddress;
                break;
            }
        }
    }
    // One notification per batch: with two fetches the count goes 2, 1, 0 and only the last one
    // redraws.
    if (--*pending == 0) notify();
}

// A single order from anywhere but the online catalogue, including one with no createdVia, raises
// the plain alert for the whole batch. The restaurant's switches are consulted only when there is
// no such order.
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
    // Without a profile controller or a loaded restaurant, the default values of Restaurant act as
    // the switches.
    if (auto* profile = Get::tryFind<ProfileController>())
        restaurant = profile->currentRestaurant();
    const Restaurant& r = restaurant ? *restaurant : defaults;
    // With banner and sound both off there is no alert, whatever the continuous switch says.
    if (!r.newOrderNotificationEnabled && !r.newOrderSoundEnabled) return;
    NewOrderAlert::trigger({.continuousSound = r.newOrderSoundContinuous,
                            .playSound = r.newOrderSoundEnabled,
                            .showBanner = r.newOrderNotificationEnabled});
}

QCoro::Task<> OrderController::fetchAndInjectOrder(qint64 orderId) {
    try {
        // The ids are recorded before the request, so a refresh that merges while it is out
        // already knows the order. They stay recorded if the request fails.
        _vendorCreatedOrderIds.insert(orderId);
        writeIds(AppConstants::vendorCreatedOrderIdsKey, _vendorCreatedOrderIds);
        _running.injectedIds.insert(orderId);
        const std::optional<OrderModel> order = co_await _service.getOrderWithId(orderId);
        OrderLog::log(
            QStringLiteral("fetchAndInjectOrder"),
            QLatin1Char('#') + QString::number(orderId) + QStringLiteral(" → status: ") +
                (order ? textOrNull(backendTextOf(order->orderStatus)) : QStringLiteral("null")) +
                QStringLiteral(", type: ") +
                (order ? textOrNull(backendTextOf(order->orderType)) : QStringLiteral("null")));
        if (!order) co_return;
        _orderCache.insert(orderId, *order);
        // With no board to add to, a full refresh loads one; the order is already in the cache and
        // among the injected ids by then.
        if (!_running.board) {
            co_await getCurrentOrders();
            co_return;
        }
        // A refresh may have put the order on the board during the request; without this it would
        // appear twice.
        _running.board->removeIf([orderId](const OrderModel& o) { return o.id == orderId; });
        _running.board->append(*order);
        notify();
    } catch (const std::exception& e) {
        // Failures end here in the log, so the caller cannot tell them from success.
        OrderLog::log(QStringLiteral("fetchAndInjectOrder erro"), QString::fromUtf8(e.what()),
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
    // An order that already carries status, customer and delivery man is taken as it is, without a
    // request.
    if (order.orderStatus && order.customer && order.deliveryMan) {
        selectOrder(order);
        co_return;
    }
    std::optional<OrderModel> fetched;
    // An order without an id cannot be fetched and is not marked unavailable either.
    if (order.id) fetched = co_await readableOrder(*order.id, QStringLiteral("Pedido ilegível"));
    if (fetched) {
        selectOrder(*fetched);
    } else if (order.id && (!_selectedOrder || _selectedOrder->id != order.id)) {
        // Nothing of this order is held: there is nothing to show until it is asked for anew. A
        // refresh that fails while the order is shown keeps it.
        _unavailableOrderId = order.id;
    }
    notify();
}

// Loads an order's lines into _orderDetailsList. The lines may come as a bare array, under
// order.details or under details at the top level, tried in that order. A status other than 200,
// another shape or an unreadable line marks the order unavailable instead.
QCoro::Task<> OrderController::getOrderDetails(qint64 orderId) {
    _orderDetailsList.reset();
    // A new attempt: whatever failed for this order before is asked again now.
    if (_unavailableOrderId == orderId) _unavailableOrderId.reset();
    const Response response = co_await _service.getOrderDetails(orderId);
    if (!response.hasStatus(200)) {
        _unavailableOrderId = orderId;
        notify();
        co_return;
    }
    _orderDetailsList = QList<OrderDetailsModel>();
    const Json& body = response.body;
    // Points into response.body, so response must stay alive and unchanged until the loop below is
    // done.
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
                // An unreadable subscription is only logged; the order's lines are still read.
                try {
                    _subscriptionModel = SubscriptionModel::fromJson(*subscription);
                } catch (const JsonReadError& e) {
                    OrderLog::log(QStringLiteral("Assinatura ilegível em /order-details"),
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
        // The log gets at most the first 300 characters of the body.
        OrderLog::log(QStringLiteral("Formato inesperado em /order-details"),
                      QStringLiteral("order_id=") + QString::number(orderId) +
                          QStringLiteral(" body=") + bodyTextForm(body).left(300),
                      LogLevel::warning);
        _unavailableOrderId = orderId;
        notify();
        co_return;
    }
    // Gathered aside and assigned only after the last line: if the second of three is unreadable,
    // the first is dropped too.
    QList<OrderDetailsModel> read;
    read.reserve(static_cast<qsizetype>(lines->size()));
    for (const Json& element : *lines) {
        try {
            read.append(OrderDetailsModel::fromJson(element));
        } catch (const JsonReadError& e) {
            OrderLog::log(QStringLiteral("Erro ao parsear detalhes do pedido"),
                          QStringLiteral("order_id=") + QString::number(orderId) +
                              QStringLiteral(" err=") + QString::fromUtf8(e.what()),
                          LogLevel::error);
            // Lines that cannot all be read are no list: a part of an order must never be shown,
            // printed or sent as the whole of it.
            _orderDetailsList.reset();
            _unavailableOrderId = orderId;
            notify();
            co_return;
        }
    }
    _orderDetailsList = read;
    notify();
}

// Notifies twice, so that listeners see _otpSending go up before the request and down before the
// caller gets the result.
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
    // Clearing the code is stored without telling listeners.
    if (!otp.isEmpty()) notify();
}

// With clear set the photos are dropped and no picker opens, whatever fromCamera says.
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
    // Only a picked photo closes the open dialog; picking nothing leaves both the list and the
    // dialog as they were.
    if (picked) {
        _proofPhotos.append(*picked);
        if (Navigation::isDialogOpen()) Navigation::back();
    }
    notify();
}

void OrderController::removePrescriptionImage(int index) {
    // An index outside the list is ignored without a notification; with three photos, 0 to 2 are
    // valid.
    if (index < 0 || index >= _proofPhotos.size()) return;
    _proofPhotos.removeAt(index);
    notify();
}

// Flips the panel on every call; willUpdate decides only whether listeners are told, not the new
// state.
void OrderController::changeDeliveryImageStatus(bool willUpdate) {
    _deliveryPhotoPanelOpen = !_deliveryPhotoPanelOpen;
    if (willUpdate) notify();
}

QCoro::Task<> OrderController::getOrderCancelReasons() {
    std::optional<QList<CancellationData>> reasons;
    try {
        reasons = co_await _service.getCancelReasons();
    } catch (const JsonReadError& e) {
        OrderLog::log(QStringLiteral("Motivos de cancelamento ilegíveis"),
                      QString::fromUtf8(e.what()), LogLevel::warning);
    }
    // No answer or an unreadable one keeps the reasons loaded earlier; listeners are told either
    // way.
    if (reasons) _orderCancelReasons = *reasons;
    notify();
}

void OrderController::setOrderCancelReason(const QString& reason) {
    _cancelReason = reason;
    notify();
}

// Passes on the service's task, as does cancelIfoodOrder() below: nothing is stored or notified
// here, and result and exceptions reach whoever awaits it.
QCoro::Task<std::optional<QList<IfoodCancellationReason>>> OrderController::getIfoodCancelReasons(
    qint64 orderId) {
    return _service.getIfoodCancelReasons(orderId);
}

QCoro::Task<bool> OrderController::cancelIfoodOrder(qint64 orderId, QString code) {
    return _service.cancelIfoodOrder(orderId, std::move(code));
}
