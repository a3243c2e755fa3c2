#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/order/domain/models/order_model.h"
#include "features/order/widgets/order_screen_deps.h"

class QWidget;

// What the board's card, menu and panel start on an order: the next status with its questions and
// sheets, the cancellation, the reprint, the editor and the order's details. It lives with the
// board it acts for.
class HomeBoardActions final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeBoardActions)

public:
    // `selfDelivery`: the restaurant delivers with its own staff now. `tap`: the board's own
    // answer to "open" in the menu.
    HomeBoardActions(OrderScreenDeps deps, QWidget* board, std::function<bool()> selfDelivery,
                     std::function<void(const OrderModel&)> tap);
    ~HomeBoardActions() override;

    QCoro::Task<> handleSwipeAdvance(OrderModel order);
    QCoro::Task<> advanceToDelivered(OrderModel order);
    void handleSwipeCancel(const OrderModel& order);
    QCoro::Task<> reprintOrder(OrderModel order);
    QCoro::Task<> openEditOrder(OrderModel order);
    void openOrderDetails(const OrderModel& order);
    void showQuickActions(const OrderModel& order, QPoint globalPos);

private:
    void chooseMenuEntry(const OrderModel& order, const QString& value);
    QCoro::Task<> cancelOrder(OrderModel order);

    OrderScreenDeps _deps;
    QWidget* _board;
    std::function<bool()> _selfDelivery;
    std::function<void(const OrderModel&)> _tap;
};
