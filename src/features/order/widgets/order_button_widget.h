#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class OrderController;

// One status filter of the order history. It reads which status is chosen from the controller
// and chooses its own on a tap.
class OrderButtonWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderButtonWidget)

public:
    static constexpr int height = 40;

    OrderButtonWidget(QString title, int index, OrderController& orders, QWidget* parent = nullptr);
    ~OrderButtonWidget() override;

    const QString& title() const { return _title; }
    int index() const { return _index; }
    bool isSelected() const;
    // The thin line at its right.
    bool showsDivider() const;
    // No line after the last button, after the chosen one, or before the chosen one.
    static bool dividerAfter(int index, int count, int selectedIndex);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString _title;
    int _index;
    QPointer<OrderController> _orders;
};
