/*
 * Declares the repository that fulfils the point-of-sale interface with an API client and a
 * preferences store. Requests are coroutines that give their result when awaited, while the stored
 * settings are read and written directly.
 */
#pragma once

#include "features/pos/domain/repositories/pos_repository_interface.h"

// Forward declarations are enough because the class holds only references to these types.
class ApiClient;
class PreferencesStore;

class PosRepository final : public PosRepositoryInterface {
public:
    PosRepository(ApiClient& apiClient, PreferencesStore& store);

    // Coroutine parameters are taken by value, here and below, so they stay valid while the task
    // is suspended.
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
    QCoro::Task<Response> getRunningOrders() override;
    QCoro::Task<Response> getLatestOrders() override;
    QCoro::Task<Response> getOrderLines(qint64 orderId) override;
    QString employeeEmail() const override;
    bool skipNoEmployeeWarning() const override;
    void setSkipNoEmployeeWarning() override;

    // The delete path with its "?reason=" query, form-encoded (a blank becomes "+").
    static QString deletePath(qint64 paymentId, const std::optional<QString>& reason);

private:
    // Not owned; both must live longer than this object and its unfinished tasks.
    ApiClient& _apiClient;
    PreferencesStore& _store;
};
