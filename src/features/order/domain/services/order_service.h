#pragma once

#include "features/order/domain/services/order_service_interface.h"

// Hands every operation to the repository unchanged.
class OrderService final : public OrderServiceInterface {
public:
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

private:
    OrderRepositoryInterface& _repository;
};
