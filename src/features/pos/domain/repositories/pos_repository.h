#pragma once

#include "features/pos/domain/repositories/pos_repository_interface.h"

class ApiClient;

class PosRepository final : public PosRepositoryInterface {
public:
    explicit PosRepository(ApiClient& apiClient);

    QCoro::Task<Response> placeOrder(Json body) override;
    QCoro::Task<Response> closeTable(Json body) override;
    QCoro::Task<std::optional<QList<Product>>> searchProductList(QString text) override;
    QCoro::Task<Response> listPartialPayments(qint64 orderId) override;
    QCoro::Task<Response> addPartialPayment(qint64 orderId, Json body) override;
    QCoro::Task<Response> deletePartialPayment(qint64 paymentId,
                                               std::optional<QString> reason) override;
    QCoro::Task<Response> requestWaiterPayment(qint64 orderId) override;
    QCoro::Task<Response> getLatestWaiterPaymentNote(qint64 orderId) override;
    QCoro::Task<Response> saveWaiterPayment(qint64 orderId, Json split) override;

    // The delete path with its "?reason=" query, form-encoded (a blank becomes "+").
    static QString deletePath(qint64 paymentId, const std::optional<QString>& reason);

private:
    ApiClient& _apiClient;
};
