#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "api/response.h"
#include "common/models/response_model.h"
#include "features/order/domain/models/ifood_cancellation_reason.h"
#include "features/order/domain/models/order_cancellation_body_model.h"
#include "features/order/domain/models/order_model.h"
#include "features/order/domain/models/paginated_order_model.h"
#include "features/order/domain/models/update_status_model.h"
#include "interface/repository_interface.h"

// The back end's order endpoints. Reads answer the record or nothing; a 200 answer whose body does
// not fit its record fails with JsonReadError.
class OrderRepositoryInterface : public RepositoryInterface {
public:
    ~OrderRepositoryInterface() override = default;

    // The running orders; nothing when the request failed (the board keeps what it had). An order
    // of the list that cannot be read is left out and logged.
    virtual QCoro::Task<std::optional<QList<OrderModel>>> getCurrentOrders() = 0;
    virtual QCoro::Task<std::optional<PaginatedOrderModel>> getPaginatedOrderList(
        int offset, QString status) = 0;
    virtual QCoro::Task<ResponseModel> updateOrderStatus(UpdateStatusModel model,
                                                         QList<QString> proofFiles) = 0;
    virtual QCoro::Task<std::optional<OrderModel>> getOrderWithId(qint64 orderId) = 0;
    // The answer itself: its readers accept the three forms the back end sends.
    virtual QCoro::Task<Response> getOrderDetails(qint64 orderId) = 0;
    virtual QCoro::Task<std::optional<QList<CancellationData>>> getCancelReasons() = 0;
    virtual QCoro::Task<bool> sendDeliveredNotification(qint64 orderId) = 0;

    // The commands below answer the exchange itself: their callers log a refusal with its status
    // and body.
    // `body`: the payment and cash-register split of a delivered delivery order.
    virtual QCoro::Task<Response> finalizeDeliveryOrder(qint64 orderId, Json body) = 0;
    virtual QCoro::Task<Response> editDeliveryOrder(qint64 orderId, Json changes) = 0;
    // `items`: objects "food_id", "quantity"; none moves the whole order.
    virtual QCoro::Task<Response> transferOrderTable(qint64 orderId, qint64 newTableNumber,
                                                     std::optional<QList<Json>> items) = 0;
    virtual QCoro::Task<Response> cancelTableOrder(qint64 orderId) = 0;

    // iFood's reasons for cancelling one of its orders; none when they could not be had.
    virtual QCoro::Task<std::optional<QList<IfoodCancellationReason>>> getIfoodCancelReasons(
        qint64 orderId) = 0;
    // True when the back end took the cancellation to iFood.
    virtual QCoro::Task<bool> cancelIfoodOrder(qint64 orderId, QString code) = 0;
};
