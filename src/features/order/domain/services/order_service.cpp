/*
 * Forwards the order operations to the repository held by reference. Each method is a plain
 * function, not a coroutine: it calls the repository's method of the same name and hands back the
 * task it got, with no frame of its own to suspend. Answers, empty optionals and failures
 * therefore reach the caller as the repository produced them.
 */
#include "features/order/domain/services/order_service.h"

// Only the reference is kept, so the repository must outlive this service.
OrderService::OrderService(OrderRepositoryInterface& repository) : _repository(repository) {}

QCoro::Task<std::optional<QList<OrderModel>>> OrderService::getCurrentOrders() {
    return _repository.getCurrentOrders();
}

QCoro::Task<std::optional<PaginatedOrderModel>> OrderService::getPaginatedOrderList(
    int offset, QString status) {
    // The text was taken by value, so it can be moved into the repository's own by-value parameter
    // without a second copy.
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

QCoro::Task<Response> OrderService::finalizeDeliveryOrder(qint64 orderId, Json body) {
    return _repository.finalizeDeliveryOrder(orderId, std::move(body));
}

QCoro::Task<Response> OrderService::editDeliveryOrder(qint64 orderId, Json changes) {
    return _repository.editDeliveryOrder(orderId, std::move(changes));
}

QCoro::Task<Response> OrderService::transferOrderTable(qint64 orderId, qint64 newTableNumber,
                                                       std::optional<QList<Json>> items) {
    // Moving the optional keeps its state: no list stays no list, which differs from an empty
    // list.
    return _repository.transferOrderTable(orderId, newTableNumber, std::move(items));
}

QCoro::Task<Response> OrderService::cancelTableOrder(qint64 orderId) {
    return _repository.cancelTableOrder(orderId);
}

QCoro::Task<std::optional<QList<IfoodCancellationReason>>> OrderService::getIfoodCancelReasons(
    qint64 orderId) {
    return _repository.getIfoodCancelReasons(orderId);
}

QCoro::Task<bool> OrderService::cancelIfoodOrder(qint64 orderId, QString code) {
    return _repository.cancelIfoodOrder(orderId, std::move(code));
}
