#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "features/order/domain/models/order_model.h"

class QLabel;

// One mark under an order of the history: the text in its colour on a faint pill of it.
class OrderHistoryBadge final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderHistoryBadge)

public:
    OrderHistoryBadge(QString text, QColor color, QWidget* parent = nullptr);
    ~OrderHistoryBadge() override;

    const QString& text() const { return _text; }
    const QColor& color() const { return _color; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
    QColor _color;
};

// One past order in the history: its kind and number, its amount, its marks and when it was made.
// A tap opens the order.
class OrderHistoryItemCardWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderHistoryItemCardWidget)

public:
    static constexpr QRgb green = 0xFF43A047;
    static constexpr QRgb red = 0xFFD32F2F;

    // showStatus: whether the order's status is shown (while every status is listed).
    OrderHistoryItemCardWidget(OrderModel order, bool showStatus, QWidget* parent = nullptr);
    ~OrderHistoryItemCardWidget() override;

    const OrderModel& order() const { return _order; }
    bool showsStatus() const { return _showStatus; }
    QList<OrderHistoryBadge*> badges() const;
    QString titleText() const;
    // What stands at the far end of the first row; empty without an amount.
    QString amountText() const;
    QString createdText() const;
    bool showsTableIcon() const;

    // The colour of a status badge: green for a delivered or finalised order, red for a cancelled
    // or failed one, the accent for any other.
    static QColor statusColor(const std::optional<OrderStatusValue>& status, const QColor& accent);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMarks();
    void fitTitle();

    OrderModel _order;
    bool _showStatus;
    QLabel* _icon = nullptr;
    QLabel* _title = nullptr;
    QLabel* _amount = nullptr;
    QLabel* _created = nullptr;
    QWidget* _marks = nullptr;
};
