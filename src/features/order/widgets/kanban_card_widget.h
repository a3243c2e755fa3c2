#pragma once

#include <QColor>
#include <QDateTime>
#include <QWidget>

#include "features/order/domain/models/order_model.h"
#include "features/order/widgets/board_picture_cache.h"

class HomeKanbanView;
class QTimer;

// One order in a kanban column. A long press picks it up; a short one opens the order.
class KanbanCardWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KanbanCardWidget)

public:
    static constexpr int longPressMs = 150;

    KanbanCardWidget(OrderModel order, QColor color, QDateTime now, HomeKanbanView* board,
                     QWidget* parent = nullptr);
    ~KanbanCardWidget() override;

    const OrderModel& order() const { return _order; }
    void refresh(OrderModel order, QDateTime now);
    bool isPickedUp() const { return _picked; }
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // onClearPicture: the painter draws on a cleared copy of the card, which takes the shared base.
    void paintCard(class QPainter& painter, bool onClearPicture) const;

    OrderModel _order;
    QColor _color;
    QString _elapsed;
    // The card as last drawn: a board repainted with the same orders draws each card once.
    BoardPictureCache _picture;
    HomeKanbanView* _board;
    QTimer* _longPress;
    QPoint _lastGlobal;
    bool _pressed = false;
    bool _picked = false;
};
