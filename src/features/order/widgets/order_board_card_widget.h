#pragma once

#include <QColor>
#include <QDateTime>
#include <QPoint>
#include <QWidget>

#include <optional>

#include "features/order/domain/models/order_model.h"
#include "features/order/widgets/board_picture_cache.h"

struct OrderStatusInfo;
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
        // Everything but the time: the time counts only through the minutes it shows.
        bool sameLook(const Facts& other) const {
            return selected == other.selected && narrow == other.narrow &&
                   selfDelivery == other.selfDelivery && vendorCreated == other.vendorCreated;
        }
    };

    // `stamp`: the order's number in OrderStamps, which changes when the order does.
    OrderBoardCardWidget(OrderModel order, quint64 stamp, Facts facts, QWidget* parent = nullptr);
    ~OrderBoardCardWidget() override;

    const OrderModel& order() const { return _order; }
    // The same card showing the order as it is now, without building it again. The order is
    // looked at only when its stamp is not the card's.
    void refresh(const OrderModel& order, quint64 stamp, Facts facts);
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
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Chip {
        QString icon;
        QString text;
        QColor foreground;
        QColor background;
        std::optional<QColor> dot;
        bool bold = false;
        int width = 0;
    };

    void paintSwipeBackground(class QPainter& painter, const QRect& area) const;
    void paintCard(QPainter& painter);
    int paintFirstLine(QPainter& painter, int left, int right, int y,
                       const OrderStatusInfo& status) const;
    // Not const: the chips are worked out again when the theme changed.
    int paintChips(QPainter& painter, int left, int right, int y);
    void paintCustomerLines(QPainter& painter, int left, int right, int y) const;
    // What the card shows is worked out when its order, its facts or the minute shown change,
    // not at every layout pass and paint: a board of hundreds of cards is refreshed at each poll.
    void updateLook();
    void updateChips(const QColor& hint);
    // The chip of the time since the order came, in the colours of `hint`; none without a
    // readable creation date.
    std::optional<Chip> elapsedChip(const QColor& hint) const;
    // The creation date read into an instant, once per order that came.
    void readCreated();
    qint64 minuteShown(const QDateTime& now) const;

    OrderModel _order;
    quint64 _stamp = 0;
    Facts _facts;
    std::optional<OrderStatus> _next;
    QString _dateText;
    std::optional<QString> _dateSource;
    std::optional<QString> _dateFormat;
    std::optional<qint64> _createdMs;
    qint64 _minute = 0;
    QList<Chip> _chips;
    // Whether the last of _chips is the elapsed time's.
    bool _elapsedChipLast = false;
    QColor _chipsHint;
    // The address the width was measured for.
    QString _addressSource;
    int _addressWidth = -1;
    // The card as last drawn at rest: a board repainted with the same orders draws each card once.
    BoardPictureCache _picture;
    QPoint _pressPos;
    bool _pressed = false;
    bool _swiping = false;
    bool _longPressed = false;
    int _offset = 0;
    mutable int _cachedWidth = -1;
    mutable int _cachedHeight = 0;
    QTimer* _longPress = nullptr;
};
