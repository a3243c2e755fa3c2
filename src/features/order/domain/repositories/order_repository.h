/*
 * Declares the order repository that talks to the back end through an ApiClient. Its methods are
 * coroutines, so a result is there only once the task has been awaited. An empty optional means
 * the request did not succeed, while a returned Response leaves that judgement to the caller.
 */
#pragma once

#include "api/auth_token_store.h"
#include "features/order/domain/repositories/order_repository_interface.h"

// A declaration is enough here because the class holds only a reference to the client.
class ApiClient;

class OrderRepository final : public OrderRepositoryInterface {
public:
    OrderRepository(ApiClient& apiClient, AuthTokenStore tokens);

    QCoro::Task<std::optional<QList<OrderModel>>> getCurrentOrders() override;
    QCoro::Task<std::optional<PaginatedOrderModel>> getPaginatedOrderList(int offset,
                                                                          QString status) override;
    // Both arguments are taken by value, so the coroutine owns them while it is suspended and can
    // write the token into its own model.
    QCoro::Task<ResponseModel> updateOrderStatus(UpdateStatusModel model,
                                                 QList<QString> proofFiles) override;
    QCoro::Task<std::optional<OrderModel>> getOrderWithId(qint64 orderId) override;
    QCoro::Task<Response> getOrderDetails(qint64 orderId) override;
    QCoro::Task<std::optional<QList<CancellationData>>> getCancelReasons() override;
    QCoro::Task<bool> sendDeliveredNotification(qint64 orderId) override;
    QCoro::Task<Response> finalizeDeliveryOrder(qint64 orderId, Json body) override;
    QCoro::Task<Response> editDeliveryOrder(qint64 orderId, Json changes) override;
    QCoro::Task<Response> transferOrderTable(qint64 orderId, qint64 newTableNumber,
                                             std::optional<QList<Json>> items) override;
    QCoro::Task<Response> cancelTableOrder(qint64 orderId) override;
    QCoro::Task<std::optional<QList<IfoodCancellationReason>>> getIfoodCancelReasons(
        qint64 orderId) override;
    QCoro::Task<bool> cancelIfoodOrder(qint64 orderId, QString code) override;

    // The generic get is the order-details fetch; it answers the body.
    QCoro::Task<Json> get(const QString& id) override;

    // Reads a running-orders body; unreadable orders are logged and left out. Nothing when the
    // body is not a list.
    static std::optional<QList<OrderModel>> readRunningOrders(const Json& body);

private:
    // Asks the store on each call instead of keeping a copy of the token here.
    QString token() const;

    // Not owned; it has to stay alive as long as requests are running.
    ApiClient& _apiClient;
    AuthTokenStore _tokens;
};
