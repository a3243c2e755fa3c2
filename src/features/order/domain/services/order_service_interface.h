/*
 * Declares the asynchronous order operations, so that callers depend on neither the service class
 * nor the repository. The signatures match those of the repository interface, and a change to one
 * has to be carried through to the other and to OrderService.
 */
#pragma once

#include "features/order/domain/repositories/order_repository_interface.h"

// The order operations as controllers and other subsystems use them.
class OrderServiceInterface {
public:
    // Virtual, so that deleting an implementation through this interface runs its own destructor.
    virtual ~OrderServiceInterface() = default;

    virtual QCoro::Task<std::optional<QList<OrderModel>>> getCurrentOrders() = 0;
    // Text and models go by value because a coroutine may resume after the caller's arguments are
    // gone.
    virtual QCoro::Task<std::optional<PaginatedOrderModel>> getPaginatedOrderList(
        int offset, QString status) = 0;
    virtual QCoro::Task<ResponseModel> updateOrderStatus(UpdateStatusModel model,
                                                         QList<QString> proofFiles) = 0;
    virtual QCoro::Task<std::optional<OrderModel>> getOrderWithId(qint64 orderId) = 0;
    virtual QCoro::Task<Response> getOrderDetails(qint64 orderId) = 0;
    virtual QCoro::Task<std::optional<QList<CancellationData>>> getCancelReasons() = 0;
    virtual QCoro::Task<bool> sendDeliveredNotification(qint64 orderId) = 0;
    virtual QCoro::Task<Response> finalizeDeliveryOrder(qint64 orderId, Json body) = 0;
    virtual QCoro::Task<Response> editDeliveryOrder(qint64 orderId, Json changes) = 0;
    virtual QCoro::Task<Response> transferOrderTable(qint64 orderId, qint64 newTableNumber,
                                                     std::optional<QList<Json>> items) = 0;
    virtual QCoro::Task<Response> cancelTableOrder(qint64 orderId) = 0;
    virtual QCoro::Task<std::optional<QList<IfoodCancellationReason>>> getIfoodCancelReasons(
        qint64 orderId) = 0;
    virtual QCoro::Task<bool> cancelIfoodOrder(qint64 orderId, QString code) = 0;
};
