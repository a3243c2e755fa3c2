#pragma once

#include <QColor>
#include <QDateTime>
#include <QWidget>

#include "features/order/domain/models/order_model.h"
#include "features/order/widgets/board_picture_cache.h"

class QTimer;

// One order in a kanban column. A long press picks it up; a short one opens the order. The board
// that holds it follows its signals.
class KanbanCardWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KanbanCardWidget)

public:
    static constexpr int longPressMs = 150;

    // `stamp`: the order's number in OrderStamps, which changes when the order does.
    KanbanCardWidget(OrderModel order, quint64 stamp, QColor color, QDateTime now,
                     QWidget* parent = nullptr);
    ~KanbanCardWidget() override;

    const OrderModel& order() const { return _order; }
    // The order is looked at only when its stamp is not the card's.
    void refresh(const OrderModel& order, quint64 stamp, const QDateTime& now);
    bool isPickedUp() const { return _picked; }
    QSize sizeHint() const override;

Q_SIGNALS:
    // A long press picked the card up: `picture` is the card as it stands, `globalPos` the pointer.
    void pickedUp(const OrderModel& order, const QPixmap& picture, QPoint globalPos);
    void draggedTo(QPoint globalPos);
    // The picked-up card was let go. The board may rebuild its columns, this card with them.
    void dropped(QPoint globalPos);
    // A press that ended without a drag.
    void tapped(const OrderModel& order);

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
    quint64 _stamp;
    QColor _color;
    // The order's creation instant, read once per order that came.
    std::optional<qint64> _createdMs;
    std::optional<qint64> _elapsedMinutes;
    QString _elapsed;
    // The card as last drawn: a board repainted with the same orders draws each card once.
    BoardPictureCache _picture;
    QTimer* _longPress;
    QPoint _lastGlobal;
    bool _pressed = false;
    bool _picked = false;
};
