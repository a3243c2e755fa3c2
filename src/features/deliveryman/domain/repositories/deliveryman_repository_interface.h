#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/deliveryman/domain/models/delivery_man_list_model.h"
#include "interface/repository_interface.h"

// The restaurant's delivery men on the back end. Failed answers have been reported by the REST
// client when these see them.
class DeliverymanRepositoryInterface : public RepositoryInterface {
public:
    ~DeliverymanRepositoryInterface() override = default;

    // The delivery men free for an assignment, in the server's order; none unless the answer was
    // a 200 that reads as a list.
    virtual QCoro::Task<std::optional<QList<DeliveryManListModel>>>
    getAvailableDeliveryManList() = 0;
    // True on a 200 answer.
    virtual QCoro::Task<bool> assignDeliveryMan(qint64 deliveryManId, qint64 orderId) = 0;
};
