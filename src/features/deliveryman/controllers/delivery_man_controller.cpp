#include "features/deliveryman/controllers/delivery_man_controller.h"

#include <QPointer>

#include "features/deliveryman/domain/services/deliveryman_service_interface.h"
#include "helper/navigation/navigation.h"

DeliveryManController::DeliveryManController(DeliverymanServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

DeliveryManController::~DeliveryManController() = default;

void DeliveryManController::setLoading(bool loading) {
    if (_isLoading == loading) return;
    _isLoading = loading;
    Q_EMIT isLoadingChanged(loading);
}

QCoro::Task<> DeliveryManController::getAvailableDeliveryManList() {
    QPointer<DeliveryManController> self(this);
    _availableDeliveryManList.reset();
    notify();
    std::optional<QList<DeliveryManListModel>> list =
        co_await _service.getAvailableDeliveryManList();
    if (!self) co_return;
    if (list) _availableDeliveryManList = std::move(*list);
    notify();
}

QCoro::Task<bool> DeliveryManController::assignDeliveryMan(qint64 deliveryManId, qint64 orderId) {
    QPointer<DeliveryManController> self(this);
    setLoading(true);
    notify();
    const bool assigned = co_await _service.assignDeliveryMan(deliveryManId, orderId);
    if (!self) co_return assigned;
    if (assigned) {
        Q_EMIT deliveryManAssigned(orderId);
        Navigation::back(QVariant(true));
    }
    setLoading(false);
    notify();
    co_return assigned;
}
