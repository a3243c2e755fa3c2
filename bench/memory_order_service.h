/*
 * Serves a list of orders and a table keyed by id, both filled directly by the bench, through the
 * coroutine interface of the order service. The two are separate: a lookup by id reads the table
 * alone, so an order that must be found both ways has to be put in both. The other calls ignore
 * their arguments, finish with an empty, false or default answer, and leave the list and the table
 * as they were.
 */
#pragma once

#include <QHash>
#include <QList>

#include "features/order/domain/services/order_service_interface.h"

// The order service of the order benches: answers from memory at once, so what is measured is the
// program's own work. Commands are refused.
class MemoryOrderService final : public OrderServiceInterface {
public:
    QList<OrderModel> running;
    // Nothing ties a key to the id inside its order; whoever fills the table keeps them equal.
    QHash<qint64, OrderModel> byId;

    QCoro::Task<std::optional<QList<OrderModel>>> getCurrentOrders() override {
        // A copy: GCC 12 moves a member named in co_return.
        std::optional<QList<OrderModel>> answer = running;
        co_return answer;
    }
    QCoro::Task<std::optional<PaginatedOrderModel>> getPaginatedOrderList(int, QString) override {
        co_return std::nullopt;
    }
    QCoro::Task<ResponseModel> updateOrderStatus(UpdateStatusModel, QList<QString>) override {
        co_return ResponseModel(false, std::nullopt);
    }
    QCoro::Task<std::optional<OrderModel>> getOrderWithId(qint64 id) override {
        std::optional<OrderModel> answer;
        // Without the check an unknown id would yield a default-built order, as QHash::value does,
        // instead of an empty answer.
        if (byId.contains(id)) answer = byId.value(id);
        co_return answer;
    }
    QCoro::Task<Response> getOrderDetails(qint64) override { co_return Response(); }
    QCoro::Task<std::optional<QList<CancellationData>>> getCancelReasons() override {
        co_return std::nullopt;
    }
    QCoro::Task<bool> sendDeliveredNotification(qint64) override { co_return false; }
    QCoro::Task<Response> finalizeDeliveryOrder(qint64, Json) override { co_return Response(); }
    QCoro::Task<Response> editDeliveryOrder(qint64, Json) override { co_return Response(); }
    QCoro::Task<Response> transferOrderTable(qint64, qint64, std::optional<QList<Json>>) override {
        co_return Response();
    }
    QCoro::Task<Response> cancelTableOrder(qint64) override { co_return Response(); }
    QCoro::Task<std::optional<QList<IfoodCancellationReason>>> getIfoodCancelReasons(
        qint64) override {
        co_return std::nullopt;
    }
    QCoro::Task<bool> cancelIfoodOrder(qint64, QString) override { co_return false; }
};
