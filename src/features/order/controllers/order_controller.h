#pragma once

#include <QFuture>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/order/domain/models/ifood_cancellation_reason.h"
#include "features/order/domain/models/order_cancellation_body_model.h"
#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/models/order_model.h"
#include "features/order/helpers/order_stamps.h"
#include "features/order/helpers/running_orders_merge.h"
#include "features/subscription/domain/models/subscription_model.h"
#include "interface/running_orders_refresh.h"
#include "util/json_fwd.h"

class OrderServiceInterface;
class PreferencesStore;

// The one controller of orders: the running orders of the board, merged with what this PC keeps
// on it by itself, the selected order and its item lines, the order history, and the commands
// that change an order on the server.
class OrderController final : public Controller, public RunningOrdersRefresh {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderController)

public:
    // The preference lists are read here, before any refresh.
    OrderController(OrderServiceInterface& service, PreferencesStore& store,
                    QObject* parent = nullptr);
    ~OrderController() override;

    // --- Running orders ---
    const std::optional<QList<OrderModel>>& currentOrderList() const { return _running.board; }
    // A number for each order of currentOrderList(), in its order, that stays the same while the
    // order does (OrderStamps); empty while there is no list.
    const QList<quint64>& currentOrderStamps() const;
    const QList<OrderModel>& locallyCanceledOrders() const { return _running.locallyCanceled; }
    const QList<OrderModel>& recentlyDeliveredOrders() const { return _running.recentlyDelivered; }
    const OrderIdSet& recentlyDeliveredIds() const { return _running.recentlyDeliveredIds; }
    const OrderIdSet& knownOrderIds() const { return _running.knownIds; }
    bool firstLoadDone() const { return _running.firstLoadDone; }
    const OrderIdSet& vendorCreatedOrderIds() const { return _vendorCreatedOrderIds; }
    const OrderIdSet& injectedOrderIds() const { return _running.injectedIds; }
    const QHash<qint64, OrderModel>& orderCache() const { return _orderCache; }
    const std::optional<QList<OrderDetailsModel>>& orderDetailsList() const {
        return _orderDetailsList;
    }
    const std::optional<SubscriptionModel>& subscriptionModel() const { return _subscriptionModel; }
    const std::optional<OrderModel>& selectedOrder() const { return _selectedOrder; }
    // Whether the order or its item lines could not be had since the details of this order were
    // last asked for: the details screen then stops waiting for them.
    bool orderDetailsUnavailable(qint64 orderId) const { return _unavailableOrderId == orderId; }

    // --- History ---
    const std::optional<QList<OrderModel>>& historyOrders() const { return _historyOrders; }
    // The history's status filters in the order shown; none stands for every status.
    const QList<std::optional<OrderStatus>>& historyStatuses() const { return _historyStatuses; }
    // What a history filter is called in a request and in the texts: "all", or the status's text.
    static QString historyStatusKey(const std::optional<OrderStatus>& status);
    int historyIndex() const { return _historyIndex; }
    int historyOffset() const { return _historyOffset; }
    const std::optional<qint64>& historyTotalSize() const { return _historyTotalSize; }
    const QList<int>& requestedOffsets() const { return _requestedOffsets; }
    bool paginate() const { return _paginate; }

    // --- Status changes ---
    bool isLoading() const { return _isLoading; }
    const QString& otp() const { return _otp; }
    const QStringList& proofPhotos() const { return _proofPhotos; }
    bool deliveryPhotoPanelOpen() const { return _deliveryPhotoPanelOpen; }
    bool otpSending() const { return _otpSending; }
    const std::optional<QList<CancellationData>>& orderCancelReasons() const {
        return _orderCancelReasons;
    }
    const QString& cancelReason() const { return _cancelReason; }

    // The refresh of the running orders; the dashboard's loop calls it. The list and the orders
    // kept on the board are fetched first, then merged and shown at once. Asked for while one
    // runs, it is that one: the caller waits for its end and no second set of requests goes.
    QCoro::Task<> getCurrentOrders() override;
    // Puts an order made or edited on this PC on the board without waiting for the next refresh.
    QCoro::Task<> fetchAndInjectOrder(qint64 orderId);
    bool isVendorCreated(std::optional<qint64> orderId) const;
    QCoro::Task<> setOrderDetails(OrderModel order);
    // Loads the item lines of one order into orderDetailsList.
    QCoro::Task<> getOrderDetails(qint64 orderId);
    QCoro::Task<> getPaginatedOrders(int offset, bool reload);
    void setHistoryIndex(int index);
    void showBottomLoader();
    // The history list starts its paging again from this page; nothing is fetched or repainted.
    void setHistoryOffset(int offset);
    // The list's own paging: the next page when there is one and none is loading.
    void loadNextHistoryPage();

    struct StatusChange {
        bool back = false;
        bool popOnComplete = true;
        std::optional<QString> processingTime = std::nullopt;
        std::optional<QString> reason = std::nullopt;
    };
    // True when the server accepted the change.
    QCoro::Task<bool> updateOrderStatus(qint64 orderId, OrderStatus status, StatusChange options);
    QCoro::Task<bool> updateOrderStatus(qint64 orderId, OrderStatus status) {
        return updateOrderStatus(orderId, status, StatusChange{});
    }
    // `paymentSplit`: objects with "method" and "amount", or none. `caixaSplit`, when given, is
    // booked as it stands (each entry under its own kind); else it is made from the split or the
    // payment method. A try whose answer was lost is not sent again blindly: the next one first
    // reads the order and, when the server holds it finalised, answers true without sending.
    QCoro::Task<bool> finalizeDeliveryOrder(qint64 orderId, QString paymentMethod, QString note,
                                            QString paymentMethodLabel,
                                            std::optional<QList<Json>> paymentSplit, double troco,
                                            std::optional<QList<Json>> caixaSplit = std::nullopt);
    QCoro::Task<bool> editDeliveryOrder(qint64 orderId, Json changes);
    // `items`: objects "food_id", "quantity"; none moves the whole order. Answers the id of the
    // order that now holds the moved items.
    QCoro::Task<std::optional<qint64>> transferOrderTable(qint64 orderId, qint64 newTableNumber,
                                                          std::optional<QList<Json>> items);
    QCoro::Task<bool> cancelTableOrderOnServer(qint64 orderId);
    QCoro::Task<bool> sendDeliveredNotification(qint64 orderId);
    void setOtp(const QString& otp);
    QCoro::Task<> pickPrescriptionImage(bool fromCamera, bool clear);
    void removePrescriptionImage(int index);
    void changeDeliveryImageStatus(bool willUpdate = true);
    QCoro::Task<> getOrderCancelReasons();
    void setOrderCancelReason(const QString& reason);
    // iFood's own reasons for cancelling one of its orders; none when they could not be had.
    QCoro::Task<std::optional<QList<IfoodCancellationReason>>> getIfoodCancelReasons(
        qint64 orderId);
    // Sends the cancellation to iFood through the back end, which records it; no status change is
    // sent from here. True when the back end took it.
    QCoro::Task<bool> cancelIfoodOrder(qint64 orderId, QString code);

    // The cash register's method name for an order's payment: "dinheiro", or for a digital payment
    // the key of its resolved kind ("pix", "credito", "debito", "crediario").
    static QString caixaMethod(const std::optional<QString>& paymentMethod,
                               const std::optional<OrderModel>& order,
                               const std::optional<QString>& label = std::nullopt);
    // One object per item line, as the status change and the finalisation send them.
    static Json buildItens(const QList<OrderDetailsModel>& lines);
    // The text of a status change that succeeded.
    static QString statusUpdateMessage(OrderStatus status);

