#include "features/order/domain/services/order_service.h"

OrderService::OrderService(OrderRepositoryInterface& repository) : _repository(repository) {}

QCoro::Task<std::optional<QList<OrderModel>>> OrderService::getCurrentOrders() {
    return _repository.getCurrentOrders();
}

QCoro::Task<std::optional<PaginatedOrderModel>> OrderService::getPaginatedOrderList(
    int offset, QString status) {
    return _repository.getPaginatedOrderList(offset, std::move(status));
}

QCoro::Task<ResponseModel> OrderService::updateOrderStatus(UpdateStatusModel model,
                                                           QList<QString> proofFiles) {
    return _repository.updateOrderStatus(std::move(model), std::move(proofFiles));
}

QCoro::Task<std::optional<OrderModel>> OrderService::getOrderWithId(qint64 orderId) {
    return _repository.getOrderWithId(orderId);
}

QCoro::Task<Response> OrderService::getOrderDetails(qint64 orderId) {
    return _repository.getOrderDetails(orderId);
}

QCoro::Task<std::optional<QList<CancellationData>>> OrderService::getCancelReasons() {
    return _repository.getCancelReasons();
}

QCoro::Task<bool> OrderService::sendDeliveredNotification(qint64 orderId) {
    return _repository.sendDeliveredNotification(orderId);
}
