#pragma once

#include <QPointer>
#include <QWidget>

class EntityGridView;
class OrderController;
class OrderHistoryCardDelegate;
class OrderHistoryListModel;
class PullToRefresh;
class QAbstractScrollArea;

// The paged list of past orders under the history's filters, painted cards over one model the
// controller's pages are appended to. It asks the controller for the next page when its end is
// reached and for the first page again when it is pulled down (the wheel turned upwards at its
// top).
class OrderViewWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderViewWidget)

public:
    explicit OrderViewWidget(OrderController& orders, QWidget* parent = nullptr);
    ~OrderViewWidget() override;

    const OrderHistoryListModel& rows() const { return *_rows; }
    EntityGridView* listView() const { return _list; }
    const OrderHistoryCardDelegate& cards() const;
    QAbstractScrollArea* scrollArea() const;
    bool showsBottomLoader() const;
    bool showsPullIndicator() const;
    // The pull-down: page 1 again, the indicator shown until its answer has been handled.
    void pullToRefresh();

private:
    void rebuild();
    void scrolled();
    // A list that does not fill the view has reached its end as well.
    void checkEnd();

    QPointer<OrderController> _orders;
    OrderHistoryListModel* _rows = nullptr;
    EntityGridView* _list = nullptr;
    PullToRefresh* _pull = nullptr;
    QWidget* _bottomLoader = nullptr;
    QWidget* _progress = nullptr;
};
