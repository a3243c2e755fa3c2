/*
 * Declares the order service that sits between its callers and the order repository. Callers hold
 * it through OrderServiceInterface, and each override passes its arguments to the repository
 * method of the same name. The object keeps no order data, so two calls share nothing here but the
 * repository.
 */
#pragma once

#include "features/order/domain/services/order_service_interface.h"

// Hands every operation to the repository unchanged.
class OrderService final : public OrderServiceInterface {
public:
    // Explicit, so that a repository does not silently turn into a service where one is expected.
    explicit OrderService(OrderRepositoryInterface& repository);

    QCoro::Task<std::optional<QList<OrderModel>>> getCurrentOrders() override;
    QCoro::Task<std::optional<PaginatedOrderModel>> getPaginatedOrderList(int offset,
                                                                          QString status) override;
    QCoro::Task<ResponseModel> updateOrderStatus(UpdateStatusModel model,
                                                 QList<QString> proofFiles) override;
    QCoro::Task<std::optional<OrderModel>> getOrderWithId(qint64 orderId) override;
    QCoro::Task<Response> getOrderDetails(qint64 orderId) override;
    QCoro::Task<std::optional<QList<CancellationData>>> getCancelReasons() override;
    QCoro::Task<bool> sendDeliveredNotification(qint64 orderId) override;
    QCoro::Task<Response> finalizeDeliveryOrder(qint64 orderId, Json body) override;
    QCoro::Task<Response> editDeliveryOrder(qint64 orderId, Json changes) override;
    QCoro::Task<Response> transferOrderTable(qint64 orderId, qint64 newTableNumber,
                                             std::optional<QList<Json>> items) override;
    QCoro::Task<Response> cancelTableOrder(qint64 orderId) override;
    QCoro::Task<std::optional<QList<IfoodCancellationReason>>> getIfoodCancelReasons(
        qint64 orderId) override;
    QCoro::Task<bool> cancelIfoodOrder(qint64 orderId, QString code) override;

private:
    // Not owned: whoever builds the service keeps the repository alive. A reference member also
    // means the service cannot be assigned to another repository later.
    OrderRepositoryInterface& _repository;
};
