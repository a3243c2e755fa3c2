/*
 * Sets out the courier operations that callers await, without tying them to REST or to one
 * implementation. It repeats the repository's typed calls but leaves out the generic list and
 * delete.
 */
#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/deliveryman/domain/repositories/deliveryman_repository_interface.h"

// The courier calls as the controller makes them; each answers as the repository's does.
class DeliverymanServiceInterface {
public:
    // Virtual, so that deleting through this interface runs the implementation's destructor.
    virtual ~DeliverymanServiceInterface() = default;

    // An empty optional means the list could not be had, which differs from an empty list.
    virtual QCoro::Task<std::optional<QList<DeliveryManModel>>> getDeliveryManList() = 0;
    virtual QCoro::Task<std::optional<QList<DeliveryManListModel>>>
    getAvailableDeliveryManList() = 0;
    virtual QCoro::Task<std::optional<QList<ReviewModel>>> getDeliveryManReviews(qint64 id) = 0;
    virtual QCoro::Task<bool> updateDeliveryManStatus(qint64 id, int status) = 0;
    virtual QCoro::Task<bool> deleteDeliveryMan(qint64 id) = 0;
    virtual QCoro::Task<bool> addDeliveryMan(DeliveryManModel deliveryMan, QString password,
                                             bool isAdd, DeliveryManUploads uploads) = 0;
    virtual QCoro::Task<bool> assignDeliveryMan(qint64 deliveryManId, qint64 orderId) = 0;
};
