#pragma once

#include <QDateTime>
#include <QPoint>
#include <QWidget>

#include <optional>

#include "features/order/domain/models/order_model.h"

class QTimer;

// One order of the board's list, drawn in one pass: the list holds hundreds and repaints every
// minute. It can be swiped sideways towards its cancellation or its next status.
class OrderBoardCardWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderBoardCardWidget)

public:
    struct Facts {
        bool selected = false;
        bool narrow = false;
        bool selfDelivery = false;
        bool vendorCreated = false;
        QDateTime now;
    };

    OrderBoardCardWidget(OrderModel order, Facts facts, QWidget* parent = nullptr);
    ~OrderBoardCardWidget() override;

    const OrderModel& order() const { return _order; }
    // The same card showing the order as it is now, without building it again.
    void refresh(OrderModel order, Facts facts);
    // "order_swipe_" + id + "_" + status: a status change makes another card.
    QString swipeKey() const;
    bool canSwipe() const;
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped();
    void menuRequested(QPoint globalPos);
    // Released past the threshold: towards the start (advance) or the end (cancel).
    void swipedToAdvance();
    void swipedToCancel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintSwipeBackground(class QPainter& painter, const QRect& area) const;

    OrderModel _order;
    Facts _facts;
    std::optional<QString> _next;
    QString _dateText;
    QPoint _pressPos;
    bool _pressed = false;
    bool _swiping = false;
    bool _longPressed = false;
    int _offset = 0;
    mutable int _cachedWidth = -1;
    mutable int _cachedHeight = 0;
    QTimer* _longPress = nullptr;
};
