#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/deliveryman/domain/models/delivery_man_list_model.h"

class DeliverymanServiceInterface {
public:
    virtual ~DeliverymanServiceInterface() = default;

    virtual QCoro::Task<std::optional<QList<DeliveryManListModel>>>
    getAvailableDeliveryManList() = 0;
    virtual QCoro::Task<bool> assignDeliveryMan(qint64 deliveryManId, qint64 orderId) = 0;
};
