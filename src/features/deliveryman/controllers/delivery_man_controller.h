#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/deliveryman/domain/models/delivery_man_list_model.h"

class DeliverymanServiceInterface;

// The restaurant's delivery men as the order screens use them: who is free for an order, and the
// assignment of one of them to an order.
class DeliveryManController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeliveryManController)

public:
    explicit DeliveryManController(DeliverymanServiceInterface& service, QObject* parent = nullptr);
    ~DeliveryManController() override;

    // Absent while it loads, and after a failed load.
    const std::optional<QList<DeliveryManListModel>>& availableDeliveryManList() const {
        return _availableDeliveryManList;
    }
    // An assignment is in flight.
    bool isLoading() const { return _isLoading; }

    QCoro::Task<> getAvailableDeliveryManList();
    // On success the topmost view (the assignment sheet) is closed with true.
    QCoro::Task<bool> assignDeliveryMan(qint64 deliveryManId, qint64 orderId);

Q_SIGNALS:
    void isLoadingChanged(bool isLoading);
    // The server took the assignment; whoever shows the order fetches it again.
    void deliveryManAssigned(qint64 orderId);

private:
    void setLoading(bool loading);

    DeliverymanServiceInterface& _service;
    std::optional<QList<DeliveryManListModel>> _availableDeliveryManList;
    bool _isLoading = false;
};
