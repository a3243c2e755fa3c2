#pragma once

#include <QMetaType>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/order/domain/models/order_model.h"
#include "features/order/widgets/order_screen_deps.h"

class CustomAppBarWidget;
class DebounceTimer;
class OrderDetailsActionArea;
struct OrderDetailsView;
class QAbstractButton;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// What an opener inside the program hands the "/order-details" route: the order (its id is
// enough) and whether it came from the running orders of the board.
struct OrderDetailsArgument final {
    OrderModel order;
    bool isRunningOrder = false;
};
Q_DECLARE_METATYPE(OrderDetailsArgument)

// One order whole: the table or the delivery estimate, the order card, the items, the customer,
// the delivery man with the proof photos, the money, and at the bottom the status actions and
// the print button. The order shown is the order controller's selected order, fetched again
// every 10 seconds while the screen is shown and the program is in the foreground.
class OrderDetailsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderDetailsScreen)

public:
    static constexpr int refreshIntervalMs = 10'000;
    static constexpr int maxContentWidth = 1170;

    // `refreshTimer`: the wait between two refreshes (a Qt timer when none is given), so a test
    // runs the schedule by hand.
    OrderDetailsScreen(OrderScreenDeps deps, OrderModel order, bool isRunningOrder,
                       std::unique_ptr<DebounceTimer> refreshTimer = nullptr,
                       QWidget* parent = nullptr);
    ~OrderDetailsScreen() override;

    qint64 orderId() const { return _order.id.value_or(0); }
    bool isRunningOrder() const { return _isRunningOrder; }
    // Whether the periodic refresh is waiting for its next tick.
    bool isRefreshRunning() const;
    // The selected order as the last repaint showed it; none while it is not there.
    const std::optional<OrderModel>& shownOrder() const { return _shown; }

    // The side actions, as the controls of the screen run them.
    QCoro::Task<> printInvoice();
    QCoro::Task<> cancelOrder();
    QCoro::Task<> assignDeliveryMan();
    void callDeliveryMan();
    void openDirections();
    QCoro::Task<> chatWithCustomer();
    QCoro::Task<> chatWithDeliveryMan();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void open();
    // The editor of a delivery or take-away order still being prepared.
    void openEditor();
    void rebuild();
    void showUnavailable();
    void startApiCalling();
    void stopApiCalling();
    void tick();
    void onApplicationStateChanged(Qt::ApplicationState state);
    QCoro::Task<> chat(QString route);

    OrderScreenDeps _deps;
    OrderModel _order;
    bool _isRunningOrder = false;
    std::unique_ptr<DebounceTimer> _timer;
    // The refresh waits while any of these holds.
    bool _hiddenPause = false;
    bool _suspendedPause = false;
    bool _chatPause = false;
    // The order could not be had: the failure stays on screen and nothing is asked again.
    bool _unavailable = false;
    int _builtForWidthClass = -1;

    std::optional<OrderModel> _shown;
    // What the column on screen was built from; a repaint with the same is not built again, so
    // the photos do not fade in anew at every refresh.
    std::unique_ptr<OrderDetailsView> _builtFrom;

    CustomAppBarWidget* _appBar = nullptr;
    QToolButton* _deleteButton = nullptr;
    QPushButton* _editButton = nullptr;
    QStackedWidget* _body = nullptr;
    QScrollArea* _scroll = nullptr;
    QPointer<QWidget> _column;
    QWidget* _bottom = nullptr;
    OrderDetailsActionArea* _actionArea = nullptr;
    QAbstractButton* _printButton = nullptr;
};
