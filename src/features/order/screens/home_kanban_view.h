#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/order/domain/models/order_model.h"

class ControllerFollower;
class OrderController;
class OrderPrinting;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class KanbanCardWidget;
class KanbanColumnWidget;
class ThemeController;

// The running orders as seven status columns; a card dragged onto a column moves the order there.
class HomeKanbanView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeKanbanView)

public:
    // printing may be null: no kitchen ticket is printed then. theme may be null: the status
    // texts are kept legible on the window's colour then.
    HomeKanbanView(OrderController& orders, OrderPrinting* printing, const ThemeController* theme,
                   std::function<void()> refresh, QWidget* parent = nullptr);
    ~HomeKanbanView() override;

    void rebuild();
    const std::optional<OrderModel>& draggedOrder() const { return _dragged; }
    QList<KanbanColumnWidget*> columns() const { return _columns; }
    QScrollArea* scrollArea() const { return _scroll; }

    // A dragged card's way across the board, in this view's coordinates.
    void dragStarted(const OrderModel& order, const QPixmap& picture, QPoint globalPos);
    void dragMoved(QPoint globalPos);
    void dragEnded(QPoint globalPos);
    void openOrder(const OrderModel& order);
    // A press that ended without a drag: the board catches up with what came meanwhile.
    void cardReleased();
    QCoro::Task<> onDrop(OrderModel order, OrderStatus status);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    KanbanColumnWidget* columnAt(QPoint globalPos) const;
    KanbanCardWidget* makeCard(const OrderModel& order, quint64 stamp, QColor color,
                               const QDateTime& now);
    QCoro::Task<> printKitchenTicket(OrderModel order);

    OrderController& _orders;
    OrderPrinting* _printing;
    const ThemeController* _theme;
    std::function<void()> _refresh;
    std::optional<OrderModel> _dragged;
    QScrollArea* _scroll = nullptr;
    QWidget* _row = nullptr;
    QHBoxLayout* _rowLayout = nullptr;
    QList<KanbanColumnWidget*> _columns;
    // The cards of each column, in the column's order.
    QList<QList<KanbanCardWidget*>> _columnCards;
    QLabel* _ghost = nullptr;
    KanbanColumnWidget* _hovered = nullptr;
    // A rebuild held back while a card was held runs once it is let go.
    ControllerFollower* _catchUp = nullptr;
};
