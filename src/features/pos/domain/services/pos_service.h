/*
 * Declares the service layer that stands between its callers and the repository. It depends on the
 * repository's interface alone, so another implementation can be passed in without changing the
 * service.
 */
#pragma once

#include "features/pos/domain/services/pos_service_interface.h"

// Only a reference is held, so the full interface is needed just in the source file.
class PosRepositoryInterface;

// Passes every call to the repository operation of the same name.
class PosService final : public PosServiceInterface {
public:
    // Explicit, so a repository is not silently converted into a service.
    explicit PosService(PosRepositoryInterface& repository);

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

private:
    // Not owned, and it can't be reseated; it must stay alive as long as the service is used.
    PosRepositoryInterface& _repository;
};
