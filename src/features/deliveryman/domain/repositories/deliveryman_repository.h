/*
 * Declares the repository that carries out the courier operations over REST, both the typed calls
 * and the generic list and delete that build on them. It holds nothing but a reference to the
 * client.
 */
#pragma once

#include "features/deliveryman/domain/repositories/deliveryman_repository_interface.h"

class ApiClient;

class DeliverymanRepository final : public DeliverymanRepositoryInterface {
public:
    // The client is borrowed and must outlive the repository and the calls still waiting on it.
    explicit DeliverymanRepository(ApiClient& apiClient);

    // The multipart field names of the pictures, which the back end fixes.
    static inline const QString photoField = QStringLiteral("image");
    // Used once for each document picture, so a save with three pictures has three parts of this
    // name.
    static inline const QString identityImageField = QStringLiteral("identity_image[]");

    QCoro::Task<std::optional<QList<DeliveryManModel>>> getDeliveryManList() override;
    QCoro::Task<std::optional<QList<DeliveryManListModel>>> getAvailableDeliveryManList() override;
    QCoro::Task<std::optional<QList<ReviewModel>>> getDeliveryManReviews(qint64 id) override;
    QCoro::Task<bool> updateDeliveryManStatus(qint64 id, int status) override;
    QCoro::Task<bool> deleteDeliveryMan(qint64 id) override;
    QCoro::Task<bool> addDeliveryMan(DeliveryManModel deliveryMan, QString password, bool isAdd,
                                     DeliveryManUploads uploads) override;
    QCoro::Task<bool> assignDeliveryMan(qint64 deliveryManId, qint64 orderId) override;

    // The generic operations the couriers serve: the list as JSON, and the deletion.
    QCoro::Task<Json> getList(std::optional<int> offset = std::nullopt) override;
    // Goes through deleteDeliveryMan, so both ways of deleting send the same request.
    QCoro::Task<Json> deleteItem(qint64 id) override;

private:
    ApiClient& _apiClient;
};
