#include "features/deliveryman/domain/repositories/deliveryman_repository.h"

#include "api/api_client.h"
#include "api/record_list.h"
#include "util/app_constants.h"

DeliverymanRepository::DeliverymanRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

QCoro::Task<std::optional<QList<DeliveryManListModel>>>
DeliverymanRepository::getAvailableDeliveryManList() {
    const Response response = co_await _apiClient.getData(AppConstants::allDeliveryManUri);
    co_return RecordList::read<DeliveryManListModel>(response,
                                                     QStringLiteral("entregadores disponíveis"));
}

QCoro::Task<bool> DeliverymanRepository::assignDeliveryMan(qint64 deliveryManId, qint64 orderId) {
    const QString uri = AppConstants::assignDeliveryManUri + QStringLiteral("?delivery_man_id=") +
                        QString::number(deliveryManId) + QStringLiteral("&order_id=") +
                        QString::number(orderId);
    const Response response = co_await _apiClient.getData(uri);
    co_return response.hasStatus(200);
}
