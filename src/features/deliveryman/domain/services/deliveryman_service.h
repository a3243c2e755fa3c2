/*
 * Declares the service that stands between the courier controller's calls and the repository. It
 * adds no state of its own, so replacing the repository behind the reference changes what it
 * answers.
 */
#pragma once

#include "features/deliveryman/domain/services/deliveryman_service_interface.h"

class DeliverymanRepositoryInterface;

// Hands every call to the repository unchanged.
class DeliverymanService final : public DeliverymanServiceInterface {
public:
    // Takes the interface rather than the concrete class, so any implementation of it can be
    // passed.
    explicit DeliverymanService(DeliverymanRepositoryInterface& repository);

    QCoro::Task<std::optional<QList<DeliveryManModel>>> getDeliveryManList() override;
    QCoro::Task<std::optional<QList<DeliveryManListModel>>> getAvailableDeliveryManList() override;
    QCoro::Task<std::optional<QList<ReviewModel>>> getDeliveryManReviews(qint64 id) override;
    QCoro::Task<bool> updateDeliveryManStatus(qint64 id, int status) override;
    QCoro::Task<bool> deleteDeliveryMan(qint64 id) override;
    QCoro::Task<bool> addDeliveryMan(DeliveryManModel deliveryMan, QString password, bool isAdd,
                                     DeliveryManUploads uploads) override;
    QCoro::Task<bool> assignDeliveryMan(qint64 deliveryManId, qint64 orderId) override;

private:
    // Borrowed, not owned, and fixed for the life of the service.
    DeliverymanRepositoryInterface& _repository;
};
