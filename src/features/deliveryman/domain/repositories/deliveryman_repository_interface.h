#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/deliveryman/domain/models/delivery_man_list_model.h"
#include "features/deliveryman/domain/models/delivery_man_model.h"
#include "features/restaurant/domain/models/review_model.h"
#include "interface/repository_interface.h"

// The files a courier's save carries: the profile photo when one was picked, and the identity
// document pictures picked, in the order picked.
struct DeliveryManUploads final {
    std::optional<QString> photo;
    QStringList identityImages;
};

// The restaurant's delivery men on the back end. Failed answers have been reported by the REST
// client when these see them.
class DeliverymanRepositoryInterface : public RepositoryInterface {
public:
    ~DeliverymanRepositoryInterface() override = default;

    // The restaurant's couriers in the server's order; none unless the answer was a 200 that
    // reads as a list.
    virtual QCoro::Task<std::optional<QList<DeliveryManModel>>> getDeliveryManList() = 0;
    // The delivery men free for an assignment, in the server's order; none unless the answer was
    // a 200 that reads as a list.
    virtual QCoro::Task<std::optional<QList<DeliveryManListModel>>>
    getAvailableDeliveryManList() = 0;
    // The customers' reviews of one courier (the answer's "reviews"); none unless a 200 reads.
    virtual QCoro::Task<std::optional<QList<ReviewModel>>> getDeliveryManReviews(qint64 id) = 0;
    // status: 1 lets the courier work again, 0 suspends him.
    virtual QCoro::Task<bool> updateDeliveryManStatus(qint64 id, int status) = 0;
    virtual QCoro::Task<bool> deleteDeliveryMan(qint64 id) = 0;
    // Stores a new courier (isAdd) or updates the record's own; the password goes in the body
    // only.
    virtual QCoro::Task<bool> addDeliveryMan(DeliveryManModel deliveryMan, QString password,
                                             bool isAdd, DeliveryManUploads uploads) = 0;
    // True on a 200 (or 201) answer.
    virtual QCoro::Task<bool> assignDeliveryMan(qint64 deliveryManId, qint64 orderId) = 0;
};
