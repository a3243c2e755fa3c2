#include "features/deliveryman/domain/services/deliveryman_service.h"

#include "features/deliveryman/domain/repositories/deliveryman_repository_interface.h"

DeliverymanService::DeliverymanService(DeliverymanRepositoryInterface& repository)
    : _repository(repository) {}

QCoro::Task<std::optional<QList<DeliveryManListModel>>>
DeliverymanService::getAvailableDeliveryManList() {
    return _repository.getAvailableDeliveryManList();
}

QCoro::Task<bool> DeliverymanService::assignDeliveryMan(qint64 deliveryManId, qint64 orderId) {
    return _repository.assignDeliveryMan(deliveryManId, orderId);
}
