#pragma once

#include "features/deliveryman/domain/repositories/deliveryman_repository_interface.h"

class ApiClient;

class DeliverymanRepository final : public DeliverymanRepositoryInterface {
public:
    explicit DeliverymanRepository(ApiClient& apiClient);

    QCoro::Task<std::optional<QList<DeliveryManListModel>>> getAvailableDeliveryManList() override;
    QCoro::Task<bool> assignDeliveryMan(qint64 deliveryManId, qint64 orderId) override;

private:
    ApiClient& _apiClient;
};
