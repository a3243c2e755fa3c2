/*
 * Forwards the courier calls from the service interface to the repository. The methods are plain
 * functions, not coroutines: they return the repository's own task, and the caller awaits that one
 * directly. Results, including none and false, therefore arrive as the repository made them.
 */
#include "features/deliveryman/domain/services/deliveryman_service.h"

#include "features/deliveryman/domain/repositories/deliveryman_repository_interface.h"

// Stores a reference only; the repository has to outlive this service.
DeliverymanService::DeliverymanService(DeliverymanRepositoryInterface& repository)
    : _repository(repository) {}

QCoro::Task<std::optional<QList<DeliveryManModel>>> DeliverymanService::getDeliveryManList() {
    return _repository.getDeliveryManList();
}

QCoro::Task<std::optional<QList<DeliveryManListModel>>>
DeliverymanService::getAvailableDeliveryManList() {
    return _repository.getAvailableDeliveryManList();
}

QCoro::Task<std::optional<QList<ReviewModel>>> DeliverymanService::getDeliveryManReviews(
    qint64 id) {
    return _repository.getDeliveryManReviews(id);
}

QCoro::Task<bool> DeliverymanService::updateDeliveryManStatus(qint64 id, int status) {
    return _repository.updateDeliveryManStatus(id, status);
}

QCoro::Task<bool> DeliverymanService::deleteDeliveryMan(qint64 id) {
    return _repository.deleteDeliveryMan(id);
}

// The record, password and files arrive by value and are moved on, which spares a second copy.
// They must not be read here after the call.
QCoro::Task<bool> DeliverymanService::addDeliveryMan(DeliveryManModel deliveryMan, QString password,
                                                     bool isAdd, DeliveryManUploads uploads) {
    return _repository.addDeliveryMan(std::move(deliveryMan), std::move(password), isAdd,
                                      std::move(uploads));
}

QCoro::Task<bool> DeliverymanService::assignDeliveryMan(qint64 deliveryManId, qint64 orderId) {
    return _repository.assignDeliveryMan(deliveryManId, orderId);
}
