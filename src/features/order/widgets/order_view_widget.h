#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class OrderController;
class OrderHistoryItemCardWidget;
class QScrollArea;
class QVBoxLayout;

// The paged list of past orders under the history's filters. It asks the controller for the next
// page when its end is reached and for the first page again when it is pulled down (the wheel
// turned upwards at its top).
class OrderViewWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderViewWidget)

public:
    explicit OrderViewWidget(OrderController& orders, QWidget* parent = nullptr);
    ~OrderViewWidget() override;

    QList<OrderHistoryItemCardWidget*> cards() const;
    QScrollArea* scrollArea() const { return _scroll; }
    bool showsBottomLoader() const;
    bool showsPullIndicator() const;
    // The pull-down: page 1 again, the indicator shown until its answer has been handled.
    void pullToRefresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void scrolled();
    // A list that does not fill the view has reached its end as well.
    void checkEnd();

    QPointer<OrderController> _orders;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _column = nullptr;
    QWidget* _pullIndicator = nullptr;
    QWidget* _bottomLoader = nullptr;
    QWidget* _progress = nullptr;
    QList<OrderHistoryItemCardWidget*> _cards;
    bool _cardsShowStatus = false;
    bool _pulling = false;
};