Q_SIGNALS:
    // Whenever isLoading() turns on or off, at once (the shared dialogs swap their buttons).
    void isLoadingChanged(bool isLoading);

private:
    std::optional<OrderModel> findOrder(qint64 orderId) const;
    void triggerNewOrderAlert(const QList<OrderModel>& newOrders);
    void setLoading(bool loading);
    void selectOrder(const OrderModel& order);
    void clearProofOfDelivery();
    void writeIds(const QString& key, const OrderIdSet& ids);
    OrderIdSet readIds(const QString& key) const;
    QCoro::Task<> refreshRunningOrders();
    void logReceived(const std::optional<QList<OrderModel>>& received);
    // The order of one id; none when it cannot be had, also when its record cannot be read
    // (logged with `unreadable`).
    QCoro::Task<std::optional<OrderModel>> readableOrder(qint64 orderId, QString unreadable);
    void fetchTakeAwayAddresses(const QList<qint64>& ids);
    QCoro::Task<> fetchTakeAwayAddress(qint64 orderId, std::shared_ptr<int> pending);
    QCoro::Task<Json> itemListFor(qint64 orderId);
    static Json finalizeBody(const std::optional<OrderModel>& order, QString paymentMethod,
                             const QString& note, const std::optional<QString>& label,
                             const std::optional<QList<Json>>& paymentSplit, double troco,
                             const std::optional<QList<Json>>& caixaSplit);
    // Whether an earlier finalisation whose answer was lost closed the order: false when none was
    // lost, none when the order cannot be read.
    QCoro::Task<std::optional<bool>> finalizedBefore(qint64 orderId);
    void markFinalized(qint64 orderId, const QString& paymentMethod,
                       const std::optional<QString>& label);

    OrderServiceInterface& _service;
    PreferencesStore& _store;

    RunningOrdersState _running;
    mutable OrderStamps _boardStamps;
    // The end of the refresh that runs, for whoever asks for one meanwhile.
    std::optional<QFuture<void>> _refreshInFlight;
    // The status moves this PC made, and how many there were when the refresh in flight began.
    quint64 _statusMoves = 0;
    quint64 _refreshAfterMoves = 0;
    OrderIdSet _vendorCreatedOrderIds;
    QHash<qint64, OrderModel> _orderCache;
    std::optional<QList<OrderDetailsModel>> _orderDetailsList;
    std::optional<SubscriptionModel> _subscriptionModel;
    std::optional<OrderModel> _selectedOrder;
    std::optional<qint64> _unavailableOrderId;

    std::optional<QList<OrderModel>> _historyOrders;
    QList<std::optional<OrderStatus>> _historyStatuses{std::nullopt, OrderStatus::delivered,
                                                       OrderStatus::refunded};
    int _historyIndex = 0;
    int _historyOffset = 1;
    std::optional<qint64> _historyTotalSize;
    QList<int> _requestedOffsets;
    bool _paginate = false;
    // Counts resets of the history, so a page that comes back after one is dropped.
    quint64 _historyGeneration = 0;
    // Take-away orders whose address is being fetched.
    QSet<qint64> _addressFetches;
    // Orders whose finalisation got no answer: the next try reads the order first.
    QSet<qint64> _finalizeInDoubt;

    bool _isLoading = false;
    QString _otp;
    QStringList _proofPhotos;
    bool _deliveryPhotoPanelOpen = false;
    bool _otpSending = false;
    std::optional<QList<CancellationData>> _orderCancelReasons;
    QString _cancelReason;
};
