#pragma once

#include "features/deliveryman/domain/services/deliveryman_service_interface.h"

class DeliverymanRepositoryInterface;

// Hands every call to the repository unchanged.
class DeliverymanService final : public DeliverymanServiceInterface {
public:
    explicit DeliverymanService(DeliverymanRepositoryInterface& repository);

    QCoro::Task<std::optional<QList<DeliveryManListModel>>> getAvailableDeliveryManList() override;
    QCoro::Task<bool> assignDeliveryMan(qint64 deliveryManId, qint64 orderId) override;

private:
    DeliverymanRepositoryInterface& _repository;
};
